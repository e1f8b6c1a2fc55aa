/*
 * Turns the settings resource into one shared ZelkCoreSettings object and describes how its fields
 * are read. Load fetches the resource as JSON and hands it to ReadSettings, which finds the
 * settings component, fills in the defaults from the Reflect table and then reads the authored
 * values over them. The result is shared through s_cached, so a field changed in memory is seen by
 * everyone holding the settings. A failed load leaves the cache empty, and the next call tries
 * again.
 */
#include "game/services/ZelkCoreSettings.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace game {

// Nested table used for the four per-store key fields of ZelkCoreSettings, which is why those
// entries are added there without a default of their own.
void GameAnalyticsKeys::Reflect(eng::FieldTable<GameAnalyticsKeys>& f) {
    f.Add("GameKey", &GameAnalyticsKeys::GameKey, "").Add("SecretKey", &GameAnalyticsKeys::SecretKey, "");
}

namespace {

// The resource is a template whose root object carries the settings component; the kit reads that
// component's fields without building a scene object.
std::shared_ptr<ZelkCoreSettings> ReadSettings(const eng::Json& root, const std::string& file) {
    // The registry entry supplies both the type name to look for and the functions that fill the
    // object, so an unregistered type cannot be read at all.
    const eng::TypeInfo* info = eng::TypeRegistry::Instance().Find<ZelkCoreSettings>();
    if (!info) {
        eng::Log::Error("{}: the ZelkCoreSettings type is not registered", file);
        return nullptr;
    }
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array()) return nullptr;
    const eng::Json& components = root["components"];
    for (size_t i = 0; i < components.size(); ++i) {
        const eng::Json& c = components[i];
        // Entries that are not objects or have another type are skipped. The first match decides
        // the result: if it fails to read, later components are not tried.
        if (!c.is_object() || c.value("type", "") != info->name) continue;
        auto settings = std::make_shared<ZelkCoreSettings>();
        // Defaults go in before the authored values, so a field absent from the resource keeps its
        // table default; with no interstitialRetryDelay entry, for example, the value is 3. In the
        // reverse order the defaults would overwrite what was authored.
        info->ApplyDefaults(info->fromComponent(settings.get()));
        eng::LoadContext ctx;
        ctx.file = file;
        // The path carries the component's index, so an error in the third component is reported
        // under components[2]. The type key is passed separately because it has already served to
        // pick the component and has no entry in the field table.
        info->Read(info->fromComponent(settings.get()), c, ctx, "components[" + std::to_string(i) + "]",
                   {"type"});
        // Reading is all or nothing: a single field error rejects the whole object, so the kit
        // does not start on half-read settings. Every collected error is logged first, which lets
        // an author correct them in one pass.
        if (!ctx.errors.empty()) {
            for (const auto& e : ctx.errors)
                eng::Log::Error("{}", e);
            return nullptr;
        }
        return settings;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ZelkCoreSettings> ZelkCoreSettings::Load() {
    // Returns the cached object without touching the resource; this is also how settings placed by
    // SetCached take effect.
    if (s_cached) return s_cached;
    std::string error;
    auto json = eng::Resources::LoadTemplate(SETTING_RESOURCES_PATH, error);
    if (!json) return nullptr;
    s_cached = ReadSettings(*json, eng::Resources::DisplayName(SETTING_RESOURCES_PATH));
    return s_cached;
}

// Reads the current field values, so a switch changed in memory counts from the next call. It
// looks only at the format's own switch, not at whether an ad source such as isAdmobActive is on.
bool ZelkCoreSettings::IsFormatActive(ZelkAdType type) const {
    switch (type) {
        case ZelkAdType::Interstitial:
            return isInterstitialAdActive;
        case ZelkAdType::RewardedVideo:
            return isRewardedAdActive;
        case ZelkAdType::Banner:
            return isBannerAdActive;
        case ZelkAdType::AppOpen:
            return isAppOpenAdActive;
        case ZelkAdType::Native:
            return isNativeAdActive;
        default:
            return false;
    }
}

void ZelkCoreSettings::Reflect(eng::FieldTable<ZelkCoreSettings>& f) {
    using S = ZelkCoreSettings;
    // The quoted names are the keys looked up in the authored resource, so renaming one cuts
    // existing resources off from the field. The defaults here repeat the member initialisers in
    // the header and must be kept equal to them: a loaded object takes these, while one
    // constructed directly takes the header's.
    f.Add("default_ads_revenue_threshold1", &S::default_ads_revenue_threshold1, 5.f)
        .Add("default_ads_revenue_threshold2", &S::default_ads_revenue_threshold2, 2.f)
        .Add("default_ads_count_threshold1", &S::default_ads_count_threshold1, 10)
        .Add("default_ads_count_threshold2", &S::default_ads_count_threshold2, 5)
        .Add("default_ads_count_threshold3", &S::default_ads_count_threshold3, 15)
        .Add("currentStore", &S::currentStore, PublishingStores::None)
        .Add("currentStudio", &S::currentStudio, Studios::None)
        .Add("currentOrientation", &S::currentOrientation, Orientaitons::None)
        .Add("privacyPolicyURL", &S::privacyPolicyURL, "")
        .Add("tosURL", &S::tosURL, "")
        .Add("useFirebase", &S::useFirebase, false)
        .Add("useGameanalytics", &S::useGameanalytics, false)
        .Add("gameanalyticsIOSKeys", &S::gameanalyticsIOSKeys)
        .Add("gameanalyticsPlaystoreKeys", &S::gameanalyticsPlaystoreKeys)
        .Add("gameanalyticsAmazonKeys", &S::gameanalyticsAmazonKeys)
        .Add("gameanalyticsHuaweiKeys", &S::gameanalyticsHuaweiKeys)
        .Add("useSolarEngine", &S::useSolarEngine, false)
        .Add("solarIOSKey", &S::solarIOSKey, "")
        .Add("solarAndroidKey", &S::solarAndroidKey, "")
        .Add("solarAmazonKey", &S::solarAmazonKey, "")
        .Add("useSingular", &S::useSingular, false)
        .Add("useFacebook", &S::useFacebook, false)
        .Add("useCrossPromotion", &S::useCrossPromotion, false)
        .Add("isInterstitialAdActive", &S::isInterstitialAdActive, true)
        .Add("interstitialRetryDelay", &S::interstitialRetryDelay, 3)
        .Add("interstitialShowDelay", &S::interstitialShowDelay, 1)
        .Add("isRewardedAdActive", &S::isRewardedAdActive, true)
        .Add("rewardedRetryDelay", &S::rewardedRetryDelay, 3)
        .Add("isBannerAdActive", &S::isBannerAdActive, false)
        .Add("bannerRetryDelay", &S::bannerRetryDelay, 3)
        .Add("isAppOpenAdActive", &S::isAppOpenAdActive, false)
        .Add("appOpenRetryDelay", &S::appOpenRetryDelay, 3)
        .Add("isNativeAdActive", &S::isNativeAdActive, false)
        .Add("nativeRetryDelay", &S::nativeRetryDelay, 5)
        .Add("isSquareBannerAdActive", &S::isSquareBannerAdActive, false)
        .Add("squareBannerRetryDelay", &S::squareBannerRetryDelay, 5)
        .Add("primaryAdSource", &S::primaryAdSource, SupportedMediations::None)
        .Add("backfillAdsSource", &S::backfillAdsSource, SupportedMediations::None)
        .Add("isAdmobActive", &S::isAdmobActive, false)
        .Add("isApplovinMaxActive", &S::isApplovinMaxActive, false)
        .Add("admobSettings", &S::admobSettings);
}

}  // namespace game
