#pragma once

#include <cstdint>

namespace eng::desktop {

/// Work the frame's caches could not skip, totalled since start-up in every window: a still frame adds
/// nothing to either.
struct RenderCounters {
    /// Renderers whose draw data (world matrix, material constants, batch key) was rebuilt.
    static inline uint64_t drawRefreshes = 0;
    /// Canvas vertex buffers uploaded.
    static inline uint64_t canvasUploads = 0;
};

}  // namespace eng::desktop
