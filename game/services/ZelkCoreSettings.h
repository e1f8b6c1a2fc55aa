#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/services/AdPlacementSettings.h"
#include "game/services/ZelkEnums.h"

namespace game {

/// Credentials of the game analytics service for one store. They belong to the release build's
/// configuration: the shipped asset leaves them empty and nothing logs them.
struct GameAnalyticsKeys {
    std::string GameKey;
    std::string SecretKey;
    static void Reflect(eng::FieldTable<GameAnalyticsKeys>& f);
};

/// The kit's one configuration record, authored as the "ZelkCoreSettings" resource. Remote values and
/// the low-memory switch overwrite some fields in memory only; every launch starts from the file.
class ZelkCoreSettings : public eng::Component {
public:
    static constexpr const char* TAG = "ZelkCoreSettings";
    static constexpr const char* SETTING_RESOURCES_PATH = "ZelkCoreSettings";
    static constexpr const char* ZelkCore_SDK_version = "0.7.0";

    /// The settings loaded from the resources folder on the first call, the same object afterwards;
    /// null when the resource is missing or does not load.
    static std::shared_ptr<ZelkCoreSettings> Load();
    /// Tests: forget the loaded settings (the next Load reads the file again), or use `settings`.
    static void SetCached(std::shared_ptr<ZelkCoreSettings> settings) { s_cached = std::move(settings); }

    /// Hundredths of the currency unit.
    float default_ads_revenue_threshold1 = 5.f;
    float default_ads_revenue_threshold2 = 2.f;
    int default_ads_count_threshold1 = 10;
    int default_ads_count_threshold2 = 5;
    int default_ads_count_threshold3 = 15;
    PublishingStores currentStore = PublishingStores::None;
    Studios currentStudio = Studios::None;
    Orientaitons currentOrientation = Orientaitons::None;
    std::string privacyPolicyURL;
    std::string tosURL;
    bool useFirebase = false;
    bool useGameanalytics = false;
    GameAnalyticsKeys gameanalyticsIOSKeys;
    GameAnalyticsKeys gameanalyticsPlaystoreKeys;
    GameAnalyticsKeys gameanalyticsAmazonKeys;
    GameAnalyticsKeys gameanalyticsHuaweiKeys;
    bool useSolarEngine = false;
    std::string solarIOSKey;
    std::string solarAndroidKey;
    std::string solarAmazonKey;
    bool useSingular = false;
    bool useFacebook = false;
    bool useCrossPromotion = false;
    bool isInterstitialAdActive = true;
    int interstitialRetryDelay = 3;
    int interstitialShowDelay = 1;
    bool isRewardedAdActive = true;
    int rewardedRetryDelay = 3;
    bool isBannerAdActive = false;
    int bannerRetryDelay = 3;
    bool isAppOpenAdActive = false;
    int appOpenRetryDelay = 3;
    bool isNativeAdActive = false;
    int nativeRetryDelay = 5;
    bool isSquareBannerAdActive = false;
    int squareBannerRetryDelay = 5;
    SupportedMediations primaryAdSource = SupportedMediations::None;
    SupportedMediations backfillAdsSource = SupportedMediations::None;
    bool isAdmobActive = false;
    bool isApplovinMaxActive = false;
    AdmobProviderSettings admobSettings;

    /// The settings' own switch of a format; false for formats without one.
    bool IsFormatActive(ZelkAdType type) const;

    static void Reflect(eng::FieldTable<ZelkCoreSettings>& f);

private:
    static inline std::shared_ptr<ZelkCoreSettings> s_cached;
};

/// Names of the optional integrations' build switches; only the build reads them.
namespace EditorScriptingSymbols {
inline constexpr const char* ZelkC_Max = "ZelkC_Max_Active";
inline constexpr const char* ZelkC_Admob = "ZelkC_Admob_Active";
inline constexpr const char* ZelkC_Firebase = "ZelkC_Firebase_Active";
inline constexpr const char* ZelkC_GameAnalyics = "ZelkC_Gameanalytics_Active";
inline constexpr const char* ZelkC_Solar = "ZelkC_Solar_Active";
inline constexpr const char* ZelkC_Singular = "ZelkC_Singular_Active";
inline constexpr const char* ZelkC_Facebook = "ZelkC_Facebook_Active";
}  // namespace EditorScriptingSymbols

}  // namespace game
