/*
 * Passes the game's static calls on to the ads, analytics, plugin and cross-promotion managers,
 * and holds some of them back until start-up has finished. Start loads the settings and schedules
 * InitializeSDK, which starts the plugins; their finished event reaches OnPluginsInitialized,
 * which sets the shared isInitialized flag. Ad shows, ad readiness, analytics events and the
 * consent update test that flag, while hides, consent queries, remote values and cross-promotion
 * calls go straight through. A call refused by the flag is not stored, so its caller has to ask
 * again later.
 */
#include "game/services/ZelkCoreSDK.h"

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "game/services/PluginsInitializer.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCrosspromotionsManager.h"

namespace game {

// Only a successful load is kept: after a failure _settings stays null and the next call tries
// again. Callers must therefore be ready for null, as the two link getters are.
std::shared_ptr<ZelkCoreSettings> ZelkCoreSDK::coreSettings() {
    if (!_settings) _settings = ZelkCoreSettings::Load();
    return _settings;
}

std::string ZelkCoreSDK::TOS_Link() {
    auto s = coreSettings();
    return s ? s->tosURL : "";
}

std::string ZelkCoreSDK::PrivacyPolicy_Link() {
    auto s = coreSettings();
    return s ? s->privacyPolicyURL : "";
}

void ZelkCoreSDK::Start() {
    if (IsDuplicate()) return;
    ZelkCoreLog::Initialize(ZelkCoreLogLevel::DEBUG);
    // Without settings InitializeSDK is never scheduled, so isInitialized stays false and the
    // gated calls go on refusing.
    if (!LoadSettings()) return;
    Invoke(&ZelkCoreSDK::InitializeSDK, 0.75f);
}

bool ZelkCoreSDK::LoadSettings() {
    if (!coreSettings()) {
        // The kit cannot start without its settings; the bootstrap scene stays where it is.
        eng::Log::Error("Can't find ZelkCoreSettings file.");
        return false;
    }
    ZelkCoreLog::Log(
        TAG, std::string("Starting ZelkCore sdk version : ") + ZelkCoreSettings::ZelkCore_SDK_version, true);
    return true;
}

void ZelkCoreSDK::InitializeSDK() {
    ZelkCLowMemoryHandler::Instance().Initialize();
    // The subscription comes before Initialize so that a plugin start-up finishing within that
    // call is still heard; subscribed afterwards, the event could be missed and the gate would
    // stay closed.
    PluginsInitializer::SubscribeOnInitFinishedEvent(this, &ZelkCoreSDK::OnPluginsInitialized);
    PluginsInitializer::Instance().Initialize();
}

void ZelkCoreSDK::OnPluginsInitialized() {
    // Start-up is a one-time step, so the handler is removed before the gate opens and a later
    // finished event does not come back here.
    PluginsInitializer::UnsubscribeOnInitFinishedEvent(this, &ZelkCoreSDK::OnPluginsInitialized);
    isInitialized = true;
}

bool ZelkCoreSDK::IsGDPRArea() {
    return PluginsInitializer::IsGDPRArea();
}

bool ZelkCoreSDK::HasObtainedConsentByUMP() {
    return PluginsInitializer::HasObtainedConsentByUMP();
}

bool ZelkCoreSDK::HasGDPRConsent() {
    return PluginsInitializer::HasGDPRConsent();
}

bool ZelkCoreSDK::IsTrackingAllowed() {
    return PluginsInitializer::IsTrackingAllowed();
}

void ZelkCoreSDK::UpdateGDPRConsent(std::function<void()> callback) {
    if (!isInitialized) return;
    PluginsInitializer::Instance().UpdateConsent(std::move(callback));
}

std::string ZelkCoreSDK::GetRemoteConfigsValueAsString(const std::string& key,
                                                       const std::string& defaultValue) {
    return ZelkAnalyticsManager::Instance().GetRemoteConfigsValueAsString(key, defaultValue);
}

void ZelkCoreSDK::LogDesignEvent(const std::string& eventPath) {
    if (!isInitialized) return;
    ZelkAnalyticsManager::LogDesignEvent(eventPath);
}

void ZelkCoreSDK::LogPogressionEvent(const ProgressionEventParamters& args) {
    if (!isInitialized) return;
    ZelkAnalyticsManager::LogProgressionEvent(args);
}

void ZelkCoreSDK::LogResourceEvent(const ResourceEventParameters& args) {
    if (!isInitialized) return;
    ZelkAnalyticsManager::LogResourceEvent(args);
}

void ZelkCoreSDK::InitializeBannerAd(bool isAdaptive, ZelkAdPosition position, float width) {
    if (!isInitialized) return;
    ZelkAdsManager::Instance().InitializeBannerAd(isAdaptive, position, width);
}

void ZelkCoreSDK::ShowBannerAd() {
    // An early request is dropped rather than queued: a banner asked for before start-up completes
    // does not appear by itself afterwards.
    if (!isInitialized) return;
    ZelkAdsManager::Instance().ShowBannerAd();
}

void ZelkCoreSDK::HideBannerAd() {
    ZelkAdsManager::Instance().HideBannerAd();
}

void ZelkCoreSDK::InitializeNativeAds(ZelkAdPosition position, ZelkNativeMediaAspectRatio mediaAspect,
                                      ZelkNativeTemplateStyle style, int width, int height) {
    if (!isInitialized) return;
    ZelkAdsManager::Instance().InitializeNativeAd(position, mediaAspect, style, width, height);
}

void ZelkCoreSDK::ShowNativeAd() {
    if (!isInitialized) return;
    ZelkAdsManager::Instance().ShowNativeAd();
}

void ZelkCoreSDK::HideNativeAd() {
    ZelkAdsManager::Instance().HideNativeAd();
}

void ZelkCoreSDK::ShowInterstitialAd(ResponseCallback<bool> displayedCallback, const std::string& placement) {
    if (!isInitialized) {
        // The caller still gets its answer here, because game flow such as
        // ZelkCoreWrapper::ShowInterstitial continues from this callback and would otherwise wait
        // with its spinner showing.
        if (displayedCallback) displayedCallback(false);
        return;
    }
    ZelkAdsManager::Instance().ShowInterstitialAd(std::move(displayedCallback), placement, {},
                                                  SupportedMediations::None);
}

void ZelkCoreSDK::ShowRewardedAd(ResponseCallback<bool> rewardCallback,
                                 ResponseCallback<bool> displayedCallback, const std::string& placement) {
    if (!isInitialized) {
        // Both callbacks are answered, reward first. For ZelkCoreWrapper::ShowRewardedVideo the
        // first answer leads to the missing-reward toast, and the second hides the spinner and
        // lets the caller go on.
        if (rewardCallback) rewardCallback(false);
        if (displayedCallback) displayedCallback(false);
        return;
    }
    ZelkAdsManager::Instance().ShowRewardedAd(std::move(rewardCallback), std::move(displayedCallback),
                                              placement, SupportedMediations::None);
}

bool ZelkCoreSDK::IsInterstitalAdReady() {
    return isInitialized && ZelkAdsManager::Instance().IsInterstitalAdReady();
}

bool ZelkCoreSDK::IsRewardedAdReady() {
    return isInitialized && ZelkAdsManager::Instance().IsRewardedAdReady();
}

void ZelkCoreSDK::SkipAppOpenAdForOneTime() {
    ZelkAdsManager::Instance().SkipAppOpenAdForOneTime();
}

bool ZelkCoreSDK::IsAnyAdOpen() {
    return ZelkAdsManager::Instance().IsAnyAdOpen();
}

void ZelkCoreSDK::HandleLowMemoryForAds() {
    ZelkAdsManager::Instance().HandleLowMemoryForAds();
}

bool ZelkCoreSDK::IsNetworkConnectivity() {
    return eng::Reachability::Current() != eng::NetworkReachability::NotReachable;
}

void ZelkCoreSDK::ShowMainMenuCrossPromotionAd(eng::SceneObject* parent, std::function<void(bool)> shown,
                                               std::function<void()> clicked) {
    ZelkCrosspromotionsManager::Instance().ShowOverallCP_Small(parent, shown, clicked);
}

void ZelkCoreSDK::ShowGameplayCrossPromotionAd(eng::SceneObject* parent, std::function<void(bool)> shown,
                                               std::function<void()> clicked) {
    ZelkCrosspromotionsManager::Instance().ShowLevelCP_Small(parent, shown, clicked);
}

void ZelkCoreSDK::HideAllCrossPromotionAds() {
    ZelkCrosspromotionsManager::Instance().HideCP_Small();
}

void ZelkCoreSDK::AllowDebugging(bool enable) {
    ZelkCoreLog::SetAnalyticsDebugging(enable);
}

// Drops only this class's pointer. ZelkCoreSettings keeps its own cached object, which the next
// coreSettings() call receives again unless SetCached has cleared or replaced it.
void ZelkCoreSDK::ResetStatics() {
    isInitialized = false;
    _settings.reset();
}

}  // namespace game
