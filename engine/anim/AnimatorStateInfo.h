#pragma once

#include <string_view>

namespace eng {

/// Where a layer's current state stands.
struct AnimatorStateInfo {
    /// Hash of "Layer.State".
    int fullPathHash = 0;
    /// Hash of the state's own name.
    int shortNameHash = 0;
    /// Whole loops done plus the fraction of the current one; past 1 a non-looping state holds its end.
    float normalizedTime = 0.f;
    /// Seconds of one loop.
    float length = 0.f;
    float speed = 1.f;
    bool loop = false;

    /// True for the state's name or its "Layer.State" path.
    bool IsName(std::string_view name) const;
};

}  // namespace eng
