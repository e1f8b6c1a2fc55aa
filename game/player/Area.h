#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/framework/AreaName.h"

namespace eng {
class Renderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Interactable_SingleDoor;

/// One home area: the doors and blocking objects that keep it shut until its day, the camera of
/// its unlock show, and the renderers switched with it.
class Area : public eng::Behaviour {
public:
    // Groups of the area's objects in the scene; nothing reads them.
    eng::Ref<eng::Transform> interactables;
    eng::Ref<eng::Transform> pickups;
    eng::Ref<eng::Transform> idleInteractions;
    eng::Ref<eng::Transform> environment;
    AreaName areaName = AreaName::LivingRoom_1;
    /// Filled by registration.
    std::vector<eng::Ref<eng::Renderer>> meshRenderers;
    /// Areas that stay drawn while the player is in this one.
    std::vector<AreaName> adjacentAreas;
    bool isOn = true;
    /// Kept locked until the area unlocks.
    std::vector<eng::Ref<Interactable_SingleDoor>> doors;
    /// Stand in the way until the area unlocks.
    std::vector<eng::Ref<eng::SceneObject>> lockedItems;
    eng::Ref<eng::SceneObject> lockedTxt;
    /// The unlock show's camera; without it the area unlocks quietly.
    eng::Ref<eng::SceneObject> unlockCamera;
    /// The 1-based day from which the area is open.
    int unlockDay = 1;

    /// Opens the area: with the show when `animate` and it was never shown, otherwise at once.
    void Unlock(bool animate);
    void RegisterItem(AreaName area, const std::vector<eng::Renderer*>& renderers);
    void UnRegisterItem(AreaName area, const std::vector<eng::Renderer*>& renderers);
    void TurnOn();
    void TurnOff();
    bool IsShowPlaying() const { return _showPlaying; }

    static void Reflect(eng::FieldTable<Area>& f);

private:
    eng::Routine UnlockShow();
    void RemoveBlockers();
    bool _showPlaying = false;
};

}  // namespace game
