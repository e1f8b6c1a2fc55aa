#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;

/// The spot in front of the swing that the swing task leads to: armed by the task, walking in holds
/// the player facing the swing with the interaction tutorial until they sit on it.
class InteractableSwingZone : public HouseholdInteractable {
public:
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kLeaveTutorialSeconds = 5.f;

    /// What the player is turned to face (aimed 1 m below it).
    eng::Ref<eng::Transform> _swing;
    eng::Ref<eng::Collider> _collider;
    eng::Ref<eng::SceneObject> _particles;
    bool taskActive = false;

    InteractableSwingZone() { hooksTasks = true; }

    void InteractionAction(IPickable* /*pickable*/) override {}
    void OnTriggerEnter(eng::Collider& other) override;
    /// The player sat on the swing: the zone's step is done and the leave tutorial follows.
    void OnUseSwing();
    void ShowLeaveTutorial();
    bool armed() const { return _armed; }
    bool holdsPlayer() const { return _holdsPlayer; }

    static void Reflect(eng::FieldTable<InteractableSwingZone>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Disarm() override;

private:
    void Show(bool on);
    void OnDayStart(std::shared_ptr<DayData> day);

    bool _armed = false;
    bool _holdsPlayer = false;
};

}  // namespace game
