/*
 * Keeps a process-wide list of debug panels and draws them, along with the SDK panel, through
 * ImGui. OverlayHost connects ImGui to the SDL window and OpenGL; until Init succeeds, its event,
 * draw and shutdown methods do nothing. Draw opens, fills and renders a complete ImGui frame in
 * one call. The panel list does not depend on that state, so panels can be added before Init.
 */
#include "engine/backend/desktop/DebugOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <vector>

#include "engine/backend/desktop/OverlayHost.h"
#include "engine/backend/desktop/SdkOverlayPanel.h"
#include "engine/backend/desktop/TextRenderer.h"

namespace eng {

namespace {
struct Panel {
    int id;
    std::string title;
    std::function<void()> draw;
};
struct Registry {
    std::vector<Panel> panels;
    int nextId = 1;
    bool visible = false;
};
Registry& Panels() {
    static Registry r;
    return r;
}
}  // namespace

// Ids start at 1 and are not reused, so removing a panel twice cannot hit a newer one, and 0 can
// stand for no panel.
int DebugOverlay::AddPanel(std::string title, std::function<void()> draw) {
    Registry& r = Panels();
    r.panels.push_back({r.nextId, std::move(title), std::move(draw)});
    return r.nextId++;
}

void DebugOverlay::RemovePanel(int id) {
    std::erase_if(Panels().panels, [id](const Panel& p) { return p.id == id; });
}
bool DebugOverlay::visible() {
    return Panels().visible;
}
void DebugOverlay::SetVisible(bool visible) {
    Panels().visible = visible;
}

namespace desktop {

bool OverlayHost::Init(SDL_Window* window, void* context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing is written outside the data folder
    ImGui::StyleColorsDark();
    // The debug panels keep the built-in font; the ads get a large one that stays sharp when scaled.
    ImGui::GetIO().Fonts->AddFontDefault();
    // ImGui uses the first font in the atlas by default, so this one has to be added second to
    // leave the panels unchanged. An empty path skips it.
    if (std::string bold = TextRenderer::FontPath(true, false); !bold.empty())
        _display = ImGui::GetIO().Fonts->AddFontFromFileTTF(bold.c_str(), 48.f);
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) return false;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        return false;
    }
    _ready = true;
    return true;
}

void OverlayHost::Shutdown() {
    // The check makes a repeated call harmless. Both backends keep data in the ImGui context, so
    // they shut down before it is destroyed.
    if (!_ready) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _ready = false;
}

// Returns true when ImGui wants the event, so the caller can keep it from the game. The capture
// flags are worked out in NewFrame and so reflect the latest drawn frame. Other event types reach
// ImGui but return false.
bool OverlayHost::ProcessEvent(const SDL_Event& e) {
    if (!_ready || !(DebugOverlay::visible() || SdkOverlayPanel::Active())) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL ||
                 e.type == SDL_MOUSEMOTION;
    bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void OverlayHost::Draw(const std::function<void()>& builtIn) {
    // Read once, so a panel that hides the overlay while drawing does not change the frame
    // halfway.
    const bool debug = DebugOverlay::visible();
    if (!_ready || !(debug || SdkOverlayPanel::Visible())) return;
    // Banners alone take no input, so the game keeps its own cursor (hidden while looking around).
    ImGuiIO& io = ImGui::GetIO();
    if (debug || SdkOverlayPanel::Active())
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    else
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Both backends must prepare their data, such as display size and input, before
    // ImGui::NewFrame reads it.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    SdkOverlayPanel::Draw(_display);
    if (debug) {
        if (builtIn) builtIn();
        // Panels may add or remove panels while drawing; walk a copy.
        std::vector<Panel> panels = Panels().panels;
        for (const Panel& p : panels) {
            // Begin returns false for a collapsed window, but End has to be called either way, so
            // it stays outside the condition.
            if (ImGui::Begin(p.title.c_str())) p.draw();
            ImGui::End();
        }
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace desktop
}  // namespace eng
