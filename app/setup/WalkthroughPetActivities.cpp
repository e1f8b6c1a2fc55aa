#include "app/setup/WalkthroughPlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/household/InteractablePetWashing.h"
#include "game/household/UI_Piano.h"
#include "game/household/UI_TestCheck.h"

namespace app {

namespace {

// The pet bath: the finger held on the pet, where the hose sprays it, until the dirt is gone.
void PetWashing(Play& p) {
    auto* bath = p.world.FindObjectOfType<game::InteractablePetWashing>();
    eng::Camera* cam = bath ? bath->washingCam.Get() : nullptr;
    eng::Renderer* pet = bath ? bath->_petMesh.Get() : nullptr;
    if (!cam || !pet) return;
    eng::Vector2 at;
    if (!OnScreen(*cam, pet->bounds().center, at)) return;
    p.input.Drag(at, at, 2.f);
}

// The piano: a few notes of the chosen tune, then back to the room.
void Piano(Play& p) {
    constexpr int kNotes = 8;
    auto* panel = PanelOf<game::UI_Piano>(p);
    if (!panel) return;
    if (p.round < kNotes && !panel->keys.empty()) {
        PressButton(p, panel->keys[static_cast<size_t>(p.round) % panel->keys.size()]);
        p.wait = 0.5f;
        return;
    }
    PressButton(p, panel->closeButton);
}

// The tablet's test: each statement marked true or false as it reads.
void TestCheck(Play& p) {
    auto* panel = PanelOf<game::UI_TestCheck>(p);
    if (!panel) return;
    const auto at = static_cast<size_t>(panel->currentQuestion);
    if (at >= panel->questions.size()) return;
    PressButton(p, panel->questions[at].answer ? panel->trueBtn : panel->falseBtn);
    p.wait = 0.5f;
}

constexpr ActivityAdapter kAdapters[] = {
    {"UI_PetWashing", PetWashing},
    {"UI_Piano", Piano},
    {"UI_TestCheck", TestCheck},
};

}  // namespace

std::span<const ActivityAdapter> PetActivityAdapters() {
    return kAdapters;
}

}  // namespace app
