#include "app/setup/WalkthroughActivities.h"

#include <initializer_list>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSimulator.h"
#include "game/household/FruitBasket.h"
#include "game/progression/InteractableStudent.h"
#include "game/school/InteractableHallMonitor.h"
#include "game/school/InteractableQNATest.h"
#include "game/school/UI_HallMonitor.h"
#include "game/school/UI_Test_QNA.h"

namespace app {

namespace {

const char* const kSafeAreas[] = {"ScreenSpaceCanvas/SafeArea", "OverlayCanvas/SafeArea"};

struct Play {
    eng::World& world;
    eng::PointerSimulator& input;
    std::string panel;
    int round;
    /// Set by an adapter whose activity needs time after an input (a pupil watched until caught).
    float wait = 0.f;
};

bool PressIfReady(Play& p, const std::string& path) {
    eng::SceneObject* o = p.world.Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    if (auto* b = o->GetComponent<eng::Button>(); b && !b->IsInteractable()) return false;
    return p.input.Press(path);
}

// Presses the first ready one of the panel's buttons, in the order a player meets them.
bool PressFirst(Play& p, std::initializer_list<const char*> buttons) {
    for (const char* b : buttons)
        if (PressIfReady(p, p.panel + "/" + b)) return true;
    return false;
}

// Presses the first ready child of `parent` whose name starts with `prefix` (one of a panel's goods).
bool PressFirstChild(Play& p, const char* parent, const char* prefix) {
    eng::SceneObject* root = p.world.Find(p.panel + "/" + parent);
    if (!root) return false;
    for (eng::Transform* child : root->transform().children())
        if (child->gameObject().name.rfind(prefix, 0) == 0 && PressIfReady(p, child->Path())) return true;
    return false;
}

eng::Vector2 ScreenPoint(float x, float y) {
    return {x * static_cast<float>(eng::Screen::width()), y * static_cast<float>(eng::Screen::height())};
}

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

bool PressButton(Play& p, const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.Get();
    return b && PressIfReady(p, b->transform().Path());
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

// Taps the objects of a kind that the view shows, one in turn (the apples on the tree).
template <class T>
void TapVisible(Play& p) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    std::vector<eng::Vector2> points;
    for (T* o : p.world.FindObjectsOfType<T>()) {
        const eng::Vector3 at = cam->WorldToScreenPoint(o->transform().position());
        if (at.z > 0.f && at.x >= 0.f && at.y >= 0.f && at.x <= static_cast<float>(eng::Screen::width()) &&
            at.y <= static_cast<float>(eng::Screen::height()))
            points.push_back({at.x, at.y});
    }
    if (!points.empty()) p.input.Tap(points[static_cast<size_t>(p.round) % points.size()]);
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

/// An activity panel and how its player plays it, one input at a time.
struct ActivityAdapter {
    const char* panel;
    void (*play)(Play&);
};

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

std::string PlayActivity(eng::World& world, eng::PointerSimulator& input, ActivityProgress& progress) {
    for (const ActivityAdapter& a : kAdapters)
        for (const char* area : kSafeAreas) {
            const std::string path = std::string(area) + "/" + a.panel;
            eng::SceneObject* panel = world.Find(path);
            if (!panel || !panel->activeInHierarchy()) continue;
            if (progress.panel != a.panel) progress = {a.panel};
            Play p{world, input, path, progress.round++};
            a.play(p);
            progress.wait = p.wait;
            return a.panel;
        }
    return {};
}

std::string OpenPanels(eng::World& world) {
    std::string names;
    for (const char* area : kSafeAreas) {
        eng::SceneObject* root = world.Find(area);
        if (!root) continue;
        for (eng::Transform* child : root->transform().children()) {
            const eng::SceneObject& o = child->gameObject();
            if (!o.activeInHierarchy() || o.name.rfind("UI_", 0) != 0) continue;
            names += (names.empty() ? "" : ", ") + o.name;
        }
    }
    return names;
}

}  // namespace app
