/*
 * Opens an SDL window with an OpenGL 3.3 core context and runs the game's frames in it. A frame
 * passes through PumpEvents, Render and EndFrame in that order: the first turns SDL events into
 * InputState, key and touch data, the second hands the world to the scene renderer, and the third
 * adds the overlay, presents, and waits for the frame's due time. The time taken at the start of
 * PumpEvents is what EndFrame paces against, and the drawable size kept by SyncScreenSize is
 * shared by input, drawing and presenting. Init must succeed before there is anything to draw, and
 * Shutdown undoes whatever part of it was reached.
 */
#include "engine/backend/desktop/DesktopBackend.h"

#include "engine/backend/SimulatedInput.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <set>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/AudioBackend.h"
#include "engine/backend/ScenarioScript.h"
#include "engine/backend/desktop/DebugOverlay.h"
#include "engine/backend/desktop/GpuResources.h"
#include "engine/backend/desktop/ImmediateBatch.h"
#include "engine/backend/desktop/KeyMapping.h"
#include "engine/backend/desktop/OverlayHost.h"
#include "engine/backend/desktop/RenderTargets.h"
#include "engine/backend/desktop/SceneRenderer.h"
#include "engine/backend/desktop/SdlAudioBackend.h"
#include "engine/backend/desktop/TextRenderer.h"
#include "engine/backend/desktop/TouchEmulator.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectFinder.h"
#include "engine/input/InputState.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Png.h"
#include "engine/render/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

class DesktopBackend;
// The scenario command outlives any one window; it writes through whichever is open.
DesktopBackend* s_open = nullptr;

// SDL reads these values when a window and its context are created, so this has to run after the
// video subsystem starts and before SDL_CreateWindow. Init and DesktopDisplayAvailable both call
// it, so the probe asks for the same kind of context as the real window.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// The window, context and renderers stay null until Init makes them, and the frame methods return
// early on null. Input state gathered by the event handlers lives here between events and is
// passed on once a frame.
class DesktopBackend : public Backend {
public:
    explicit DesktopBackend(DesktopOptions options) : _options(std::move(options)) {}
    // Runs this class's own Shutdown, which does nothing if it has already been called.
    ~DesktopBackend() override { Shutdown(); }

    bool Init(const BackendOptions& options) override;
    bool PumpEvents(World& world) override;
    float FrameSeconds() override { return _frameSeconds; }
    double Now() override { return Seconds(); }
    void Render(World& world) override;
    void EndFrame() override;
    void Shutdown() override;
    bool IsHeadless() const override { return false; }
    bool Screenshot(const std::string& path) override;

private:
    // Time since Init stored `_start`. The counters are subtracted as integers before the
    // conversion to double, so a large counter value costs no precision.
    double Seconds() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - _start) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    void SyncScreenSize();
    void HandleKey(const SDL_KeyboardEvent& e, bool down);
    void HandleMouseButton(const SDL_MouseButtonEvent& e, bool down);
    Vector2 ToPixels(int x, int y) const;
    void UpdateLookMode();
    void DrawStats();

    DesktopOptions _options;
    BackendOptions _backend;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    // Tells Shutdown whether there is a subsystem start to balance with a quit.
    bool _sdlStarted = false;
    std::unique_ptr<desktop::GpuResources> _gpu;
    std::unique_ptr<desktop::ImmediateBatch> _batch;
    std::unique_ptr<desktop::RenderTargets> _targets;
    std::unique_ptr<desktop::TextRenderer> _text;
    std::unique_ptr<desktop::UiRenderer> _ui;
    std::unique_ptr<desktop::SceneRenderer> _scene;
    desktop::OverlayHost _overlay;
    desktop::TouchEmulator _touches;
    // Set only when this backend installed the audio backend, so Shutdown removes none but its
    // own.
    bool _audio = false;
    Uint64 _start = 0;
    double _frameStart = 0.0;
    // Negative until the first PumpEvents, which then keeps the frame length Init chose instead of
    // measuring one.
    double _lastFrameStart = -1.0;
    float _frameSeconds = 1.f / 60.f;
    int _framesDone = 0;
    // World scans by type: the running total at the last frame's end, and that frame's own count.
    uint64_t _typeScansSeen = 0, _typeScansLastFrame = 0;
    bool _quit = false;
    bool _fullscreen = false;
    // The interval last given to SDL. It starts as neither 0 nor 1, so the first PumpEvents
    // applies either of them.
    int _vsync = -1;
    int _width = 0, _height = 0;
    // Keys and mouse buttons pressed since this frame's PumpEvents began; a release looks here to
    // tell a quick tap from the end of a hold.
    std::set<KeyCode> _downThisFrame;
    // Pointer in drawable pixels from the bottom-left; it stands still while relative mode is on.
    Vector2 _mouse{0.f};
    // The mouse mode last requested from SDL, compared in UpdateLookMode to avoid repeated calls.
    bool _relative = false;
};

