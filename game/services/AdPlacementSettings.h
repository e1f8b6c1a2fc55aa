#pragma once

#include <string>

#include "engine/core/Reflection.h"
#include "game/services/ZelkEnums.h"

namespace game {

class ZelkCoreSettings;

/// One store's ad unit identifiers and format switches.
struct AdPlacementIds {
    bool isBannerAdActive = false;
    std::string bannerAdId;
    bool isInterstitialAdActive = true;
    std::string interstitialAdId;
    bool isAppOpenAdActive = false;
    std::string appOpenAdId;
    bool isRewardedAdActive = true;
    std::string rewardedAdId;
    bool isNativeAdActive = false;
    std::string nativeAdId;

    /// "" for formats without an identifier.
    std::string GetAdPlacementIds(ZelkAdType type) const;
    /// This record's switch AND the settings' switch of the format, read now, so a remote or
    /// low-memory switch-off counts at once.
    bool IsAdTypeActive(ZelkAdType type, const ZelkCoreSettings& settings) const;
    static void Reflect(eng::FieldTable<AdPlacementIds>& f);
};

/// The per-store placement records of one mediation.
struct AdProviderSettings {
    virtual ~AdProviderSettings() = default;
    AdPlacementIds googlePlayStore;
    AdPlacementIds appleAppstore;
    AdPlacementIds amazonStore;

    /// The identifier a provider requests with.
    virtual std::string GetAdPlacementIds(PublishingStores store, ZelkAdType type) const = 0;
    /// The store record's live identifier; "" for stores without a record.
    std::string GetLivePlacementIds(PublishingStores store, ZelkAdType type) const;
    /// False for stores without a record. Reads the kit settings' switches (ZelkCoreSDK::coreSettings).
    bool GetAdTypeStatus(PublishingStores store, ZelkAdType type) const;
    bool GetAdTypeStatus(PublishingStores store, ZelkAdType type, const ZelkCoreSettings& settings) const;
    /// Null for stores without a record.
    const AdPlacementIds* StoreRecord(PublishingStores store) const;
    static void Reflect(eng::FieldTable<AdProviderSettings>& f);
};

/// Placement identifiers of the GoogleMobileAds mediation, with a test set per platform.
struct AdmobProviderSettings : AdProviderSettings {
    // The stand-in ads service's test units.
    std::string bannerID_Android_Test = "test/android/banner";
    std::string iAdID_Android_Test = "test/android/interstitial";
    std::string rAdID_Android_Test = "test/android/rewarded";
    std::string appOpenAdID_Android_Test = "test/android/appopen";
    std::string nativeAdID_Android_Test = "test/android/native";
    std::string bannerID_IOS_Test = "test/ios/banner";
    std::string iAdID_IOS_Test = "test/ios/interstitial";
    std::string rAdID_IOS_Test = "test/ios/rewarded";
    std::string appOpenAdID_IOS_Test = "test/ios/appopen";
    std::string nativeAdID_IOS_Test = "test/ios/native";
    bool enableTestAds = false;
    // Part of the ads SDK's own build configuration; nothing reads them at run time.
    std::string AndroidAppID;
    std::string iOSAppID;
    std::string AmazonAppID;

    /// With test ads on: the Android set for Google Play and Amazon, the iOS set for Apple, "" otherwise.
    std::string GetAdPlacementIds(PublishingStores store, ZelkAdType type) const override;
    static void Reflect(eng::FieldTable<AdmobProviderSettings>& f);
};

/// Placement settings of a mediation that has no provider in this game.
struct ApplovinProviderSettings : AdProviderSettings {
    std::string MaxSDKKey;
    std::string GoogleAdsAppIdAndroid;
    std::string GoogleAdsAppIdIOS;
    bool enableAutoInstallNetworks = true;

    std::string GetAdPlacementIds(PublishingStores store, ZelkAdType type) const override {
        return GetLivePlacementIds(store, type);
    }
    static void Reflect(eng::FieldTable<ApplovinProviderSettings>& f);
};

}  // namespace game
