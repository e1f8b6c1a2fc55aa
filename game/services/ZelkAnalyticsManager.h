#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/framework/KitRemoteConfig.h"
#include "game/services/AbstractManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/IAnalyticsProvider.h"

namespace game {

/// The kit's analytics hub: starts the providers, hands them every event through its static events,
/// keeps the remote-configuration source, and turns paid ads into revenue and count threshold events.
class ZelkAnalyticsManager : public AbstractManager<ZelkAnalyticsManager> {
public:
    static constexpr const char* TAG = "ZelkAnalyticsManager";

    /// The base holds the event, so base services hear it without the kit.
    static inline eng::Event<>& OnRemoteConfigsUpdated = KitRemoteConfig::OnRemoteConfigsUpdated;
    static inline eng::Event<std::string> OnLogDesignEvent{"ZelkAnalyticsManager.OnLogDesignEvent"};
    static inline eng::Event<std::string> OnLogErrorEvent{"ZelkAnalyticsManager.OnLogErrorEvent"};
    static inline eng::Event<ProgressionEventParamters> OnLogProgressionEvent{
        "ZelkAnalyticsManager.OnLogProgressionEvent"};
    static inline eng::Event<ResourceEventParameters> OnLogResourceEvent{
        "ZelkAnalyticsManager.OnLogResourceEvent"};
    static inline eng::Event<CustomEventParameters> OnLogCustomEvent{"ZelkAnalyticsManager.OnLogCustomEvent"};
    static inline eng::Event<CustomAdActionEventArgs> OnLogAdActionEvent{
        "ZelkAnalyticsManager.OnLogAdActionEvent"};

    /// (Re)starts the providers by the settings' switches: app analytics 0.25 s later, game analytics 1 s
    /// after that.
    void Initialize();
    static void LogDesignEvent(const std::string& eventPath);
    static void LogProgressionEvent(const ProgressionEventParamters& args);
    static void LogResourceEvent(const ResourceEventParameters& args);
    /// A design event "ZelkCore:<mediation>[:<type>][:<action or misc tag>][:<placement>]" and an ad event.
    static void LogAdEvent(SupportedMediations mediation, ZelkAdType adType, ZelkAdAction adAction,
                           const std::string& placement, const std::string& miscTag);
    /// Attribution, app analytics and the threshold events. Main thread only: it keeps its counters in
    /// the preferences store. Null is warned about and ignored.
    void LogAdPaidEvent(const CustomAdPaidEventArgs* args);

    bool IsRemoteConfigsReady() const { return isRemoteConfigsReady; }
    /// The remote value, or `defaultValue` while no remote-configuration source has reported.
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);
    /// Asks the game analytics provider to check its remote values now.
    void RefreshRemoteConfigs();
    /// Called by the remote-configuration source each time it has values.
    void OnRemoteConfigsUpdatedCallback(IAnalyticsProvider& provider);

    bool isRemoteConfigsReady = false;

    /// Tests: every static event without handlers.
    static void ResetStatics();

private:
    eng::Routine StartProviders();
    void LogRevenueThresholdEvent(const std::string& eventName, float threshold, double revenue);
    void LogAdsCountThresholdEvents(ZelkAdType adType, double revenue);
    void LogAdsCountThresholdEvent_Impl(const std::string& eventName, int target, double revenue);
    void ReadThresholdRemoteValues();

    eng::Ref<eng::Component> _rcProvider;
    eng::RoutineHandle _startRoutine;
};

}  // namespace game
