#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace eng::sdk {

enum class ProgressionStatus : int { Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlowType : int { Source = 1, Sink = 2 };
enum class AdAction : int {
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6
};
enum class AdType : int {
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
    AppOpen = 7
};
enum class ErrorSeverity : int { Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

/// The game analytics service: typed events as JSON lines in analytics.jsonl, and remote configuration.
/// Game thread only.
class GameAnalyticsSdk {
public:
    static constexpr const char* kEventsFile = "analytics.jsonl";
    static constexpr const char* kRemoteConfigFile = "remote_config.json";

    /// Starts the service and the remote-configuration fetch. Without consent no event is recorded.
    static void Initialize(bool consentGiven);
    static bool initialized();

    static void AddDesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt);
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = {},
                                    const std::string& progression03 = {},
                                    std::optional<int> score = std::nullopt);
    static void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId);
    /// `amount` in cents.
    static void AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType);
    static void AddAdEvent(AdAction action, AdType type, const std::string& adSdkName,
                           const std::string& placement);
    static void AddErrorEvent(ErrorSeverity severity, const std::string& message);

    /// True once the fetch has delivered the values.
    static bool IsRemoteConfigsReady();
    /// The fetched value of `key`, or `defaultValue` before the fetch or for an unknown key.
    static std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                     const std::string& defaultValue = {});
    /// Raised on the game thread each time fetched values arrive.
    static inline Event<> onRemoteConfigsUpdated{"GameAnalytics.RemoteConfigsUpdated"};
    /// `--remote KEY=VALUE`: a value the next fetch delivers over the files.
    static void SetRemoteOverride(const std::string& key, const std::string& value);
    /// Parses "KEY=VALUE" into an override; false (logged) when there is no key.
    static bool AddRemoteOverride(const std::string& keyEqualsValue);

    /// Stops the SDK thread and forgets the state, overrides included (tests, quit).
    static void Shutdown();
    static bool WaitIdle(float timeoutSeconds = 5.f);
};

}  // namespace eng::sdk
