/*
 * Guides the player to the swing during its task and hands them over once they sit down. Arm shows
 * the zone, walking in holds the player and turns them to the swing, and OnUseSwing ends that hold
 * and schedules a later hint about leaving. Disarm can come at any of these stages, and taskActive
 * tells the delayed hint whether the task still runs.
 */
#include "game/household/InteractableSwingZone.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/TaskHooks.h"
#include "game/player/PlayerLook.h"

namespace game {

bool InteractableSwingZone::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepTargets(task, interactableType);
}

void InteractableSwingZone::Arm(const Task& /*task*/) {
    Show(true);
    taskActive = true;
}

// Gives movement back as well as hiding the zone, since the task may end while the player is being
// held here.
void InteractableSwingZone::Disarm() {
    Show(false);
    taskActive = false;
    ForgetHold();
    EventManager::InputEvents::EnableMovement.Raise();
    EventManager::TutorialOnboarding::HidePointer.Raise();
}

void InteractableSwingZone::OnTriggerEnter(eng::Collider& other) {
    if (!TakesPlayer(other)) return;
    Hold();
    EventManager::TutorialOnboarding::ShowInteractionTutorial.Raise();
    eng::Transform* swing = _swing.Get();
    if (!swing) return;
    // Aims 1 m below the swing's origin: with the swing at height 2.5 the view turns to 1.5.
    // Without a swing reference the player is still held and shown the tutorial, but is not
    // turned.
    PlayerLook::LookAtTarget(swing->position() - eng::Vector3{0.f, 1.f, 0.f}, kTurnSeconds,
                             [] { EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success); });
}

// Leaves taskActive set, because the hint 5 s later depends on it.
void InteractableSwingZone::OnUseSwing() {
    Show(false);
    // From here the swing holds the player, and its leave lets them go.
    ForgetHold();
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::PositionForSwing, interactableType);
    EventManager::TutorialOnboarding::HidePointer.Raise();
    eng::Ref<InteractableSwingZone> self(this);
    eng::Tween::DelayedCall(kLeaveTutorialSeconds, [self] {
        // The zone may be gone when the delay ends, so it is looked up again through the
        // reference.
        if (InteractableSwingZone* zone = self.Get()) zone->ShowLeaveTutorial();
    }).SetTarget(*this);
}

void InteractableSwingZone::ShowLeaveTutorial() {
    // If Disarm or a new day cleared the flag during the delay, no hint appears.
    if (taskActive) EventManager::TutorialOnboarding::ShowInteractionTutorial.Raise();
}

void InteractableSwingZone::Reflect(eng::FieldTable<InteractableSwingZone>& f) {
    f.Add("_swing", &InteractableSwingZone::_swing)
        .Add("taskActive", &InteractableSwingZone::taskActive, false);
}

}  // namespace game