bool DesktopBackend::Init(const BackendOptions& options) {
    // Kept because EndFrame falls back on its `fps` when the game sets no target rate.
    _backend = options;
#if defined(__GLIBC__)
    // Software GL frees and regrows its per-frame triangle memory; returning it to the kernel each time
    // made page faults a fifth of the frame. Fixing the trim threshold stops glibc's own growth of the
    // mmap threshold, so that one is set to the ceiling the growth would reach.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("no display: {}", SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    SetContextAttributes();
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why mouse positions go through ToPixels.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _fullscreen = options.fullscreen;
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.windowWidth, 1), std::max(options.windowHeight, 1), flags);
    if (!_window) {
        Log::Error("the window could not open: {}", SDL_GetError());
        Shutdown();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    // Epoxy gives the version as ten times the major number plus the minor, so 3.3 reads as 33. It
    // needs a current context, and SDL makes a new context current when creating it.
    if (!_context || epoxy_gl_version() < 33) {
        Log::Error("OpenGL 3.3 core is not available: {}", _context ? "version too old" : SDL_GetError());
        Shutdown();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    Log::Info("desktop: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // These objects may make GL calls from here on, so they come after the context. The UI
    // renderer is given the text renderer, so the text renderer is built first and released after
    // it.
    _gpu = std::make_unique<desktop::GpuResources>();
    _batch = std::make_unique<desktop::ImmediateBatch>();
    _targets = std::make_unique<desktop::RenderTargets>();
    _text = std::make_unique<desktop::TextRenderer>();
    _ui = std::make_unique<desktop::UiRenderer>(*_text);
    _scene = std::make_unique<desktop::SceneRenderer>();
    // Shutdown copes with the half-built state, so a failure here leaves no window or context
    // behind.
    if (!_batch->Init() || !_scene->Init()) {
        Shutdown();
        return false;
    }
    _text->Init();
    if (!_overlay.Init(_window, _context)) Log::Warning("the debug overlay could not start");

    // Sound is optional: without a device the window still runs and the current audio backend is
    // left in place.
    if (desktop::SdlAudioBackend::Open()) {
        AudioBackend::Set(std::make_unique<desktop::SdlAudioBackend>());
        _audio = true;
    }

    // The stored size is still 0 x 0 and the measured one is at least 1 x 1, so this call always
    // publishes a size before the first frame.
    SyncScreenSize();
    // The callback holds `this`, so it must be cleared before the backend goes; Shutdown does that
    // while `_targets` still exists.
    RenderTexture::SetPixelSource([this](const RenderTexture* source, Rect rect, std::vector<Color>& pixels) {
        return _targets && _targets->ReadPixels(source, rect, pixels);
    });
    s_open = this;
    // The handler captures nothing and goes through `s_open`, so running it after the window has
    // closed gives an error text and not a dangling pointer. It returns true in every branch; a
    // failure shows only in `error`.
    ScenarioScript::RegisterCommand("screenshot",
                                    [](World&, const ScenarioScript::Command& cmd, int, std::string& error) {
                                        if (cmd.rest.empty())
                                            return error = "screenshot needs a file name", true;
                                        if (!s_open) return error = "screenshot needs the window", true;
                                        if (!s_open->Screenshot(cmd.rest))
                                            error = "screenshot " + cmd.rest + " could not be written";
                                        return true;
                                    });
    // The clock starts last, so the time spent opening the window is not counted. The first frame
    // has nothing to measure and uses the nominal length: 50 fps gives 0.02 s.
    _start = SDL_GetPerformanceCounter();
    _frameSeconds = 1.f / static_cast<float>(std::max(options.fps, 1));
    return true;
}

// Can be called at any stage of Init and more than once, since each handle is tested and then
// cleared. The order matters: outside callbacks are withdrawn first, then the GL objects, their
// context, the window, and SDL's subsystems last.
void DesktopBackend::Shutdown() {
    // Only the backend that is currently open may withdraw the shared pointer and pixel source;
    // one that failed in Init never set them.
    if (s_open == this) {
        s_open = nullptr;
        RenderTexture::SetPixelSource({});
    }
    if (_audio) {
        AudioBackend::Set(nullptr);
        _audio = false;
    }
    if (_context) {
        // GL objects go while their context is current.
        _overlay.Shutdown();
        _scene.reset();
        _ui.reset();
        _text.reset();
        _targets.reset();
        _batch.reset();
        _gpu.reset();
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _sdlStarted = false;
    }
}

// Reads the size in pixels, not window units, and passes a change on to Screen and the touch
// emulator. A size of 0 is raised to 1, which keeps later divisions and targets valid. Render
// calls this as well as the resize events, so a frame is drawn at the current size.
void DesktopBackend::SyncScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (w == _width && h == _height) return;
    _width = w;
    _height = h;
    Screen::SetResolution(w, h);
    _touches.SetScreen(w, h);
}

// Scales window units to drawable pixels and flips y. In an 800 x 600 window with a 1600 x 1200
// drawable both scales are 2, so (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 DesktopBackend::ToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    float sx = static_cast<float>(_width) / std::max(ww, 1),
          sy = static_cast<float>(_height) / std::max(wh, 1);
    // SDL counts from the top-left; the game from the bottom-left.
    return {x * sx, _height - y * sy};
}

