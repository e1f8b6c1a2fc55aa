#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

/// Delayed actions that live and die with a host's routines.
class Invoker {
public:
    /// Runs `action` once after `delay` seconds of game time, as a routine on `owner`; the call is lost
    /// when the owner is deactivated or destroyed first. No owner: nothing happens (empty handle).
    static eng::RoutineHandle Invoke(eng::Behaviour* owner, std::function<void()> action, float delay);
};

}  // namespace game
