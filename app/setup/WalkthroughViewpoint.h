#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

namespace app {

/// Where the walkthrough puts the player to use an object, and where it turns the view.
struct Viewpoint {
    eng::Vector3 stand;
    eng::Vector3 aim;
    /// The try to start from next time, so a failed approach comes from another side.
    int nextTry = 0;
};

/// Tries the sides around `target` from `firstTry` on, near and then farther, at the player's eye
/// height above `feet`, for a view ray within `reach` on the `mask` layers that meets the target's own
/// collider, else a collider of its parts; without one it stands at the first side, looking at its origin.
Viewpoint FindViewpoint(const eng::Transform& target, const eng::Vector3& feet, float eye, float reach,
                        uint32_t mask, int firstTry);

}  // namespace app
