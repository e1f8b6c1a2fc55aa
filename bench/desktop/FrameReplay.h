// The window benchmarks' baseline: one captured frame drawn again by a minimal GL program.
#pragma once

#include "engine/backend/desktop/FrameCapture.h"

namespace bench {

/// Opens a hidden window of the capture's size and draws the captured frame `frames` times as the
/// engine's renderer would, without the engine's scene: per camera the sun's shadow map, then its mesh
/// batches as instanced draws with the engine's own mesh programs, lights and textures, then the
/// canvases' triangles in their vertex colours, into an off-screen target copied to the window.
/// Per frame; zeros when no window opens.
struct ReplayTime {
    double wallMillis = 0.0;
    /// Every thread of the process: a software rasteriser draws on the CPU, so this is the work done,
    /// whatever else the machine runs at the time.
    double processCpuMillis = 0.0;
};
ReplayTime ReplayFrames(const eng::desktop::FrameCapture& capture, int frames);

/// CPU time of every thread of this process so far.
double ProcessCpuMillis();

}  // namespace bench
