#pragma once

#include "engine/core/Math.h"

namespace game {

/// The first finger, or the left mouse button where no finger is down, in screen pixels.
struct PrimaryPointer {
    bool held = false;
    /// Went down this frame.
    bool down = false;
    /// Came up this frame.
    bool up = false;
    eng::Vector2 position{0.f};

    static PrimaryPointer Read();
};

}  // namespace game
