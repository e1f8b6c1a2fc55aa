#pragma once

namespace eng {

/// Frame pacing the game asks of the platform.
class Application {
public:
    /// Frames per second the back end aims for; -1 is the platform default.
    static inline int targetFrameRate = -1;
};

}  // namespace eng
