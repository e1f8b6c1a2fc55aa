#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Where the meal brought on a tray is eaten: walked into or used with the tray in hand, it plays the
/// eating scene and counts the meal once the scene is over. Each task that sends the player here adds
/// its item to what the spot accepts; each meal takes one off again.
class InteractableDining : public HouseholdInteractable {
public:
    /// The walk-in area; on only while the waypoint shows.
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> particles;

    /// Real time until the eaten tray is back at its place.
    static constexpr float kTrayReturnSeconds = 15.f;

    InteractableDining() { hooksTasks = true; }

    void InteractionAction(IPickable* pickable) override;
    void EnableWaypoint() override;
    void DisableWaypoint() override;
    void OnTriggerEnter(eng::Collider& other) override;
    /// The end of the meal: the use counts, the hand lets go and the tray is off the list.
    void EndInteraction(IPickable& tray);

    static void Reflect(eng::FieldTable<InteractableDining>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;

private:
    void FoodTrayInteraction(IPickable& tray);
    void Show(bool on);
};

}  // namespace game
