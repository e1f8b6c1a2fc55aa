/*
 * Answers two questions for a store and an ad format: which identifier to request with, and
 * whether the format is switched on. Both go through StoreRecord, which picks the store's record,
 * and then through a switch over the format in that record. Stores without a record and formats
 * without a case end in an empty string or false, so callers need no check of their own. The Admob
 * settings can replace the live identifiers with a test set, which leaves the on/off answers as
 * they are.
 */
#include "game/services/AdPlacementSettings.h"

#include "game/services/ZelkCoreSettings.h"

namespace game {

// Returns the stored text even when the format is switched off; IsAdTypeActive is the separate
// check for that.
std::string AdPlacementIds::GetAdPlacementIds(ZelkAdType type) const {
    switch (type) {
        case ZelkAdType::Interstitial:
            return interstitialAdId;
        case ZelkAdType::RewardedVideo:
            return rewardedAdId;
        case ZelkAdType::Banner:
            return bannerAdId;
        case ZelkAdType::AppOpen:
            return appOpenAdId;
        case ZelkAdType::Native:
            return nativeAdId;
        default:
            return "";
    }
}

// Either switch can turn a format off, but neither can turn it on alone: a record with banners on
// still gives false while the settings have banners off. A new format needs a case here and in
// GetAdPlacementIds, or it stays inactive with no identifier.
bool AdPlacementIds::IsAdTypeActive(ZelkAdType type, const ZelkCoreSettings& settings) const {
    switch (type) {
        case ZelkAdType::Interstitial:
            return isInterstitialAdActive && settings.isInterstitialAdActive;
        case ZelkAdType::RewardedVideo:
            return isRewardedAdActive && settings.isRewardedAdActive;
        case ZelkAdType::Banner:
            return isBannerAdActive && settings.isBannerAdActive;
        case ZelkAdType::AppOpen:
            return isAppOpenAdActive && settings.isAppOpenAdActive;
        case ZelkAdType::Native:
            return isNativeAdActive && settings.isNativeAdActive;
        default:
            return false;
    }
}

// The defaults given here repeat the member initialisers in the header, so change both together.
void AdPlacementIds::Reflect(eng::FieldTable<AdPlacementIds>& f) {
    f.Add("isBannerAdActive", &AdPlacementIds::isBannerAdActive, false)
        .Add("bannerAdId", &AdPlacementIds::bannerAdId, "")
        .Add("isInterstitialAdActive", &AdPlacementIds::isInterstitialAdActive, true)
        .Add("interstitialAdId", &AdPlacementIds::interstitialAdId, "")
        .Add("isAppOpenAdActive", &AdPlacementIds::isAppOpenAdActive, false)
        .Add("appOpenAdId", &AdPlacementIds::appOpenAdId, "")
        .Add("isRewardedAdActive", &AdPlacementIds::isRewardedAdActive, true)
        .Add("rewardedAdId", &AdPlacementIds::rewardedAdId, "")
        .Add("isNativeAdActive", &AdPlacementIds::isNativeAdActive, false)
        .Add("nativeAdId", &AdPlacementIds::nativeAdId, "");
}

// The pointer refers to a member of this object, so it must not outlive these settings.
const AdPlacementIds* AdProviderSettings::StoreRecord(PublishingStores store) const {
    switch (store) {
        case PublishingStores::GooglePlayStore:
            return &googlePlayStore;
        case PublishingStores::AppleAppstore:
            return &appleAppstore;
        case PublishingStores::AmazonAppstore:
            return &amazonStore;
        default:
            return nullptr;
    }
}

std::string AdProviderSettings::GetLivePlacementIds(PublishingStores store, ZelkAdType type) const {
    const AdPlacementIds* record = StoreRecord(store);
    // An unknown store gives an empty string, the same answer as a known store whose identifier
    // was left blank.
    return record ? record->GetAdPlacementIds(type) : "";
}

bool AdProviderSettings::GetAdTypeStatus(PublishingStores store, ZelkAdType type,
                                         const ZelkCoreSettings& settings) const {
    const AdPlacementIds* record = StoreRecord(store);
    // The null test has to come first, as it keeps an unknown store from being dereferenced.
    return record && record->IsAdTypeActive(type, settings);
}

// Loads the settings for this one call and answers false when they cannot be had. A caller that
// already holds them should use the overload above, which skips the load.
bool AdProviderSettings::GetAdTypeStatus(PublishingStores store, ZelkAdType type) const {
    auto settings = ZelkCoreSettings::Load();
    return settings && GetAdTypeStatus(store, type, *settings);
}

void AdProviderSettings::Reflect(eng::FieldTable<AdProviderSettings>& f) {
    f.Add("googlePlayStore", &AdProviderSettings::googlePlayStore)
        .Add("appleAppstore", &AdProviderSettings::appleAppstore)
        .Add("amazonStore", &AdProviderSettings::amazonStore);
}

// Live identifiers are used unless test ads are on. With them on, Amazon and Interstitial give
// iAdID_Android_Test, while Apple and Interstitial give iAdID_IOS_Test; the store records are not
// consulted at all.
std::string AdmobProviderSettings::GetAdPlacementIds(PublishingStores store, ZelkAdType type) const {
    if (!enableTestAds) return GetLivePlacementIds(store, type);
    bool android = store == PublishingStores::GooglePlayStore || store == PublishingStores::AmazonAppstore;
    bool ios = store == PublishingStores::AppleAppstore;
    // Without this exit an unknown store would fall into the iOS half of each choice below,
    // because those test only for Android.
    if (!android && !ios) return "";
    switch (type) {
        case ZelkAdType::Banner:
            return android ? bannerID_Android_Test : bannerID_IOS_Test;
        case ZelkAdType::Interstitial:
            return android ? iAdID_Android_Test : iAdID_IOS_Test;
        case ZelkAdType::RewardedVideo:
            return android ? rAdID_Android_Test : rAdID_IOS_Test;
        case ZelkAdType::AppOpen:
            return android ? appOpenAdID_Android_Test : appOpenAdID_IOS_Test;
        case ZelkAdType::Native:
            return android ? nativeAdID_Android_Test : nativeAdID_IOS_Test;
        default:
            return "";
    }
}

void AdmobProviderSettings::Reflect(eng::FieldTable<AdmobProviderSettings>& f) {
    // The test identifiers are added without a default here; their starting values stand only in
    // the member initialisers.
    f.Add("bannerID_Android_Test", &AdmobProviderSettings::bannerID_Android_Test)
        .Add("iAdID_Android_Test", &AdmobProviderSettings::iAdID_Android_Test)
        .Add("rAdID_Android_Test", &AdmobProviderSettings::rAdID_Android_Test)
        .Add("appOpenAdID_Android_Test", &AdmobProviderSettings::appOpenAdID_Android_Test)
        .Add("nativeAdID_Android_Test", &AdmobProviderSettings::nativeAdID_Android_Test)
        .Add("bannerID_IOS_Test", &AdmobProviderSettings::bannerID_IOS_Test)
        .Add("iAdID_IOS_Test", &AdmobProviderSettings::iAdID_IOS_Test)
        .Add("rAdID_IOS_Test", &AdmobProviderSettings::rAdID_IOS_Test)
        .Add("appOpenAdID_IOS_Test", &AdmobProviderSettings::appOpenAdID_IOS_Test)
        .Add("nativeAdID_IOS_Test", &AdmobProviderSettings::nativeAdID_IOS_Test)
        .Add("enableTestAds", &AdmobProviderSettings::enableTestAds, false)
        .Add("AndroidAppID", &AdmobProviderSettings::AndroidAppID, "")
        .Add("iOSAppID", &AdmobProviderSettings::iOSAppID, "")
        .Add("AmazonAppID", &AdmobProviderSettings::AmazonAppID, "");
}

void ApplovinProviderSettings::Reflect(eng::FieldTable<ApplovinProviderSettings>& f) {
    // As with the placement records, these defaults mirror the member initialisers.
    f.Add("MaxSDKKey", &ApplovinProviderSettings::MaxSDKKey, "")
        .Add("GoogleAdsAppIdAndroid", &ApplovinProviderSettings::GoogleAdsAppIdAndroid, "")
        .Add("GoogleAdsAppIdIOS", &ApplovinProviderSettings::GoogleAdsAppIdIOS, "")
        .Add("enableAutoInstallNetworks", &ApplovinProviderSettings::enableAutoInstallNetworks, true);
}

}  // namespace game
