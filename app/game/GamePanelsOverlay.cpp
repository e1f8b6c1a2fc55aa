#include "app/game/GamePanelsOverlay.h"

#include <imgui.h>

#include "engine/backend/desktop/DebugOverlay.h"
#include "game/framework/EventManager.h"

namespace app {

namespace {
struct OverlayPanel {
    const char* label;
    game::UIPanels panel;
    game::CanvasType canvas;
};

// Panels opened from the overlay until something in play opens them.
constexpr OverlayPanel kPanels[] = {
    {"Relax panel", game::UIPanels::UI_RelaxPanel, game::CanvasType::Overlay},
};
}  // namespace

void AddGamePanelsOverlay() {
    eng::DebugOverlay::AddPanel("Game panels", [] {
        for (const OverlayPanel& p : kPanels)
            if (ImGui::Button(p.label)) game::EventManager::UI::OpenPanel.Raise(p.panel, p.canvas);
    });
}

}  // namespace app
