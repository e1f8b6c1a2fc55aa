#include "game/household/InteractableSelfieZone.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/TaskHooks.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/DayData.h"

namespace game {

void InteractableSelfieZone::Start() {
    BaseInteractable::Start();
    if (!_collider)
        eng::Log::Error("InteractableSelfieZone on {}: _collider is not set; the zone never arms",
                        gameObject().name);
    Show(false);
}

void InteractableSelfieZone::OnEnable() {
    HouseholdInteractable::OnEnable();
    EventManager::Day::OnDayStart.Attach(this, &InteractableSelfieZone::OnDayStart);
}

void InteractableSelfieZone::OnDisable() {
    EventManager::Day::OnDayStart.Detach(this, &InteractableSelfieZone::OnDayStart);
    HouseholdInteractable::OnDisable();
}

void InteractableSelfieZone::Show(bool on) {
    _armed = on && _collider;
    if (eng::Collider* c = _collider.Get()) c->SetEnabled(_armed);
    if (eng::SceneObject* p = _particles.Get()) p->SetActive(_armed);
}

// Any selfie task arms the zone, whatever key the zone object itself carries.
bool InteractableSelfieZone::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepTargets(task, InteractionTarget::SelfieZone);
}

void InteractableSelfieZone::Arm(const Task& /*task*/) {
    Show(true);
}

void InteractableSelfieZone::Disarm() {
    _holdsPlayer = false;
    EventManager::InputEvents::EnableMovement.Raise();
    Show(false);
}

void InteractableSelfieZone::OnTriggerEnter(eng::Collider& other) {
    if (!_armed) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Show(false);
    PlacePlayer(other.gameObject().transform());
}

void InteractableSelfieZone::PlacePlayer(eng::Transform& body) {
    // The body sits at the scene root, so its local z is a world z.
    const eng::Vector3 zone = transform().position();
    eng::DOMoveX(body, zone.x, kMoveSeconds);
    eng::DOLocalMoveZ(body, zone.z, kMoveSeconds);
    eng::Ref<InteractableSelfieZone> self(this);
    eng::DOLocalRotate(body, {0.f, 180.f, 0.f}, kTurnSeconds).OnComplete([self] {
        InteractableSelfieZone* zoneObject = self.Get();
        if (!zoneObject) return;
        EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
        EventManager::Interactions::ItemUseEvent.Raise(ItemType::PositionForSelfie,
                                                       zoneObject->interactableType);
        zoneObject->_holdsPlayer = true;
        EventManager::InputEvents::DisableMovement.Raise();
        EventManager::TutorialOnboarding::StartSelfieTutorial.Raise();
    });
}

// A selfie task that never completed (the day ended first) must not keep the player here all of the
// next day.
void InteractableSelfieZone::OnDayStart(std::shared_ptr<DayData> /*day*/) {
    Show(false);
    if (!_holdsPlayer) return;
    _holdsPlayer = false;
    EventManager::InputEvents::EnableMovement.Raise();
}

void InteractableSelfieZone::Reflect(eng::FieldTable<InteractableSelfieZone>& f) {
    f.Add("_collider", &InteractableSelfieZone::_collider)
        .Add("_particles", &InteractableSelfieZone::_particles);
}

}  // namespace game
