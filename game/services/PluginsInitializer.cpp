/*
 * Runs the start-up sequence: a consent flow first, then a coroutine that brings up the services
 * with fixed pauses between them. Initialize asks the consent manager, whose answer goes through
 * the main-thread queue into InitializeThirdPartyPlugins, which starts the coroutine. The consent
 * flags themselves live in PrivacyConsentManager and are read afresh at each question. The
 * progress flags and events are static, so they outlast an instance, while the run counter belongs
 * to the instance.
 */
#include "game/services/PluginsInitializer.h"

#include "engine/core/MainThreadPost.h"
#include "game/services/PrivacyConsentManager.h"
#include "game/services/SolarEngineProvider.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCrosspromotionsManager.h"

namespace game {

bool PluginsInitializer::IsGDPRArea() {
    const auto* consent = PrivacyConsentManager::TryInstance();
    return consent && consent->IsGDPRArea;
}

bool PluginsInitializer::HasObtainedConsentByUMP() {
    const auto* consent = PrivacyConsentManager::TryInstance();
    return consent && consent->HasObtainedUserConsent;
}

bool PluginsInitializer::HasGDPRConsent() {
    // Outside the area consent counts as given. With no consent manager both questions answer
    // false, so this answers true.
    return !IsGDPRArea() || HasObtainedConsentByUMP();
}

bool PluginsInitializer::IsTrackingAllowed() {
    const auto* consent = PrivacyConsentManager::TryInstance();
    return consent && consent->IsTrackingAllowed;
}

void PluginsInitializer::Initialize() {
    _initializeCalled = true;
    InitConsentandTracking();
}

void PluginsInitializer::InitConsentandTracking() {
    ZelkCoreLog::Log(TAG, "InitConsentandTracking");
    std::weak_ptr<void> life = LifeToken();
    // The consent manager stores this callback and may call it again after a later flow, so it can
    // outlive this object; the life token is tested before `this` is touched.
    PrivacyConsentManager::Instance().GetConsent(false, [this, life](bool hasConsent, bool canTrack) {
        if (!life.expired()) OnConsentTrackingFlowCompleted(hasConsent, canTrack);
    });
}

void PluginsInitializer::OnConsentTrackingFlowCompleted(bool hasConsent, bool /*canTrack*/) {
    eng::PostToMainThread(this, [hasConsent](PluginsInitializer& self) {
        ZelkCoreLog::Log(TAG, "ConsentTrackingFlowCompleted");
        self.InitializeThirdPartyPlugins(hasConsent);
    });
}

void PluginsInitializer::InitializeThirdPartyPlugins(bool hasConsent) {
    // Only a flow that ends with consent sets the flag, so it stops a second run with consent but
    // not one that follows an answer without it: false then true starts two runs, true then true
    // starts one.
    if (hasConsent) {
        if (pluginsInitFlag) {
            ZelkCoreLog::Log(TAG, "pluginsInitFlag is true, ignoring...");
            return;
        }
        pluginsInitFlag = true;
    }
    ++_timelineRuns;
    StartRoutine(InitializationRoutine());
}

// With the waits added up, analytics starts at 0.5 s, ads at 3.0 s and SolarEngine at 4.5 s when
// enabled. Its branch costs another 1.5 s, so init-complete comes at 9.0 s with it and 7.5 s
// without, and cross-promotion 2 s after that.
eng::Routine PluginsInitializer::InitializationRoutine() {
    const float firstWait = 0.5f, secondWait = 1.f, thirdWait = 1.5f, fourthWait = 2.f;
    co_await eng::Seconds(firstWait);
    ZelkCoreLog::Log(TAG, "Initializing Analytics");
    ZelkAnalyticsManager::Instance().Initialize();
    co_await eng::Seconds(fourthWait);
    co_await eng::Seconds(firstWait);
    ZelkCoreLog::Log(TAG, "Initializing Ads");
    ZelkAdsManager::Instance().Initialize(HasGDPRConsent(), IsTrackingAllowed());
    auto settings = ZelkCoreSDK::coreSettings();
    const bool useSolarEngine = settings && settings->useSolarEngine;
    co_await eng::Seconds(thirdWait);
    if (useSolarEngine) {
        ZelkCoreLog::Log(TAG, "Initializing SolarEngine");
        SolarEngineProvider::Instance().Initialize(settings, HasGDPRConsent(), IsTrackingAllowed(),
                                                   IsGDPRArea());
        co_await eng::Seconds(thirdWait);
    }
    co_await eng::Seconds(secondWait);
    co_await eng::Seconds(thirdWait);
    ZelkAnalyticsManager::Instance().RefreshRemoteConfigs();
    co_await eng::Seconds(firstWait);
    RaiseInitComplete();
    co_await eng::Seconds(fourthWait);
    InitCrossPromotion();
}

void PluginsInitializer::RaiseInitComplete() {
    canLoadNextScene = true;
    if (nextSceneLoaded) return;
    // Set before raising, so a handler that gets back here cannot raise the event twice. A second
    // timeline run stops at the check above.
    nextSceneLoaded = true;
    OnInitComplete.Raise();
}

void PluginsInitializer::UpdateConsent(std::function<void()> callback) {
    // Inside the consent area, or when it is not known, the player may always change their answer.
    if (!IsGDPRArea()) {
        ZelkCoreLog::LogWarning(TAG, "Do not call UpdateConsent if consent is not obtained earlier.", true);
        if (callback) callback();
        return;
    }
    // Without privacy options (the status was never learnt) the whole flow runs, form included.
    const bool privacyOptions = eng::sdk::ConsentSdk::privacyOptionsRequirementStatus() ==
                                eng::sdk::PrivacyOptionsRequirementStatus::Required;
    // This callback replaces the one waiting in the consent manager, so the flow ends here without
    // starting the timeline; listeners of OnConsentChanged still hear of it.
    PrivacyConsentManager::Instance().GetConsent(privacyOptions,
                                                 [callback = std::move(callback)](bool, bool) {
                                                     if (callback) callback();
                                                 });
}

void PluginsInitializer::InitCrossPromotion() {
    ZelkCoreLog::Log(TAG, "Initializing CrossPromotion");
    ZelkCrosspromotionsManager::Instance().InitCrossPromotions();
}

void PluginsInitializer::ResetStatics() {
    OnInitComplete.Reset();
    OnConsentChanged.Reset();
    pluginsInitFlag = false;
    canLoadNextScene = false;
    nextSceneLoaded = false;
}

}  // namespace game
