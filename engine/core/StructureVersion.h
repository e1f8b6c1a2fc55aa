#pragma once

#include <cstdint>

namespace eng {

/// A number that moves whenever the scene's structure changes anywhere: a transform changes parent, a
/// component is added or removed, a rigidbody is enabled or disabled. A cache of what sits on or above an
/// object keeps the number it was built at and stays valid while it holds.
struct StructureVersion {
    static uint64_t Current();
    static void Bump();
};

}  // namespace eng
