#pragma once

#include <limits>

namespace eng {

/// a + b, held at the int range instead of wrapping: for stored counters (coins, days).
inline int AddSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace eng
