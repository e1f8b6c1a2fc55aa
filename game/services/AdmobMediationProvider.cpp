/*
 * Starts the ads SDK, passes consent to its adapters and staggers the first ad loads. Initialize
 * stores the callbacks and calls StartSdk; the SDK's answer hops to the main thread and reaches
 * HandleInitCompleteAction, which either tells the manager or schedules a retry. Three flags steer
 * this: initialised, call in flight, and check pending. StartAds is useful only after
 * initialisation has succeeded, since FirstLoads gives up otherwise. Formats are checked against
 * the current settings, and shows that fail are handed back to the manager.
 */
#include "game/services/AdmobMediationProvider.h"

#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/time/Time.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {

// Streams the number so that 2.5 is logged as "2.5", where std::to_string would give "2.500000".
std::string Seconds(float s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

}  // namespace

// Tries the known instance, then one already in the world whose Awake may not have run yet, and
// creates an object only as the last resort.
AdmobMediationProvider& AdmobMediationProvider::Instance() {
    if (AdmobMediationProvider* live = s_instance.Get()) return *live;
    eng::World& world = eng::World::Current();
    if (AdmobMediationProvider* found = world.FindObjectOfType<AdmobMediationProvider>()) {
        s_instance = eng::Ref<AdmobMediationProvider>(found);
        world.DontDestroyOnLoad(&found->gameObject());
        return *found;
    }
    AdmobMediationProvider* created =
        world.CreateObject("AdmobMediationProvider")->AddComponent<AdmobMediationProvider>();
    // Awake normally registers the new component during creation; this covers the case where it
    // has not run by now.
    if (!s_instance.Get()) {
        s_instance = eng::Ref<AdmobMediationProvider>(created);
        world.DontDestroyOnLoad(&created->gameObject());
    }
    return *s_instance.Get();
}

const std::vector<std::string>& AdmobMediationProvider::TestDeviceIds() {
    static const std::vector<std::string> ids = {"SIMULATOR", "5A1F0C3E9B7D42E68C0F1A2B3C4D5E6F",
                                                 "9E8D7C6B5A4F43E2B1C0D9E8F7A6B5C4",
                                                 "0F1E2D3C4B5A46978877665544332211"};
    return ids;
}

void AdmobMediationProvider::Awake() {
    AdmobMediationProvider* live = s_instance.Get();
    // A duplicate leaves before touching s_instance, so the live provider stays registered.
    if (live && live != this) {
        SetEnabled(false);
        world().Destroy(&gameObject());
        return;
    }
    s_instance = eng::Ref<AdmobMediationProvider>(this);
    world().DontDestroyOnLoad(&gameObject());
    // Places the last show 3600 seconds in the past, so elapsed time starts out large instead of
    // near zero: at second 5 the stored value is -3595.
    lastOpenAdShowTime = eng::Time::realtimeSinceStartup() - 3600.0;
}

// ---- Start-up and consent.

void AdmobMediationProvider::Initialize(bool hasConsent, bool isTracking, ProviderInitCallback onInit,
                                        OnAdFailedToShow failedToShow) {
    // Everything is stored before StartSdk, because the completion handler relies on initCallback.
    hasUserConsent = hasConsent;
    isTrackingAllowed = isTracking;
    initCallback = std::move(onInit);
    onAdFailedToShow = std::move(failedToShow);
    StartSdk();
}

