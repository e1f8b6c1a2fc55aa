#pragma once

#include <concepts>

#include "engine/core/Object.h"
#include "game/framework/EventManager.h"
#include "game/minigames/IPowerup.h"

namespace game {

// A handler attaches in OnEnable and detaches in OnDisable; doing both through these keeps the pairs
// together. Handlers are keyed by their own object, so one destroyed without detaching is dropped.

/// Attaches StartPowerup to Powerups.OnPowerupStart, and StopPowerup to OnPowerupEnd when `withStop`.
template <class T>
requires std::derived_from<T, IPowerup> && std::derived_from<T, eng::Object>
void AttachPowerup(T* handler, bool withStop = false) {
    using Handler = void (T::*)(PowerupType);
    EventManager::Powerups::OnPowerupStart.Attach(handler, static_cast<Handler>(&T::StartPowerup));
    if (withStop) EventManager::Powerups::OnPowerupEnd.Attach(handler, static_cast<Handler>(&T::StopPowerup));
}

/// Detaches what AttachPowerup attached.
template <class T>
requires std::derived_from<T, IPowerup> && std::derived_from<T, eng::Object>
void DetachPowerup(T* handler, bool withStop = false) {
    using Handler = void (T::*)(PowerupType);
    EventManager::Powerups::OnPowerupStart.Detach(handler, static_cast<Handler>(&T::StartPowerup));
    if (withStop) EventManager::Powerups::OnPowerupEnd.Detach(handler, static_cast<Handler>(&T::StopPowerup));
}

}  // namespace game
