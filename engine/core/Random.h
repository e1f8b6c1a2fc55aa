#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

/// The process-wide seeded dice. Game code never uses another random source.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed() { return s_seed; }
    /// Integer in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static uint64_t NextBits();

private:
    static inline uint64_t s_seed = 1;
    static inline uint64_t s_state[4] = {1, 2, 3, 4};
};

}  // namespace eng
