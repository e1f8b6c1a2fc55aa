#pragma once

#include "engine/core/Event.h"

namespace game {

/// What the spin wheel answers for those who open it without holding it: the timed spin-wheel popup's
/// reward raises StartSpinWheel, and nothing follows while no wheel is in the scene to hear it.
struct SpinWheelHooks {
    static inline eng::Event<> StartSpinWheel{"InteractableSpinWheel.StartSpinWheel"};
};

}  // namespace game
