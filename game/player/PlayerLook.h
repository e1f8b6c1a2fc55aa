#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace game {

/// Turning the player's view onto a point, for activities that take the player over.
struct PlayerLook {
    /// Turns the body (the movement controller's transform) about the vertical axis toward `target`
    /// over `seconds`, and its first child, the camera pivot, to the pitch toward it over `pitchSeconds`,
    /// keeping its local yaw and roll; `onComplete` runs when the pitch ends, or at once when there is no
    /// player.
    static void LookAtTarget(eng::Vector3 target, float seconds, std::function<void()> onComplete = {},
                             float pitchSeconds = 1.f);
};

}  // namespace game
