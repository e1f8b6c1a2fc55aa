/*
 * Passes the analytics manager's events on to the game analytics SDK and tells the registered
 * callbacks when remote values arrive. Initialize subscribes to the manager, stores the callback,
 * starts the SDK and schedules a check of the remote values. That check and the SDK itself share
 * one update event, which this component hears only while enabled. The manager's events, in
 * contrast, stay attached until the object is destroyed.
 */
#include "game/services/GameAnalyticsProvider.h"

#include "engine/sdk/GameAnalyticsSdk.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace sdk = eng::sdk;

void GameAnalyticsProvider::Initialize(RemoteConfigsCallback callback) {
    if (isInitialized) return;
    isInitialized = true;
    RegisterEvents();
    // Stored before the SDK starts, so an update raised early in its start-up still finds the
    // callback.
    if (callback) onRemoteConfigsUpdateEvent.push_back(std::move(callback));
    // Events are submitted only with the user's consent.
    sdk::GameAnalyticsSdk::Initialize(ZelkCoreSDK::HasGDPRConsent());
    ZelkCoreLog::Log(TAG, "GameAnalytics started", true);
    // First check after 4 s; while values are missing and the network is up, further ones follow 5
    // s apart, at about 9 s, 14 s and so on.
    Invoke(&GameAnalyticsProvider::CheckGARemoteConfigs, 4.f);
}

std::string GameAnalyticsProvider::GetRemoteConfigsValueAsString(const std::string& key,
                                                                 const std::string& defaultValue) {
    // Callers get their own default until the values have arrived, so a key read early may give a
    // different answer later.
    if (!sdk::GameAnalyticsSdk::IsRemoteConfigsReady()) return defaultValue;
    return sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString(key, defaultValue);
}

void GameAnalyticsProvider::CheckGARemoteConfigs() {
    const bool ready = sdk::GameAnalyticsSdk::IsRemoteConfigsReady();
    ZelkCoreLog::Log(TAG, std::string("CheckGARemoteConfigs : ") + (ready ? "True" : "False"), true);
    if (ready) {
        // Raises the SDK's own event instead of calling the callbacks directly, so its other
        // listeners hear it too. Callbacks can therefore run more than once and must tolerate
        // repeats.
        sdk::GameAnalyticsSdk::onRemoteConfigsUpdated.Raise();
    } else if (ZelkCoreSDK::IsNetworkConnectivity()) {
        // Clears a check that is still pending, so calling this method by hand does not start a
        // second chain of checks. Without a network nothing is scheduled and the chain ends.
        CancelInvoke(&GameAnalyticsProvider::CheckGARemoteConfigs);
        Invoke(&GameAnalyticsProvider::CheckGARemoteConfigs, 5.f);
    }
}

void GameAnalyticsProvider::OnEnable() {
    sdk::GameAnalyticsSdk::onRemoteConfigsUpdated.Attach(
        this, &GameAnalyticsProvider::OnRemoteConfigsUpdatedCallback);
}

// Stops only the remote value updates; manager events are still forwarded while the component is
// disabled.
void GameAnalyticsProvider::OnDisable() {
    sdk::GameAnalyticsSdk::onRemoteConfigsUpdated.Detach(
        this, &GameAnalyticsProvider::OnRemoteConfigsUpdatedCallback);
}

void GameAnalyticsProvider::OnDestroy() {
    UnregisterEvents();
}

// Callbacks run even when the values are not ready; they receive this provider and read through
// GetRemoteConfigsValueAsString, which then returns defaults.
void GameAnalyticsProvider::OnRemoteConfigsUpdatedCallback() {
    const bool ready = sdk::GameAnalyticsSdk::IsRemoteConfigsReady();
    ZelkCoreLog::Log(TAG, std::string("OnRemoteConfigsUpdatedCallback : ") + (ready ? "True" : "False"),
                     true);
    // Iterates over a copy, so a callback that changes the list cannot invalidate the loop.
    auto callbacks = onRemoteConfigsUpdateEvent;
    for (auto& callback : callbacks)
        callback(*this);
}

void GameAnalyticsProvider::RegisterEvents() {
    // Detaching first keeps a repeated registration from sending each event twice.
    UnregisterEvents();
    ZelkAnalyticsManager::OnLogResourceEvent.Attach(this, &GameAnalyticsProvider::OnResourceEvent);
    ZelkAnalyticsManager::OnLogDesignEvent.Attach(this, &GameAnalyticsProvider::OnDesignEvent);
    ZelkAnalyticsManager::OnLogProgressionEvent.Attach(this, &GameAnalyticsProvider::OnProgressionEvent);
    ZelkAnalyticsManager::OnLogErrorEvent.Attach(this, &GameAnalyticsProvider::OnErrorEvent);
    ZelkAnalyticsManager::OnLogAdActionEvent.Attach(this, &GameAnalyticsProvider::TrackAdActionEvent);
}

