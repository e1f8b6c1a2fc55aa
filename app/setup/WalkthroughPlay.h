#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace eng {
class Button;
class PointerSimulator;
}  // namespace eng

namespace app {

/// One input to an open activity panel: what an adapter sees and may set.
struct Play {
    eng::World& world;
    eng::PointerSimulator& input;
    /// The open panel's full path ("ScreenSpaceCanvas/SafeArea/UI_HallMonitor").
    std::string panel;
    /// Inputs given to this panel before this one.
    int round;
    /// Set by an adapter whose activity needs time after an input (a pupil watched until caught).
    float wait = 0.f;
};

/// An activity panel (its name under a safe area, or the name of the canvas an activity without a panel
/// shows in the level) and how its player plays it, one input at a time.
struct ActivityAdapter {
    const char* panel;
    void (*play)(Play&);
};

/// Presses the button at `path` if it is active and interactable.
bool PressIfReady(Play& p, const std::string& path);
/// Presses the first ready one of the panel's buttons (paths under the panel), in the order given.
bool PressFirst(Play& p, std::initializer_list<const char*> buttons);
/// Presses the first ready child of the panel's `parent` whose name starts with `prefix`.
bool PressFirstChild(Play& p, const char* parent, const char* prefix);
/// Presses the button a panel holds a handle to; false when it is gone or not ready.
bool PressButton(Play& p, const eng::Ref<eng::Button>& button);
/// A point on the screen given as fractions of its width and height.
eng::Vector2 ScreenPoint(float x, float y);
/// Where `world` shows on the screen through `cam`; false when behind it or off the screen.
bool OnScreen(const eng::Camera& cam, const eng::Vector3& world, eng::Vector2& at);

/// Taps the objects of a kind that the main camera shows, one in turn (the apples on the tree).
template <class T>
void TapVisible(Play& p);

/// The open panel's component of type `T`; null when it has none.
template <class T>
T* PanelOf(Play& p) {
    eng::SceneObject* root = p.world.Find(p.panel);
    return root ? root->GetComponent<T>() : nullptr;
}

// Each group of adapters lives in its own file; PlayActivity tries them all.
std::span<const ActivityAdapter> FirstDaysActivityAdapters();
std::span<const ActivityAdapter> PetActivityAdapters();
std::span<const ActivityAdapter> SchoolDutyActivityAdapters();
std::span<const ActivityAdapter> LibraryActivityAdapters();
std::span<const ActivityAdapter> RewardActivityAdapters();
std::span<const ActivityAdapter> CareActivityAdapters();
std::span<const ActivityAdapter> ClassroomActivityAdapters();
std::span<const ActivityAdapter> PowerupActivityAdapters();

}  // namespace app

#include "engine/ui/PointerSimulator.h"

namespace app {

template <class T>
void TapVisible(Play& p) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    std::vector<eng::Vector2> points;
    for (T* o : p.world.FindObjectsOfType<T>()) {
        eng::Vector2 at;
        if (OnScreen(*cam, o->transform().position(), at)) points.push_back(at);
    }
    if (!points.empty()) p.input.Tap(points[static_cast<size_t>(p.round) % points.size()]);
}

}  // namespace app
