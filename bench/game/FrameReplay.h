// The window benchmark's baseline: one captured gameplay frame drawn again by a minimal GL program.
#pragma once

#include "engine/backend/desktop/FrameCapture.h"

namespace bench {

/// Opens a hidden window of the capture's size and draws the captured frame `frames` times: its mesh
/// batches as instanced draws lit by the sun alone, then the canvases' triangles in their vertex
/// colours. Milliseconds per frame; 0 when no window opens.
double ReplayMillis(const eng::desktop::FrameCapture& capture, int frames);

}  // namespace bench