void AdmobMediationProvider::StartSdk() {
    if (!ZelkCoreSDK::IsNetworkConnectivity()) {
        // Nothing is scheduled: the next request or show schedules the check that tries again.
        ZelkCoreLog::Log(TAG, "No Internet");
        isInitCallSent = false;
        return;
    }
    // Lets one start run at a time; the in-flight flag stays set until the completion handler
    // clears it.
    if (isInitialized || isInitCallSent) return;
    isInitCallSent = true;
    ZelkCoreLog::Log(TAG, "Init Ads Manager", true);
    // The stand-in SDK always raises its events on its own thread; every handler here hops to the main
    // thread itself.
    eng::sdk::AdsSdk::SetRequestConfiguration({TestDeviceIds()});
    LogAdEvent(ZelkAdType::None, ZelkAdAction::Initialize);
    // The hop is made here, on the calling side, and the status is copied into the posted action,
    // which may run after the SDK's reference has ended.
    eng::sdk::AdsSdk::Initialize([hop = Hop()](const eng::sdk::InitializationStatus& status) {
        hop([status](AdmobMediationProvider& p) { p.HandleInitCompleteAction(status); });
    });
}

void AdmobMediationProvider::HandleInitCompleteAction(const eng::sdk::InitializationStatus& status) {
    // Once a start has succeeded, a further completion is dropped, so adapters are not listed
    // twice and the manager is not called again.
    if (isInitialized) {
        ZelkCoreLog::Log(TAG, "AdsManager already initialized, returning now...");
        return;
    }
    ZelkCoreLog::Log(TAG, "HandleInitCompleteAction");
    for (const auto& [name, adapter] : status) {
        if (adapter.state != eng::sdk::AdapterStatus::State::Ready) {
            ZelkCoreLog::Log(TAG, "Adapter: " + name + " : " + adapter.description + " not ready.");
            LogAdEvent(ZelkAdType::Adapters, ZelkAdAction::MiscTag, "NotReady", name);
            continue;
        }
        ZelkCoreLog::Log(TAG, "Adapter: " + name + " is initialized.");
        // One ready adapter is enough. With one not ready and one ready, start-up succeeds and
        // _readyAdapters holds a single name; an empty status counts as a failure and leads to the
        // retry.
        isInitialized = true;
        _readyAdapters.push_back(name);
        MediationAdapterConsent(name);
        LogAdEvent(ZelkAdType::Adapters, ZelkAdAction::MiscTag, "Ready", name);
    }
    // Cleared on failure too, or CheckInit would take the call as still in flight and not start
    // again.
    isInitCallSent = false;
    if (isInitialized) {
        LogAdEvent(ZelkAdType::None, ZelkAdAction::Initialized);
        if (initCallback) initCallback(this);
        return;
    }
    ZelkCoreLog::Log(TAG,
                     "HandleInitCompleteAction failed, will retry in " +
                         Seconds(LoadCall_InitWaitDelay * static_cast<float>(LoadCall_InitCallsCount)) +
                         " seconds.",
                     true);
    CheckInitAfterDelay();
}

void AdmobMediationProvider::MediationAdapterConsent(const std::string& adapterClassName) {
    // Asks ZelkCoreSDK at the moment the adapter reports ready, rather than using the values
    // stored by Initialize.
    PassConsent(adapterClassName, ZelkCoreSDK::HasGDPRConsent(), ZelkCoreSDK::IsTrackingAllowed());
}

void AdmobMediationProvider::PassConsent(const std::string& adapterClassName, bool consent,
                                         bool trackingAllowed) {
    ZelkCoreLog::Log(TAG, "Setting MediationAdapterConsent");
    auto call = NetworkConsentFor(adapterClassName, consent, trackingAllowed);
    // An adapter without a consent call is left alone: nothing is recorded and the SDK is not
    // told.
    if (!call) return;
    adapterConsent[adapterClassName] = *call;
    eng::sdk::AdsSdk::SetNetworkConsent(adapterClassName, consent);
    ZelkCoreLog::Log(TAG, call->logLine);
}

// Keeps at most one check pending, and the wait grows with each one scheduled. When the count
// reaches 3, the wait is 1.5 times LoadCall_InitWaitDelay.
void AdmobMediationProvider::CheckInitAfterDelay() {
    if (checkInitRoutineRunningFlag) return;
    checkInitRoutineRunningFlag = true;
    ++LoadCall_InitCallsCount;
    Invoke(&AdmobMediationProvider::CheckInit,
           LoadCall_InitWaitDelay * 0.5f * static_cast<float>(LoadCall_InitCallsCount));
}

