#pragma once

#include <functional>
#include <string>

namespace game {

/// An analytics service behind the kit's analytics manager.
class IAnalyticsProvider {
public:
    using RemoteConfigsCallback = std::function<void(IAnalyticsProvider&)>;
    virtual ~IAnalyticsProvider() = default;
    /// Starts the provider; `callback` hears the provider each time remote values are ready.
    virtual void Initialize(RemoteConfigsCallback callback) = 0;
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& defaultValue) = 0;
};

}  // namespace game
