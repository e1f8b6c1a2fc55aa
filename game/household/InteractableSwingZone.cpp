#include "game/household/InteractableSwingZone.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/TaskHooks.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/PlayerLook.h"
#include "game/progression/DayData.h"

namespace game {

void InteractableSwingZone::Start() {
    BaseInteractable::Start();
    if (!_collider)
        eng::Log::Error("InteractableSwingZone on {}: _collider is not set; the zone never arms",
                        gameObject().name);
    Show(false);
}

void InteractableSwingZone::OnEnable() {
    HouseholdInteractable::OnEnable();
    EventManager::Day::OnDayStart.Attach(this, &InteractableSwingZone::OnDayStart);
}

void InteractableSwingZone::OnDisable() {
    EventManager::Day::OnDayStart.Detach(this, &InteractableSwingZone::OnDayStart);
    HouseholdInteractable::OnDisable();
}

void InteractableSwingZone::Show(bool on) {
    _armed = on && _collider;
    if (eng::Collider* c = _collider.Get()) c->SetEnabled(_armed);
    if (eng::SceneObject* p = _particles.Get()) p->SetActive(_armed);
}

bool InteractableSwingZone::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepTargets(task, interactableType);
}

void InteractableSwingZone::Arm(const Task& /*task*/) {
    Show(true);
    taskActive = true;
}

void InteractableSwingZone::Disarm() {
    Show(false);
    taskActive = false;
    _holdsPlayer = false;
    EventManager::InputEvents::EnableMovement.Raise();
    EventManager::TutorialOnboarding::HidePointer.Raise();
}

void InteractableSwingZone::OnTriggerEnter(eng::Collider& other) {
    if (!_armed) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Show(false);
    _holdsPlayer = true;
    EventManager::InputEvents::DisableMovement.Raise();
    EventManager::TutorialOnboarding::ShowInteractionTutorial.Raise();
    eng::Transform* swing = _swing.Get();
    if (!swing) return;
    PlayerLook::LookAtTarget(swing->position() - eng::Vector3{0.f, 1.f, 0.f}, kTurnSeconds,
                             [] { EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success); });
}

void InteractableSwingZone::OnUseSwing() {
    Show(false);
    // From here the swing holds the player, and its leave lets them go.
    _holdsPlayer = false;
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::PositionForSwing, interactableType);
    EventManager::TutorialOnboarding::HidePointer.Raise();
    eng::Ref<InteractableSwingZone> self(this);
    eng::Tween::DelayedCall(kLeaveTutorialSeconds, [self] {
        if (InteractableSwingZone* zone = self.Get()) zone->ShowLeaveTutorial();
    }).SetTarget(*this);
}

void InteractableSwingZone::ShowLeaveTutorial() {
    if (taskActive) EventManager::TutorialOnboarding::ShowInteractionTutorial.Raise();
}

// A task that never completed (the day ended first) must not keep the player standing here all of the
// next day.
void InteractableSwingZone::OnDayStart(std::shared_ptr<DayData> /*day*/) {
    taskActive = false;
    Show(false);
    if (!_holdsPlayer) return;
    _holdsPlayer = false;
    EventManager::InputEvents::EnableMovement.Raise();
}

void InteractableSwingZone::Reflect(eng::FieldTable<InteractableSwingZone>& f) {
    f.Add("_swing", &InteractableSwingZone::_swing)
        .Add("_collider", &InteractableSwingZone::_collider)
        .Add("_particles", &InteractableSwingZone::_particles)
        .Add("taskActive", &InteractableSwingZone::taskActive, false);
}

}  // namespace game
