#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/AdTypes.h"
#include "engine/sdk/SdkEvent.h"
#include "engine/sdk/SdkWorker.h"

namespace eng::sdk {

/// The ads SDK with mediation. Callbacks and ad events run on the SDK's own thread; game code hops
/// back with eng::MainThreadQueue::Post before it touches game state.
class AdsSdk {
public:
    /// Starts the adapters; `onComplete` gets their status map on the SDK thread.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool initialized();
    static void SetRequestConfiguration(RequestConfiguration configuration);
    static RequestConfiguration requestConfiguration();
    /// True when the simulated device is among the configured test devices.
    static bool IsTestDevice();
    /// The consent handed to one mediation network through its adapter; a network without it serves
    /// only non-personalised ads.
    static void SetNetworkConsent(const std::string& adapterClassName, bool personalisedAds);
    /// The consent last handed to that network, if any.
    static std::optional<bool> networkConsent(const std::string& adapterClassName);

    /// Stops the SDK thread and forgets every state (tests, quit).
    static void Shutdown();
    /// Tests: waits (bounded) until the SDK thread has nothing pending.
    static bool WaitIdle(float timeoutSeconds = 5.f);
    static bool OnSdkThread();

    /// Ad objects: one simulated load of `format`; `done` runs on the SDK thread after the load latency.
    static void SimulateLoad(AdFormat format, const std::string& adUnitId,
                             std::function<void(std::optional<AdError>, ResponseInfo)> done);
    /// Ad objects: the revenue of one impression.
    static AdValue PaidValue(AdFormat format, const ResponseInfo& response);
    static SdkWorker& worker();
};

/// Foreground and background changes, for app-open ads. Raised on the ads SDK thread.
class AppStateNotifier {
public:
    static inline SdkEvent<AppState> appStateChanged;
    /// The app calls this when it is paused or resumed; repeated states are not raised again.
    static void Notify(AppState state);
    static AppState state();
};

}  // namespace eng::sdk
