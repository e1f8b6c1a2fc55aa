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

// Offers a tester wants at once, without walking to the living room's offers board.
constexpr OverlayPanel kPanels[] = {
    {"Relax panel", game::UIPanels::UI_RelaxPanel, game::CanvasType::Overlay},
    {"Special outfits", game::UIPanels::UI_Popup_SpecialOutfits, game::CanvasType::Overlay},
    {"Quick task", game::UIPanels::UI_Popup_QuickTask, game::CanvasType::Overlay},
};
}  // namespace

void AddGamePanelsOverlay() {
    eng::DebugOverlay::AddPanel("Game panels", [] {
        for (const OverlayPanel& p : kPanels)
            if (ImGui::Button(p.label)) game::EventManager::UI::OpenPanel.Raise(p.panel, p.canvas);
    });
}

}  // namespace app
