#include "game/framework/UIPanel.h"

#include "engine/core/World.h"
#include "game/framework/EventManager.h"

namespace game {

void UIPanel::Close() {
    Report();
    world().Destroy(&gameObject());
}

void UIPanel::Report() {
    if (_reported) return;
    _reported = true;
    EventManager::UI::OnUIClose.Raise();
}

}  // namespace game