// Runs once after all events of the frame, so a look that is switched on and off again within one
// frame causes no SDL call.
void DesktopBackend::UpdateLookMode() {
    bool want = _touches.looking();
    if (want != _relative) {
        SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
        _relative = want;
    }
}

// Handles the window's own shortcuts, then passes the same key on to the game. A shortcut does not
// end the method, so a key that KeyFromSdl also maps reaches both.
void DesktopBackend::HandleKey(const SDL_KeyboardEvent& e, bool down) {
    if (down && !e.repeat) {
        switch (e.keysym.sym) {
            case SDLK_F1:
                DebugOverlay::SetVisible(!DebugOverlay::visible());
                break;
            case SDLK_F11:
                _fullscreen = !_fullscreen;
                SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                break;
            case SDLK_F9:
                Device::RaiseLowMemory();
                break;
            case SDLK_m:
                _touches.ToggleLook();
                break;
            default:
                break;
        }
    }
    // The system's auto-repeat is dropped, so a held key counts as one press until its release.
    if (e.repeat) return;
    auto key = desktop::KeyFromSdl(e.keysym.sym);
    // Keys without a game equivalent end here.
    if (!key) return;
    InputState& in = InputState::Instance();
    if (down) {
        in.SetKey(*key, true);
        _downThisFrame.insert(*key);
    } else if (_downThisFrame.count(*key)) {
        // Down and up within one frame still reads as a press.
        in.TapKey(*key);
    } else {
        in.SetKey(*key, false);
    }
}

void DesktopBackend::HandleMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    // The game numbers the buttons left 0, right 1, middle 2, while SDL puts the middle one
    // second. The number is also the offset from Mouse0, so the right button becomes Mouse0 + 1.
    // Other buttons give -1 and are ignored.
    int button = e.button == SDL_BUTTON_LEFT     ? 0
                 : e.button == SDL_BUTTON_RIGHT  ? 1
                 : e.button == SDL_BUTTON_MIDDLE ? 2
                                                 : -1;
    if (button < 0) return;
    InputState& in = InputState::Instance();
    auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
    if (down) {
        in.SetMouseButton(button, true);
        _downThisFrame.insert(key);
    } else if (_downThisFrame.count(key)) {
        in.TapKey(key);
    } else {
        in.SetMouseButton(button, false);
    }
    // The position is refreshed before the touch emulator hears of the button, so a touch starts
    // at the click itself and not at the last motion event. In relative mode the stored position
    // is kept.
    if (!_relative) _mouse = ToPixels(e.x, e.y);
    if (button == 0) _touches.LeftButton(down, _mouse, (SDL_GetModState() & KMOD_CTRL) != 0);
    if (button == 1) _touches.SetLookHeld(down);
}

