#pragma once

#include "engine/core/Ref.h"
#include "engine/time/tween/TweenHandle.h"

namespace eng {
class Transform;
class TwoBoneIKConstraint;
}  // namespace eng

namespace game {

/// The player's arm reaching through the rig's two-bone constraint, for sequences that move the hand.
struct ArmReach {
    /// The arm rig on or off; a player without one is left alone.
    static void SetRig(bool on);
    static eng::TwoBoneIKConstraint* Arm();
    /// Blends the arm's weight to `toWeight` over `seconds` of game time; on every step the constraint's
    /// target takes the world pose of `follow` while it is alive. Empty when the player has no arm.
    static eng::TweenHandle Blend(float toWeight, float seconds, eng::Ref<eng::Transform> follow = {});
};

}  // namespace game
