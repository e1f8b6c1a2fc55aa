#pragma once

#include <cstdint>

namespace eng {

class Behaviour;

/// Which per-frame hooks a behaviour's type overrides; the engine calls only those.
struct TickHooks {
    static constexpr uint8_t kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4;
    /// Any of the trigger and collision hooks: physics raises its events only to these.
    static constexpr uint8_t kContacts = 8;
    /// Read from the type's virtual table, so every object of a type ticks alike, whatever its hooks call.
    static uint8_t Of(const Behaviour& b);
};

}  // namespace eng
