#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/UIPanels.h"

namespace eng {
class Behaviour;
class Collider;
class ParticleSystem;
}  // namespace eng

namespace game {

/// Small pieces the drag-puzzle duties (brushes, jigsaw, paper stack) share around their frame.
namespace PuzzleDutyParts {

void Show(const eng::Ref<eng::SceneObject>& o, bool on);
void Play(const eng::Ref<eng::ParticleSystem>& p);
/// A delayed call in unscaled time, dropped when `owner` is gone.
void After(eng::Behaviour& owner, float seconds, std::function<void()> fn);
/// The collider belongs to the player's body.
bool IsPlayer(eng::Collider& other);
/// Opens `panel` on the screen canvas; null (and the stray object closed) when it lacks its component.
eng::SceneObject* OpenScreenPanel(UIPanels panel);
/// Closes a panel object that came back without the expected component.
void CloseStray(eng::SceneObject& opened);

template <class T>
T* OpenScreenPanelAs(UIPanels panel) {
    eng::SceneObject* opened = OpenScreenPanel(panel);
    if (!opened) return nullptr;
    if (T* component = opened->GetComponent<T>()) return component;
    CloseStray(*opened);
    return nullptr;
}

}  // namespace PuzzleDutyParts

}  // namespace game
