#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/PlayerZone.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The spot in front of the swing that the swing task leads to: armed by the task, walking in holds
/// the player facing the swing with the interaction tutorial until they sit on it.
class InteractableSwingZone : public PlayerZone {
public:
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kLeaveTutorialSeconds = 5.f;

    /// What the player is turned to face (aimed 1 m below it).
    eng::Ref<eng::Transform> _swing;
    bool taskActive = false;

    void OnTriggerEnter(eng::Collider& other) override;
    /// The player sat on the swing: the zone's step is done and the leave tutorial follows.
    void OnUseSwing();
    void ShowLeaveTutorial();

    static void Reflect(eng::FieldTable<InteractableSwingZone>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Disarm() override;
    void OnNewDay() override { taskActive = false; }
};

}  // namespace game
