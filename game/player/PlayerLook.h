#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/framework/ViewEvents.h"

namespace eng {
class Transform;
}

namespace game {

/// Turning the player's view onto a point, for activities that take the player over.
struct PlayerLook {
    /// The two animations of one look; killing it leaves the look's `onComplete` unrun.
    using Turn = ViewTurn;

    /// The transform that carries the view's pitch: the player's main camera, the one `CameraLook`
    /// pitches (its parent, the camera pivot, belongs to the head-bob animator). Null without a player.
    static eng::Transform* PitchTransform();

    /// Turns the body (the movement controller's transform) about the vertical axis toward `target`
    /// over `seconds`, and the main camera to the pitch toward it over `pitchSeconds`, keeping its local
    /// yaw and roll; the camera look takes the new pitch as its own, so the look goes on from there.
    /// `onComplete` runs when the pitch ends, or at once when there is no player or camera.
    static Turn LookAtTarget(eng::Vector3 target, float seconds, std::function<void()> onComplete = {},
                             float pitchSeconds = 1.f);
};

}  // namespace game
