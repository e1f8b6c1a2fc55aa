/*
 * Gives the walkthrough's input to whichever known activity panel is open. PlayActivity goes
 * through the adapter groups in order, takes the first adapter whose panel it finds and runs only
 * that one, so an earlier group wins when two panels are open. The adapter acts through a Play
 * built for that single call; what must outlast the call, the panel name, round and wait, lives in
 * the caller's ActivityProgress. The press and screen helpers are shared by the adapters.
 */
#include "app/setup/WalkthroughActivities.h"

#include <string_view>

#include "app/setup/WalkthroughPlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerSimulator.h"

namespace app {

namespace {

const char* const kSafeAreas[] = {"ScreenSpaceCanvas/SafeArea", "OverlayCanvas/SafeArea"};

// Every group of adapters, tried in this order.
std::span<const ActivityAdapter> (*const kAdapterGroups[])() = {
    FirstDaysActivityAdapters, PetActivityAdapters,  SchoolDutyActivityAdapters, LibraryActivityAdapters,
    RewardActivityAdapters,    CareActivityAdapters, ClassroomActivityAdapters,  PowerupActivityAdapters,
};

}  // namespace

// An object without a Button component is still pressed; only a Button that is present and not
// interactable holds the press back.
bool PressIfReady(Play& p, const std::string& path) {
    eng::SceneObject* o = p.world.Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    if (auto* b = o->GetComponent<eng::Button>(); b && !b->IsInteractable()) return false;
    return p.input.Press(path);
}

// The list is an order of preference: the first ready button is pressed and the rest are left
// alone.
bool PressFirst(Play& p, std::initializer_list<const char*> buttons) {
    for (const char* b : buttons)
        if (PressIfReady(p, p.panel + "/" + b)) return true;
    return false;
}

bool PressFirstChild(Play& p, const char* parent, const char* prefix) {
    eng::SceneObject* root = p.world.Find(p.panel + "/" + parent);
    if (!root) return false;
    for (eng::Transform* child : root->transform().children())
        if (child->gameObject().name.rfind(prefix, 0) == 0 && PressIfReady(p, child->Path())) return true;
    return false;
}

bool PressButton(Play& p, const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.Get();
    return b && PressIfReady(p, b->transform().Path());
}

// Takes fractions of the screen, so a drag keeps its proportions at any resolution: (0, 0.25) on a
// 1080-pixel-high screen is 270 pixels up.
eng::Vector2 ScreenPoint(float x, float y) {
    return {x * static_cast<float>(eng::Screen::width()), y * static_cast<float>(eng::Screen::height())};
}

// Rejects depths of zero or less because a point behind the camera can still project inside the
// screen bounds. `at` is written only on success.
bool OnScreen(const eng::Camera& cam, const eng::Vector3& world, eng::Vector2& at) {
    const eng::Vector3 s = cam.WorldToScreenPoint(world);
    if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x > static_cast<float>(eng::Screen::width()) ||
        s.y > static_cast<float>(eng::Screen::height()))
        return false;
    at = {s.x, s.y};
    return true;
}

namespace {

// The adapter's panel where it is open: under a safe area, or, for an activity that shows its own
// canvas in the level rather than a panel (the prize wheel), that canvas by its name.
eng::SceneObject* OpenPanel(eng::World& world, const ActivityAdapter& a) {
    for (const char* area : kSafeAreas)
        if (eng::SceneObject* panel = world.Find(std::string(area) + "/" + a.panel);
            panel && panel->activeInHierarchy())
            return panel;
    if (std::string_view(a.panel).starts_with("UI_") ||
        std::string_view(a.panel).find('/') != std::string_view::npos)
        return nullptr;
    return world.Find(a.panel);
}

}  // namespace

std::string PlayActivity(eng::World& world, eng::PointerSimulator& input, ActivityProgress& progress) {
    for (auto group : kAdapterGroups)
        for (const ActivityAdapter& a : group()) {
            eng::SceneObject* panel = OpenPanel(world, a);
            if (!panel) continue;
            // A different panel restarts the count at round 0; the same one goes on, so its
            // adapter sees 0, 1, 2 on successive calls.
            if (progress.panel != a.panel) progress = {a.panel};
            Play p{world, input, panel->transform().Path(), progress.round++};
            a.play(p);
            // Copied after the play call, since the adapter sets its wait while it runs.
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
            // Checks direct children only, and by prefix, so a canvas that OpenPanel finds by its
            // bare name isn't listed.
            if (!o.activeInHierarchy() || o.name.rfind("UI_", 0) != 0) continue;
            names += (names.empty() ? "" : ", ") + o.name;
        }
    }
    return names;
}

}  // namespace app