void AdmobMediationProvider::CheckInit() {
    // Reset first, so that another check can be scheduled from here on.
    checkInitRoutineRunningFlag = false;
    if (!isInitialized && !isInitCallSent) StartSdk();
}

void AdmobMediationProvider::UpdateConsentAfterInitialize(bool hasConsent, bool isTracking) {
    hasUserConsent = hasConsent;
    isTrackingAllowed = isTracking;
    ZelkCoreLog::Log(TAG,
                     "UpdateConsentAfterInitialize, will retry in " +
                         Seconds(LoadCall_InitWaitDelay * static_cast<float>(LoadCall_InitCallsCount)) +
                         " seconds.",
                     true);
    // A withdrawn consent must stop personalised ads now, not at some later start.
    for (const auto& name : _readyAdapters)
        PassConsent(name, hasConsent, isTracking);
    // Harmless after a successful start, as CheckInit then does nothing; before that, it gives
    // start-up another try.
    CheckInitAfterDelay();
}

void AdmobMediationProvider::StartAds(ResponseCallback<bool> bannerDisplayed,
                                      ResponseCallback<bool> nativeDisplayed) {
    bannerDisplayedCallback = std::move(bannerDisplayed);
    nativeDisplayedCallback = std::move(nativeDisplayed);
    StartRoutine(FirstLoads());
}

eng::Routine AdmobMediationProvider::FirstLoads() {
    // Ends the routine without a retry, so StartAds has to be called again after initialisation.
    if (!isInitialized) {
        ZelkCoreLog::LogWarning(TAG, "AdProvider not initialized yet...");
        co_return;
    }
    // Staggered so the first loads do not compete; the banner comes as a later call, so it also waits
    // its own retry delay.
    struct Step {
        ZelkAdType type;
        float wait;
        bool firstCall;
    };
    static constexpr Step steps[] = {{ZelkAdType::RewardedVideo, 0.5f, true},
                                     {ZelkAdType::Interstitial, 2.f, true},
                                     {ZelkAdType::Banner, 3.f, false},
                                     {ZelkAdType::AppOpen, 3.f, true},
                                     {ZelkAdType::Native, 2.f, true}};
    // The waits add up: with every format on, requests go out at about 0.5, 2.5, 5.5, 8.5 and 10.5
    // seconds. A format that is off adds no wait, so without the banner the app-open request moves
    // up to 5.5.
    for (const Step& step : steps) {
        if (!IsActive(step.type)) continue;
        co_await eng::Seconds(step.wait);
        RequestAdInternal(step.type, step.firstCall);
    }
}

// ---- Shared helpers.

bool AdmobMediationProvider::IsActive(ZelkAdType adType) const {
    auto settings = ZelkCoreSDK::coreSettings();
    // Settings are fetched on each call, so a changed switch counts at the next check; without
    // settings every format is off.
    return settings && settings->admobSettings.GetAdTypeStatus(settings->currentStore, adType, *settings);
}

void AdmobMediationProvider::HandOn(ZelkAdType adType, ResponseCallback<bool> closedCallback,
                                    ResponseCallback<bool> rewardCallbackToHand) {
    // Passes this provider along so the failover knows which one could not show. The handler comes
    // from Initialize; without it, neither callback is handed on.
    if (onAdFailedToShow)
        onAdFailedToShow(adType, this, std::move(closedCallback), std::move(rewardCallbackToHand));
}

void AdmobMediationProvider::LogAdEvent(ZelkAdType adType, ZelkAdAction action, const std::string& placement,
                                        const std::string& miscTag) {
    // Tags each event with this mediation, so call sites name only the format and the action.
    ZelkAnalyticsManager::LogAdEvent(SupportedMediations::GoogleMobileAds, adType, action, placement,
                                     miscTag);
}

}  // namespace game
