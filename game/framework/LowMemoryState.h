#pragma once

#include <functional>

namespace game {

/// The kit's low-memory judgement, reachable from the base: the services install both hooks at
/// registration, so base components ask without linking the kit. Unset reads as not low.
struct LowMemoryState {
    static inline std::function<bool()> isLowMemory;
    /// The kit's debug hook that treats the device as short of memory.
    static inline std::function<void()> simulate;

    static bool IsLowMemory() { return isLowMemory && isLowMemory(); }
};

}  // namespace game
