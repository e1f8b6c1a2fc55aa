#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Transform;
}

namespace game {

/// The player's body walking up to an appliance while the view keeps turning toward what it works on.
struct StepIn {
    /// Moves the body to `to` over `seconds`; on every step the camera pivot starts a `lookSeconds` turn
    /// toward `lookAt` while it is alive. Empty when there is no player.
    static eng::TweenHandle LookingAt(eng::Vector3 to, float seconds, eng::Ref<eng::Transform> lookAt,
                                      float lookSeconds);
};

}  // namespace game
