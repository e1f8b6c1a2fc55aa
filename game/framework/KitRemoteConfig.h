#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace game {

/// The kit's remote-configuration announcement, kept in the base so that base services hear the kit
/// without depending on it. The kit raises it after each update it accepts and installs `isReady`.
struct KitRemoteConfig {
    static inline eng::Event<> OnRemoteConfigsUpdated{"ZelkAnalyticsManager.OnRemoteConfigsUpdated"};
    /// Whether the kit has remote values; unset (no kit) reads as not ready.
    static inline std::function<bool()> isReady;

    /// Subscribing the same pair again keeps one handler; it is called at once when values are there.
    template <class T>
    static void Subscribe(T* owner, void (T::*method)()) {
        if (!owner || !method) return;
        OnRemoteConfigsUpdated.Detach(owner, method);
        OnRemoteConfigsUpdated.Attach(owner, method);
        if (isReady && isReady()) (owner->*method)();
    }
    template <class T>
    static void Unsubscribe(T* owner, void (T::*method)()) {
        OnRemoteConfigsUpdated.Detach(owner, method);
    }
};

}  // namespace game
