/*
 * Feeds ad revenue and the user's consent to the attribution service. Initialize checks settings
 * and state, InitInternal starts the service and hands the result to OnSolarInitCallback, and
 * success there leads to OnInitialized, which begins listening for consent changes.
 * TrackAdPaidEvent tries the start itself if it has not succeeded yet. Two flags steer this: one
 * marks a successful start, the other turns the provider off when there is no app key. A start
 * that the service refuses sets neither, so a later call tries again.
 */
#include "game/services/SolarEngineProvider.h"

#include "engine/sdk/AttributionSdk.h"
#include "game/services/PluginsInitializer.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreSettings.h"

namespace game {

namespace {

// gdprApplies comes out as the exact opposite of the other two. Inside the area without consent
// gives true, false, false; inside with consent, or outside, gives false, true, true.
eng::sdk::AttributionConsent ConsentOptions(bool hasObtainedUserConsent, bool isGDPRArea) {
    eng::sdk::AttributionConsent options;
    // The service's own consent-area flag marks only users who are inside the area without consent.
    options.gdprApplies = isGDPRArea && !hasObtainedUserConsent;
    options.adPersonalization = !isGDPRArea || hasObtainedUserConsent;
    options.dataUsage = options.adPersonalization;
    return options;
}

}  // namespace

// TrackAdPaidEvent sends this number as text; an ad type with no case of its own reports 0.
int SolarEngineProvider::GetSolarAdFormat(ZelkAdType adType) {
    switch (adType) {
        case ZelkAdType::Interstitial:
            return 3;
        case ZelkAdType::RewardedVideo:
            return 1;
        case ZelkAdType::Banner:
            return 5;
        case ZelkAdType::AppOpen:
            return 2;
        case ZelkAdType::Native:
            return 6;
        default:
            return 0;
    }
}

std::string SolarEngineProvider::GetMediationName(SupportedMediations mediation) {
    switch (mediation) {
        case SupportedMediations::GoogleMobileAds:
            return "admob";
        case SupportedMediations::ApplovinMax:
            return "max";
        case SupportedMediations::LevelPlay:
            return "ironsource";
        default:
            return "custom";
    }
}

void SolarEngineProvider::Initialize(const std::shared_ptr<ZelkCoreSettings>& settings, bool consent,
                                     bool /*canTrack*/, bool isGDPRArea) {
    if (!settings || !settings->useSolarEngine) {
        ZelkCoreLog::LogWarning(TAG, "useSolarEngine is false, unable to initialize", true);
        return;
    }
    if (_isInitialized) {
        ZelkCoreLog::Log(TAG, "SolarEngine SDK is already initialized.", true);
        return;
    }
    // Silent, because the missing key was logged when the provider was switched off.
    if (_isOff) return;
    InitInternal(*settings, consent, isGDPRArea);
}

void SolarEngineProvider::InitInternal(const ZelkCoreSettings& settings, bool hasObtainedUserConsent,
                                       bool isGDPRArea) {
    if (_isInitialized || _isOff) return;
    if (settings.solarAndroidKey.empty()) {
        // Every paid ad would otherwise try again and report another failed start.
        _isOff = true;
        ZelkCoreLog::LogError(TAG, "No SolarEngine app key; attribution is off for this run");
        return;
    }
    ZelkCoreLog::Log(TAG, "Starting init", true);
    // The Android key serves every platform.
    const bool started = eng::sdk::AttributionSdk::Initialize(
        settings.solarAndroidKey, ConsentOptions(hasObtainedUserConsent, isGDPRArea));
    ZelkAnalyticsManager::LogDesignEvent("ZelkCore:SolarEngine:Initialize");
    // The start returns its result directly, so the callback is called from here, with 0 for
    // success and 1 for failure.
    OnSolarInitCallback(started ? 0 : 1);
}

void SolarEngineProvider::OnSolarInitCallback(int code) {
    ZelkCoreLog::Log(TAG, "OnSolarInitCallback  code : " + std::to_string(code), true);
    ZelkAnalyticsManager::LogDesignEvent("ZelkCore:SolarEngine:InitCallback:" + std::to_string(code));
    if (code != 0) return;
    // Set before OnInitialized, which attaches a consent handler that does nothing without this
    // flag. From now on Initialize returns early, so it does not attach a second time.
    _isInitialized = true;
    OnInitialized();
}

void SolarEngineProvider::OnInitialized() {
    // The service records its first-open ("firstAppOpen") itself when it starts for the first time.
    ZelkCoreLog::Log(TAG, "SolarEngine initialized", true);
    PluginsInitializer::OnConsentChanged.Attach(this, &SolarEngineProvider::OnConsentChanged);
}

void SolarEngineProvider::OnConsentChanged() {
    if (!_isInitialized) return;
    eng::sdk::AttributionSdk::SetConsent(
        ConsentOptions(ZelkCoreSDK::HasGDPRConsent(), ZelkCoreSDK::IsGDPRArea()));
}

void SolarEngineProvider::OnDestroy() {
    // The event is static and outlives this object, so a handler left attached would point at a
    // destroyed provider.
    PluginsInitializer::OnConsentChanged.DetachOwner(this);
}

void SolarEngineProvider::TrackAdPaidEvent(const CustomAdPaidEventArgs& args) {
    if (_isOff) return;
    if (!_isInitialized)
        Initialize(ZelkCoreSDK::coreSettings(), ZelkCoreSDK::HasGDPRConsent(),
                   ZelkCoreSDK::IsTrackingAllowed(), ZelkCoreSDK::IsGDPRArea());
    const std::string mediation = GetMediationName(args.Mediation);
    eng::sdk::AdImpressionData impression;
    // An impression without a network name is credited to the mediation, so one from
    // GoogleMobileAds then carries "admob" as both network and source.
    impression.network = args.NetworkName.empty() ? mediation : args.NetworkName;
    impression.source = mediation;
    impression.adUnit = args.AdUnitId;
    impression.format = std::to_string(GetSolarAdFormat(args.Adtype));
    // The attribution service takes revenue per thousand impressions.
    impression.revenue = args.Revenue * 1000.0;
    impression.currency = args.CurrencyCode;
    eng::sdk::AttributionSdk::TrackAdImpression(impression);
    ZelkCoreLog::Log(TAG, "LogAdPaidEvent, Solar, AdType : " + game::ToString(args.Adtype), true);
}

}  // namespace game