// Starts the frame's clock and input, drains the event queue, and commits the result. The device
// handlers, the emulated touches and the scenario all write between BeginFrame and Commit. Returns
// false once a quit was asked for or there is no window.
bool DesktopBackend::PumpEvents(World& world) {
    if (!_window) return false;
    _frameStart = Seconds();
    if (_lastFrameStart >= 0.0)
        _frameSeconds = static_cast<float>(std::clamp(_frameStart - _lastFrameStart, 1e-4, 0.25));
    _lastFrameStart = _frameStart;

    InputState& in = InputState::Instance();
    in.BeginFrame(_frameSeconds);
    // Cleared each frame, so a key pressed in an earlier frame is released with a plain SetKey.
    _downThisFrame.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Events the overlay claims do not reach the game, nor the shortcuts and window handling
        // below.
        if (_overlay.ProcessEvent(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        SyncScreenSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Device::SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Buttons released while away would otherwise stay held.
                        _touches.ReleaseAll();
                        Device::SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Device::SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Device::SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                HandleKey(e.key, true);
                break;
            case SDL_KEYUP:
                HandleKey(e.key, false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                HandleMouseButton(e.button, true);
                break;
            case SDL_MOUSEBUTTONUP:
                HandleMouseButton(e.button, false);
                break;
            case SDL_MOUSEMOTION: {
                // Kept from before the update, because outside relative mode the movement is the
                // difference between two positions.
                Vector2 before = _mouse;
                if (!_relative) _mouse = ToPixels(e.motion.x, e.motion.y);
                float scale = static_cast<float>(_width) / std::max(1, [&] {
                                  int w, h;
                                  SDL_GetWindowSize(_window, &w, &h);
                                  return w;
                              }());
                // Relative motion arrives in window units with y downwards, so it is scaled to
                // pixels and y is negated. With a scale of 2, a motion of (5, 3) becomes (10, -6).
                Vector2 delta{e.motion.xrel * scale, -e.motion.yrel * scale};
                in.AddMouseDelta(delta);
                // In relative mode `_mouse` does not move and the difference would be zero, so the
                // reported motion is used instead.
                _touches.MouseMoved(_mouse, _relative ? delta : _mouse - before);
                break;
            }
            default:
                break;
        }
    }
    // The look state can change in any key, button or focus event above, so it is applied after
    // the queue is empty.
    UpdateLookMode();
    in.SetMousePosition(_mouse);
    in.SetTouches(_touches.Frame());
    // A scenario's scripted player acts after the real one, so scripts also drive the window build.
    SimulatedInput::Feed(world, _frameSeconds);
    in.Commit();

    // Counts above 1 are treated as 1. SDL is called only when the value differs from the one last
    // set.
    int vsync = std::min(QualitySettings::vSyncCount(), 1);
    if (vsync != _vsync) {
        SDL_GL_SetSwapInterval(vsync);
        _vsync = vsync;
    }
    // EndFrame also sets `_quit` when the frame limit is reached, so that stop takes effect at the
    // next call.
    return !_quit;
}

// The size is read again here, so the scene is drawn at the size that EndFrame compares and
// presents with.
void DesktopBackend::Render(World& world) {
    if (!_scene) return;
    SyncScreenSize();
    _scene->Render(world, _width, _height, *_targets, *_gpu, *_batch, *_ui);
}

// Fills the "Frame" window; it makes ImGui calls, so EndFrame hands it to the overlay's Draw as a
// callback.
void DesktopBackend::DrawStats() {
    const auto& s = _scene->stats();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame")) {
        ImGui::Text("%.1f fps (%.2f ms)", _frameSeconds > 0.f ? 1.f / _frameSeconds : 0.f,
                    _frameSeconds * 1000.f);
        ImGui::Text("%d x %d, cameras %d", _width, _height, s.cameras);
        ImGui::Text("mesh draws %d, UI draws %d", s.meshDraws, s.uiDraws);
        ImGui::Text("draw data rebuilt %d, canvases uploaded %d", s.drawRefreshes, s.canvasUploads);
        if (s.scaledWidth > 0)
            ImGui::Text("render scale %.2f (%d x %d)", s.renderScale, s.scaledWidth, s.scaledHeight);
        else
            ImGui::Text("render scale 1.00 (full)");
        ImGui::Text("FindObjectsOfType calls %llu", static_cast<unsigned long long>(_typeScansLastFrame));
        ImGui::Text("time %.2f, scale %.2f, frame %d", Time::time(), Time::timeScale(), Time::frameCount());
        ImGui::Text("quality %s, shadow map %d px", QualitySettings::qualityLevelName().c_str(),
                    QualitySettings::shadowResolution());
    }
    // ImGui requires End after Begin even when Begin returns false for a collapsed window.
    ImGui::End();
}