// Detaches by owner, so it also works when nothing was attached, as on the first registration.
void GameAnalyticsProvider::UnregisterEvents() {
    ZelkAnalyticsManager::OnLogResourceEvent.DetachOwner(this);
    ZelkAnalyticsManager::OnLogDesignEvent.DetachOwner(this);
    ZelkAnalyticsManager::OnLogProgressionEvent.DetachOwner(this);
    ZelkAnalyticsManager::OnLogErrorEvent.DetachOwner(this);
    ZelkAnalyticsManager::OnLogAdActionEvent.DetachOwner(this);
}

void GameAnalyticsProvider::OnDesignEvent(std::string eventPath) {
    sdk::GameAnalyticsSdk::AddDesignEvent(eventPath);
}

void GameAnalyticsProvider::OnProgressionEvent(ProgressionEventParamters args) {
    // The status crosses by number, so both enums must agree from 0 to 3. A status of 4, for
    // example, is sent as Undefined.
    int status = static_cast<int>(args.status);
    if (status > 3) status = static_cast<int>(ZelkProgressionStatus::Undefined);
    sdk::GameAnalyticsSdk::AddProgressionEvent(static_cast<sdk::ProgressionStatus>(status), args.progression1,
                                               args.progression2, args.progression3);
}

void GameAnalyticsProvider::OnResourceEvent(ResourceEventParameters args) {
    sdk::GameAnalyticsSdk::AddResourceEvent(
        args.isSource ? sdk::ResourceFlowType::Source : sdk::ResourceFlowType::Sink, args.currency,
        static_cast<float>(args.amount), args.itemType, args.itemName);
}

void GameAnalyticsProvider::OnErrorEvent(std::string /*message*/) {}

// TrackAdActionEvent reads the 0 as "do not send", so a new ad type stays unreported until it gets
// a case here.
int GameAnalyticsProvider::Get_GA_AdType(ZelkAdType type) {
    switch (type) {
        case ZelkAdType::Interstitial:
            return static_cast<int>(sdk::AdType::Interstitial);
        case ZelkAdType::RewardedVideo:
            return static_cast<int>(sdk::AdType::RewardedVideo);
        case ZelkAdType::AppOpen:
            return static_cast<int>(sdk::AdType::AppOpen);
        default:
            return 0;
    }
}

int GameAnalyticsProvider::Get_GA_AdAction(ZelkAdAction action) {
    switch (action) {
        case ZelkAdAction::Request:
            return static_cast<int>(sdk::AdAction::Request);
        case ZelkAdAction::Loaded:
            return static_cast<int>(sdk::AdAction::Loaded);
        // The show is reported when the ad is about to appear, not once it has closed.
        case ZelkAdAction::WillShow:
            return static_cast<int>(sdk::AdAction::Show);
        case ZelkAdAction::UserRewarded:
            return static_cast<int>(sdk::AdAction::RewardReceived);
        default:
            return 0;
    }
}

void GameAnalyticsProvider::TrackAdActionEvent(CustomAdActionEventArgs args) {
    if (args.adType == ZelkAdType::None || args.adType == ZelkAdType::Adapters ||
        args.adAction == ZelkAdAction::None)
        return;
    const int type = Get_GA_AdType(args.adType);
    const int action = Get_GA_AdAction(args.adAction);
    // Steps or types the service has no counterpart for are dropped without a log line, unlike the
    // failed validation below.
    if (type == 0 || action == 0) return;
    const std::string sdkName = game::ToString(args.mediation);
    // An empty placement becomes "default", so the event is kept rather than refused.
    const std::string placement = args.placement.empty() ? "default" : args.placement;
    // The service refuses an ad event without a known action, type, SDK name and placement.
    const bool valid = args.mediation != SupportedMediations::None && !placement.empty();
    if (!valid) {
        ZelkCoreLog::LogError(TAG, eng::Format("Validation failed, AdEvent : {0},{1}, {2},{3}", action, type,
                                               sdkName, placement));
        return;
    }
    sdk::GameAnalyticsSdk::AddAdEvent(static_cast<sdk::AdAction>(action), static_cast<sdk::AdType>(type),
                                      sdkName, placement);
}

}  // namespace game
