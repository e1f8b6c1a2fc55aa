/*
 * Runs a grocery delivery from arming to the drone's exit. SetActive(true) opens the trigger and
 * hangs the box under the drone; the player stepping in disarms the zone, stops movement and
 * starts the approach, OnArrived lets go of the box, and the exit's callback counts the delivery
 * and gives movement back. The zone has to be armed again for another delivery.
 */
#include "game/household/InteractableDeliveryZone.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/EventManager.h"
#include "game/household/DroneApproach.h"
#include "game/interaction/ItemType.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AudioClipField.h"

namespace game {

void InteractableDeliveryZone::Start() {
    BaseInteractable::Start();
    if (eng::Transform* d = drone.Get()) d->gameObject().SetActive(false);
    // SetActive may have armed the zone before Start runs; the test keeps Start from switching
    // that back off.
    if (!_armed) {
        if (eng::Collider* c = _collider.Get()) c->SetEnabled(false);
        if (eng::SceneObject* p = _particles.Get()) p->SetActive(false);
    }
}

void InteractableDeliveryZone::SetActive(bool state) {
    _armed = state;
    if (eng::Collider* c = _collider.Get()) c->SetEnabled(state);
    if (eng::SceneObject* p = _particles.Get()) p->SetActive(state);
    if (!state) return;
    eng::SceneObject* b = box.Get();
    eng::Transform* d = drone.Get();
    if (!b || !d) return;
    // Kinematic, so gravity and collisions do not pull the box away from its place under the
    // drone. OnArrived does not undo this, so the box hangs in the air after the drone lets go.
    if (auto* body = b->GetComponent<eng::Rigidbody>()) body->isKinematic = true;
    b->transform().SetParent(d, false);
    b->transform().SetLocalPosition(boxPos);
}

void InteractableDeliveryZone::OnTriggerEnter(eng::Collider& other) {
    if (!_armed) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    // Disarmed first, so a second step into the zone cannot call a second drone.
    SetActive(false);
    EventManager::InputEvents::DisableMovement.Raise();
    Deliver();
}

void InteractableDeliveryZone::Deliver() {
    eng::Transform* d = drone.Get();
    if (!d) {
        // With no drone the delivery completes at once; returning without this call would leave
        // the player unable to move.
        OnArrived();
        return;
    }
    eng::Ref<InteractableDeliveryZone> self(this);
    DroneApproach::Run(transform(), *d, deliveryPath, droneSound, {kFollowSeconds, kApproachSeconds}, [self] {
        if (InteractableDeliveryZone* zone = self.Get()) zone->OnArrived();
    });
}

void InteractableDeliveryZone::OnArrived() {
    eng::Transform* d = drone.Get();
    // Moved up to the drone's parent so that the box does not leave with the drone; a box already
    // parented elsewhere is left alone.
    if (eng::SceneObject* b = box.Get(); b && d && b->transform().parent() == d)
        b->transform().SetParent(d->parent(), true);
    eng::Ref<InteractableDeliveryZone> self(this);
    auto gone = [self] {
        InteractableDeliveryZone* zone = self.Get();
        if (!zone) return;
        EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
        EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, InteractionTarget::DeliveryZone);
        EventManager::InputEvents::EnableMovement.Raise();
    };
    if (!d) {
        gone();
        return;
    }
    DroneApproach::Depart(*d, exitPath, kExitDelay, kExitSeconds, gone);
}

void InteractableDeliveryZone::Reflect(eng::FieldTable<InteractableDeliveryZone>& f) {
    f.Add("drone", &InteractableDeliveryZone::drone)
        .Add("boxPos", &InteractableDeliveryZone::boxPos)
        .Add("box", &InteractableDeliveryZone::box)
        .Add("deliveryPath", &InteractableDeliveryZone::deliveryPath)
        .Add("exitPath", &InteractableDeliveryZone::exitPath)
        .Add("_collider", &InteractableDeliveryZone::_collider)
        .Add("_particles", &InteractableDeliveryZone::_particles)
        .Add("droneSound", &InteractableDeliveryZone::droneSound);
}

}  // namespace game
