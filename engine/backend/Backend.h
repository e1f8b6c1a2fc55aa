#pragma once

#include <string>

namespace eng {

class World;

/// What the front end was asked for on the command line.
struct BackendOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    int fps = 60;
    bool fullscreen = false;
};

/// A front end: the headless runner or the desktop window. The game loop calls it once per frame.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init(const BackendOptions& options) = 0;
    /// Platform events (input, focus, quit) for this frame; false once the user asked to quit.
    virtual bool PumpEvents(World& world) = 0;
    /// Real seconds the coming frame stands for.
    virtual float FrameSeconds() = 0;
    /// The real-time clock, in seconds since start.
    virtual double Now() = 0;
    /// Draws the frame (between LateUpdate and the end of the frame).
    virtual void Render(World& /*world*/) {}
    /// Presents the frame and paces to the target frame rate.
    virtual void EndFrame() {}
    virtual void Shutdown() {}
    virtual bool IsHeadless() const = 0;
    /// Writes the last rendered frame as PNG; false where nothing is drawn.
    virtual bool Screenshot(const std::string& /*path*/) { return false; }
};

}  // namespace eng
