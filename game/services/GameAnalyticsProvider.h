#pragma once

#include <vector>

#include "game/services/AbstractManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/IAnalyticsProvider.h"

namespace game {

/// The game analytics service: sends the manager's design, progression, resource and ad events, and
/// is the kit's one source of remote configuration.
class GameAnalyticsProvider : public AbstractManager<GameAnalyticsProvider>, public IAnalyticsProvider {
public:
    static constexpr const char* TAG = "GameAnalyticsProvider";

    /// Once per run; later calls change nothing.
    void Initialize(RemoteConfigsCallback callback) override;
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) override;
    /// Ready: reports the values now. Not ready: checks again in 5 s while the network is up.
    void CheckGARemoteConfigs();

    void OnDesignEvent(std::string eventPath);
    void OnProgressionEvent(ProgressionEventParamters args);
    void OnResourceEvent(ResourceEventParameters args);
    void OnErrorEvent(std::string message);
    void TrackAdActionEvent(CustomAdActionEventArgs args);

    /// The service's ad type for a kit ad type; 0 (undefined) for the ones it does not know.
    static int Get_GA_AdType(ZelkAdType type);
    /// The service's ad action for a kit ad step; 0 (undefined) for the ones it does not know.
    static int Get_GA_AdAction(ZelkAdAction action);

    bool isInitialized = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegisterEvents();
    void UnregisterEvents();
    void OnRemoteConfigsUpdatedCallback();

    std::vector<RemoteConfigsCallback> onRemoteConfigsUpdateEvent;
};

}  // namespace game
