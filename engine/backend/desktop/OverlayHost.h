#pragma once

#include <SDL.h>

#include <functional>

struct ImFont;

namespace eng::desktop {

/// Runs Dear ImGui on the window: feeds it events while the overlay shows and draws the panels.
class OverlayHost {
public:
    bool Init(SDL_Window* window, void* context);
    void Shutdown();
    /// True when the overlay took the event (the game should not see it).
    bool ProcessEvent(const SDL_Event& e);
    /// Draws the SDK overlays, and with F1 the built-in panel and the game's panels, onto the bound
    /// framebuffer.
    void Draw(const std::function<void()>& builtIn);

private:
    bool _ready = false;
    ImFont* _display = nullptr;
};

}  // namespace eng::desktop