// Finishes the frame in a fixed order: overlay into the screen target, screenshot, present, swap,
// then the wait. Taking the screenshot before the overlay is drawn would leave the panels out of
// it.
void DesktopBackend::EndFrame() {
    if (!_window) return;
    ++_framesDone;
    // Overlays go into the screen's target when it is the window's size, so screenshots and read-backs
    // show the ads and panels the player sees.
    desktop::GlTarget& screen = _targets->screen();
    // With no framebuffer, or for instance a 1280 x 720 target in a 1920 x 1080 window, the
    // overlay is drawn after Present instead, at the window's own resolution.
    const bool overlayInTarget = screen.fbo && screen.width == _width && screen.height == _height;
    if (overlayInTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
        _overlay.Draw([this] { DrawStats(); });
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The finder only keeps a running total, so the frame's count is a difference: 130 now and 100
    // seen before gives 30.
    _typeScansLastFrame = ObjectFinder::typeScans() - _typeScansSeen;
    _typeScansSeen = ObjectFinder::typeScans();
    // With `frames` at 3 this holds on the third call. The frame is still presented, as only a
    // flag is set.
    if (_options.frames > 0 && _framesDone >= _options.frames) {
        if (!_options.screenshotPath.empty()) {
            if (Screenshot(_options.screenshotPath)) Log::Info("screenshot: {}", _options.screenshotPath);
        }
        _quit = true;
    }
    _targets->Present(_width, _height);
    if (!overlayInTarget) _overlay.Draw([this] { DrawStats(); });
    SDL_GL_SwapWindow(_window);
    _text->EndFrame();

    // Pace to the target rate; vSync, where it blocks, already did most of the waiting.
    int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : _backend.fps;
    if (fps > 0) {
        // The due time counts from the frame's start, so the work done is part of it. At 50 fps a
        // frame is due after 20 ms; if 8 ms are used, 12 ms remain, of which about 11 are slept
        // and the last is spent in the loop.
        double due = _frameStart + 1.0 / fps;
        double wait = due - Seconds();
        // SDL_Delay can sleep longer than asked, so about 1 ms is held back and waits of 2 ms or
        // less are left to the loop. A frame that is already late skips both.
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
        while (Seconds() < due) {
        }
    }
}

// Reads the screen target back, encodes it as PNG and writes the file. False without render
// targets, or when reading, encoding or writing fails; of these only a failed write is logged
// here.
bool DesktopBackend::Screenshot(const std::string& path) {
    if (!_targets) return false;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!_targets->ReadScreen(rgba, w, h)) return false;
    std::vector<uint8_t> png = png::Encode(w, h, rgba);
    if (png.empty()) return false;
    if (!Files::WriteAtomicPath(path,
                                std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
        Log::Error("screenshot {} could not be written", path);
        return false;
    }
    return true;
}

}  // namespace

// Only stores the options: the window opens in Init.
std::unique_ptr<Backend> CreateDesktopBackend(const DesktopOptions& options) {
    return std::make_unique<DesktopBackend>(options);
}

// Tries the real thing with a tiny hidden window and takes it down again before returning.
// `reason` may be null and is written only on failure.
bool DesktopDisplayAvailable(std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    // SDL counts subsystem starts, so the matching quit below does not close video for a backend
    // that is already running.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
    SetContextAttributes();
    SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    bool ok = false;
    std::string why;
    if (!w) {
        // The error text is copied at once, since the cleanup calls below may replace it.
        why = std::string("the window could not open: ") + SDL_GetError();
    } else if (SDL_GLContext c = SDL_GL_CreateContext(w); !c) {
        why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    } else {
        ok = true;
        SDL_GL_DeleteContext(c);
    }
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok ? true : fail(why);
}

}  // namespace eng
