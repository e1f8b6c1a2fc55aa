#include "app/setup/WalkthroughPlay.h"
#include "engine/core/SceneObject.h"
#include "game/household/UI_IdleInteractions.h"

namespace app {

namespace {

// A ride (the swing) holds the player until its one button; the ride's task counts the leave.
void IdleInteractions(Play& p) {
    eng::SceneObject* root = p.world.Find(p.panel);
    auto* panel = root ? root->GetComponent<game::UI_IdleInteractions>() : nullptr;
    if (panel) PressButton(p, panel->exitBtn);
}

constexpr ActivityAdapter kAdapters[] = {
    {"UI_IdleInteractions", IdleInteractions},
};

}  // namespace

std::span<const ActivityAdapter> CareActivityAdapters() {
    return kAdapters;
}

}  // namespace app
