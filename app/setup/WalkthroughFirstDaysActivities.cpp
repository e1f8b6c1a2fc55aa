#include <vector>

#include "app/setup/WalkthroughPlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/household/FruitBasket.h"
#include "game/progression/InteractableStudent.h"
#include "game/school/InteractableHallMonitor.h"
#include "game/school/InteractableQNATest.h"
#include "game/school/UI_HallMonitor.h"
#include "game/school/UI_Test_QNA.h"

namespace app {

namespace {

// Wipes the board row by row, back and forth over the part of the screen it fills.
void EraseBoard(Play& p) {
    constexpr int kRows = 19;
    const int row = p.round % kRows;
    const float y = 0.383f + 0.0130f * static_cast<float>(row);
    const bool leftToRight = row % 2 == 0;
    p.input.Drag(ScreenPoint(leftToRight ? 0.08f : 0.92f, y), ScreenPoint(leftToRight ? 0.92f : 0.08f, y),
                 0.8f);
}

void BuildMode(Play& p) {
    PressFirst(p, {"Popup/CloseBtn"});
}

void SelfieMode(Play& p) {
    PressFirst(p, {"Results/ResumeBtn", "Controls/CaptureBtn"});
}

// The first-run prompts: Next while it is offered, otherwise the tap anywhere the last one asks for.
void OnboardingPrompts(Play& p) {
    if (!PressFirst(p, {"NextBtn"})) p.input.Tap(ScreenPoint(0.5f, 0.5f));
}

// The joystick hint waits for a touch where the stick is.
void MovementHint(Play& p) {
    p.input.Tap(ScreenPoint(0.25f, 0.21f));
}

void OnboardingComplete(Play& p) {
    PressFirst(p, {"Window/CloseBtn"});
}

// The class test: a tap on a pupil who may answer, then the mark the written answer deserves (the
// first two marks are the ones the panel guides to).
void ClassTest(Play& p) {
    eng::SceneObject* root = p.world.Find(p.panel);
    auto* panel = root ? root->GetComponent<game::UI_Test_QNA>() : nullptr;
    auto* test = p.world.FindObjectOfType<game::InteractableQNATest>();
    if (!panel || !test) return;
    const bool tick = panel->tutorialStep == 0   ? false
                      : panel->tutorialStep == 1 ? true
                                                 : panel->isCorrectAnswer;
    // The backdrop is up while a mark is awaited; the guided marks have their own.
    const auto up = [](const eng::Ref<eng::SceneObject>& o) {
        return o.Get() && o.Get()->activeInHierarchy();
    };
    if (up(panel->overlay) || up(panel->tutorialOverlay)) {
        PressButton(p, tick ? panel->tickBtn : panel->crossBtn);
        return;
    }
    eng::Camera* cam = panel->cam.Get();
    if (!panel->canAnswer || !cam) return;
    std::vector<eng::Vector2> pupils;
    for (const auto& ref : test->students) {
        game::InteractableStudent* s = ref.Get();
        eng::Collider* body = s ? s->gameObject().GetComponentInChildren<eng::Collider>() : nullptr;
        if (!body) continue;
        // A pupil half behind another is hit at its head or its side, not always at its middle.
        const eng::Bounds b = body->bounds();
        for (eng::Vector3 offset : {eng::Vector3{0.f}, eng::Vector3{0.f, 0.6f, 0.f},
                                    eng::Vector3{0.5f, 0.3f, 0.f}, eng::Vector3{-0.5f, 0.3f, 0.f}}) {
            const eng::Vector3 at = cam->WorldToScreenPoint(b.center + offset * b.extents);
            if (at.z > 0.f) pupils.push_back({at.x, at.y});
        }
    }
    // Only some pupils may answer: try each in turn.
    if (!pupils.empty()) p.input.Tap(pupils[static_cast<size_t>(p.round) % pupils.size()]);
}

// The phone's shop: each grocery on the screen into the basket, then the order.
void MobilePhone(Play& p) {
    if (!PressFirst(p, {"Phone/Screen/CompleteBtn"})) PressFirstChild(p, "Phone/Screen", "Item_");
}

// The tree's apples into the bucket; the panel closes once the bucket is full.
void FruitsPlucking(Play& p) {
    if (!PressFirst(p, {"CloseBtn"})) TapVisible<game::PluckableFruit>(p);
}

// The exam: the view goes to the pupil on the left, the middle, the right and back, resting on each
// long enough to catch a cheat.
void CheatCatch(Play& p) {
    constexpr float kTurns[] = {-284.f, 284.f, 284.f, -284.f};
    p.input.TouchLook({kTurns[p.round % 4], 0.f}, 0.5f);
    p.wait = 20.f;
}

// The hall checkpoint: search the pupil, hold the gaze on them until the pat-down finds what they
// carry, then judge it by what was found.
void HallMonitor(Play& p) {
    eng::SceneObject* root = p.world.Find(p.panel);
    auto* panel = root ? root->GetComponent<game::UI_HallMonitor>() : nullptr;
    auto* hall = p.world.FindObjectOfType<game::InteractableHallMonitor>();
    if (!panel || !hall) return;
    if (PressButton(p, hall->isStudentGuilty ? panel->arrestBtn : panel->approveBtn)) return;
    if (PressButton(p, panel->searchBtn)) {
        p.wait = 4.f;
        return;
    }
    p.input.TouchLook({0.f, 0.f}, 3.5f);
    p.wait = 1.f;
}

constexpr ActivityAdapter kAdapters[] = {
    {"UI_BuildMode", BuildMode},
    {"UI_SelfieMode", SelfieMode},
    {"UI_EraseBoard", EraseBoard},
    {"UI_Test_QNA", ClassTest},
    {"UI_MobilePhone", MobilePhone},
    {"UI_FruitsPlucking", FruitsPlucking},
    {"UI_CheatCatch", CheatCatch},
    {"UI_HallMonitor", HallMonitor},
    {"Onboarding/CompletePanel", OnboardingComplete},
    {"Onboarding/MovementHint", MovementHint},
    {"Onboarding/TutorialUI/PromptContainer", OnboardingPrompts},
};

}  // namespace

std::span<const ActivityAdapter> FirstDaysActivityAdapters() {
    return kAdapters;
}

}  // namespace app
