#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/time/tween/TweenHandle.h"

namespace game {

/// The two animations of one turn of the player's view: the body's yaw and the main camera's pitch.
struct ViewTurn {
    eng::TweenHandle yaw;
    eng::TweenHandle pitch;
    /// Stops both where they are; the turn's completion does not run.
    void Kill() const {
        yaw.Kill();
        pitch.Kill();
    }
};

/// The hub entry for turning the player's view, for the parts that cannot link the player. It sits
/// apart from `EventManager` so that the tween headers stay out of every file that includes the hub.
struct ViewEvents {
    /// The target, the body's yaw seconds and the camera's pitch seconds; empty without a player.
    static inline eng::Query<ViewTurn(eng::Vector3, float, float)> LookAtTarget{"Camera.LookAtTarget"};
};

}  // namespace game
