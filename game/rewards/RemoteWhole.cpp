/*
 * Fetches a remote config text, parses it as an integer and checks it against an optional
 * inclusive lower bound.
 */
#include "game/rewards/RemoteWhole.h"

#include "engine/core/Log.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "game/framework/RemoteValue.h"

namespace game {

std::optional<int> ReadRemoteWhole(const std::string& key, const std::string& defaultText,
                                   std::optional<int> minimum) {
    // The default takes the same path as a remote value, so an unsuitable default also ends in
    // nullopt.
    const std::string text = eng::sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString(key, defaultText);
    const std::optional<int> value = RemoteValue::ParseInt(text);
    if (!value) {
        eng::Log::Warning("Zelk >> Remote >> {0} \"{1}\" is not a whole number; ignored", key, text);
        return std::nullopt;
    }
    // With a minimum of 1, a 1 passes and a 0 is refused.
    if (minimum && *value < *minimum) {
        eng::Log::Warning("Zelk >> Remote >> {0} {1} is below {2}; ignored", key, *value, *minimum);
        return std::nullopt;
    }
    return value;
}

}  // namespace game
