// The window benchmarks' baseline: one captured frame drawn again by a minimal GL program.
#pragma once

#include <chrono>
#include <memory>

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

/// The replay itself, in whatever GL context is current when it is made (the game's own, to draw its
/// frames in turn with the game's): its programs built once, each capture loaded uploads that frame's
/// meshes and textures, and its frame is drawn as ReplayFrames describes.
class FrameReplayer {
public:
    FrameReplayer();
    ~FrameReplayer();
    FrameReplayer(const FrameReplayer&) = delete;
    FrameReplayer& operator=(const FrameReplayer&) = delete;
    /// False when its programs failed to build; it then draws nothing.
    bool ready() const { return _s != nullptr; }
    /// Replaces the frame drawn.
    void Load(eng::desktop::FrameCapture capture);
    /// Draws the loaded frame once and shows it.
    void Frame();
    /// Draws `frames` frames with the GL work finished on both sides; totals, not per frame.
    ReplayTime Time(int frames);

private:
    struct State;
    void DrawOne(const eng::desktop::FrameCapture::Draw& d, size_t first);
    std::unique_ptr<State> _s;
};

/// Wall and CPU time of a stretch of drawing: the GL work given before it is finished when it starts,
/// and the work given in it is finished when it stops.
class TimedDrawing {
public:
    TimedDrawing();
    ReplayTime Stop() const;

private:
    std::chrono::steady_clock::time_point _start;
    double _cpuStart = 0.0;
};

/// CPU time of every thread of this process so far.
double ProcessCpuMillis();

}  // namespace bench
