#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// The offset of a punch at normalised time `t`: `vibrato` swings that fade to nothing; swings back past the
/// start are scaled by `elasticity` (0 to 1).
Vector3 PunchOffset(Vector3 punch, float t, int vibrato, float elasticity);

/// A shake's offsets from the start, drawn from the seeded Random: one per shake, then back to zero.
class ShakeOffsets {
public:
    ShakeOffsets() = default;
    /// `shakes` points; each direction turns at most `randomness` degrees from the reverse of the last.
    ShakeOffsets(Vector3 strength, int shakes, float randomness, bool fadeOut);
    /// The offset at normalised time `t`, moving in straight lines between the points.
    Vector3 At(float t) const;

private:
    std::vector<Vector3> _points;  // starts and ends at zero
};

}  // namespace eng
