#pragma once

#include "engine/core/Math.h"

namespace eng {

/// Where a finger is in its life: one Began, any Moved/Stationary, then one Ended or Canceled.
enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen this frame; positions in pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};
    /// Movement since the previous frame.
    Vector2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace eng
