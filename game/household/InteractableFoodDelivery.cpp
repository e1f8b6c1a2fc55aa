/*
 * Drives a meal delivery in two stages, both started by the player walking into a trigger. Arm
 * picks the meal and opens the pick-up spot; the first entry sends the drone, and its arrival
 * reports the step and moves the marker. Taking the tray opens the lunch zone and dropping it
 * closes the zone, so the second entry normally finds the tray in hand and starts the cutscene.
 * interactionStep decides which stage an entry belongs to, and foodTray and finishScene carry
 * Arm's choice through to the end.
 */
#include "game/household/InteractableFoodDelivery.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/household/DroneApproach.h"
#include "game/household/TaskHooks.h"
#include "game/interaction/GenericProps.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AudioClipField.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"

namespace game {

void InteractableFoodDelivery::Start() {
    BaseInteractable::Start();
    // Adds a second registration, so the object can also be found under the target that the meal
    // reports when it is eaten.
    EventManager::Interactions::InteractableRegister.Raise(lunchInteraction, this);
    if (eng::Transform* d = drone.Get()) d->gameObject().SetActive(false);
    if (eng::Collider* c = _pickupCollider.Get()) c->SetEnabled(false);
    if (eng::SceneObject* z = _pickupZone.Get()) z->SetActive(false);
    DisableLunchZone();
}

bool InteractableFoodDelivery::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepTargets(task, interactableType);
}

void InteractableFoodDelivery::Arm(const Task& task) {
    const auto& steps = task.taskData;
    if (steps.size() < 2 || !steps[1]) {
        eng::Log::Warning("{}: the food delivery's task has no second step to name the meal; the pizza comes",
                          transform().Path());
    }
    // Tests the size before reading steps[1]. Any item other than the burger tray, or no second
    // step at all, gives the pizza.
    const bool burger = steps.size() >= 2 && steps[1] && steps[1]->interactionItem == ItemType::BurgerTray;
    MoveMarkerAbove(_pickupZone.Get());
    interactionStep = 0;
    finishScene = burger ? game::CutScene::EatBurger : game::CutScene::EatPizza;
    foodTray = burger ? burgerTray : pizzaBox;
    // Has to come after foodTray is chosen, because SetActive loads that tray onto the carrier.
    SetActive(true);
}

void InteractableFoodDelivery::MoveMarkerAbove(eng::SceneObject* spot) {
    eng::WaypointIndicator* marker = waypointIndicator.Get();
    if (!marker || !spot) return;
    marker->transform().SetPosition(spot->transform().position() + eng::Vector3{0.f, kMarkerHeight, 0.f});
}

void InteractableFoodDelivery::SetActive(bool state) {
    if (eng::Collider* c = _pickupCollider.Get()) c->SetEnabled(state);
    if (eng::SceneObject* z = _pickupZone.Get()) z->SetActive(state);
    // Switching off only closes the pick-up spot; the tray and its callbacks stay as they are,
    // ready for the flight.
    if (!state) return;
    PickableFoodTray* tray = foodTray.Get();
    eng::Transform* carrier = foodTrayCarrier.Get();
    if (!tray || !carrier) return;
    tray->gameObject().SetActive(true);
    // A kinematic body is not moved by gravity or collisions, so the tray keeps its place on the
    // carrier.
    if (auto* body = tray->gameObject().GetComponent<eng::Rigidbody>()) body->isKinematic = true;
    eng::Transform& t = tray->transform();
    t.SetParent(carrier, false);
    t.SetLocalScale(eng::Vector3{1.f});
    t.SetLocalPosition(eng::Vector3{0.f});
    t.SetLocalEulerAngles(eng::Vector3{0.f});
    eng::Ref<InteractableFoodDelivery> self(this);
    tray->onPickUp = [self] {
        if (InteractableFoodDelivery* d = self.Get()) d->OnFoodTrayPickUp();
    };
    tray->onDrop = [self] {
        if (InteractableFoodDelivery* d = self.Get()) d->DisableLunchZone();
    };
}

void InteractableFoodDelivery::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    if (interactionStep == 0) {
        // Set before DeliverFood, which without a drone runs OnArrived within the same call. The
        // step stays 1 until Arm resets it, so later entries count as lunch.
        interactionStep = 1;
        DeliverFood();
    } else {
        HaveLunch();
    }
}

void InteractableFoodDelivery::DeliverFood() {
    SetActive(false);
    EventManager::InputEvents::DisableMovement.Raise();
    eng::Transform* d = drone.Get();
    // Without a drone the delivery arrives at once, which also gives back the movement disabled
    // just above.
    if (!d) {
        OnArrived();
        return;
    }
    eng::Ref<InteractableFoodDelivery> self(this);
    DroneApproach::Run(transform(), *d, deliveryPath, droneSound, {kFollowSeconds, kApproachSeconds}, [self] {
        if (InteractableFoodDelivery* delivery = self.Get()) delivery->OnArrived();
    });
}

void InteractableFoodDelivery::OnArrived() {
    // The delivery's own target: the grocery drone's report must not tick off this step, nor this one that.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    // Only the marker moves to the lunch spot here; the zone itself stays hidden until the tray is
    // picked up.
    MoveMarkerAbove(_lunchZone.Get());
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
    EventManager::InputEvents::EnableMovement.Raise();
}

void InteractableFoodDelivery::OnFoodTrayPickUp() {
    // A tray picked up again after a drop may find the drone already inactive; then no second
    // departure starts, but the lunch zone still opens.
    if (eng::Transform* d = drone.Get(); d && d->gameObject().activeSelf())
        DroneApproach::Depart(*d, exitPath, kExitDelay, kExitSeconds);
    EnableLunchZone();
}

void InteractableFoodDelivery::ShowLunchZone(bool on) {
    if (eng::Collider* c = _lunchCollider.Get()) c->SetEnabled(on);
    if (eng::SceneObject* z = _lunchZone.Get()) z->SetActive(on);
}

void InteractableFoodDelivery::HaveLunch() {
    PickableFoodTray* tray = foodTray.Get();
    if (tray) {
        // Cleared so that handling the tray after the meal cannot reopen the lunch zone.
        // SetActive(true) sets both again for the next delivery.
        tray->onPickUp = nullptr;
        tray->onDrop = nullptr;
    }
    DisableLunchZone();
    eng::Ref<InteractableFoodDelivery> self(this);
    // The callback keeps its own reference, since another Arm could point foodTray at a different
    // container before the cutscene ends.
    eng::Ref<PickableFoodTray> trayRef = foodTray;
    auto eaten = [self, trayRef] {
        InteractableFoodDelivery* d = self.Get();
        PickableFoodTray* t = trayRef.Get();
        if (t) t->gameObject().SetActive(false);
        if (d) EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, d->lunchInteraction);
        // Raised even if the delivery or the tray is gone, so the hand is emptied in each case.
        EventManager::Interactions::EmptyHand.Raise();
        if (d && t) d->ResetObject(*t);
    };
    if (!EventManager::CutScene::StartCutScene.HasHandlers()) {
        // Without a cutscene player the meal still has to count, or its task never ends.
        eng::Log::Warning("{}: no cutscene player for {}; the meal ends at once", transform().Path(),
                          NameOf(finishScene));
        eaten();
        return;
    }
    EventManager::CutScene::StartCutScene.Raise(finishScene, eaten);
}

void InteractableFoodDelivery::ResetObject(PickableFoodTray& container) {
    container.gameObject().SetActive(false);
    // Detached with its world pose kept, so the hidden container no longer hangs on whatever held
    // it while it waits 15 s for its own reset.
    container.transform().SetParent(nullptr, true);
    eng::Ref<PickableFoodTray> ref(&container);
    eng::Tween::DelayedCall(kContainerReturnSeconds, [ref] {
        if (PickableFoodTray* t = ref.Get()) t->ResetObject();
    });
}

// foodTray, interactionStep and finishScene are not listed because Arm sets them for each task.
void InteractableFoodDelivery::Reflect(eng::FieldTable<InteractableFoodDelivery>& f) {
    f.Add("drone", &InteractableFoodDelivery::drone)
        .Add("foodTrayCarrier", &InteractableFoodDelivery::foodTrayCarrier)
        .Add("burgerTray", &InteractableFoodDelivery::burgerTray)
        .Add("pizzaBox", &InteractableFoodDelivery::pizzaBox)
        .Add("deliveryPath", &InteractableFoodDelivery::deliveryPath)
        .Add("exitPath", &InteractableFoodDelivery::exitPath)
        .Add("_pickupCollider", &InteractableFoodDelivery::_pickupCollider)
        .Add("_pickupZone", &InteractableFoodDelivery::_pickupZone)
        .Add("droneSound", &InteractableFoodDelivery::droneSound)
        .Add("lunchInteraction", &InteractableFoodDelivery::lunchInteraction, InteractionTarget::None)
        .Add("_lunchCollider", &InteractableFoodDelivery::_lunchCollider)
        .Add("_lunchZone", &InteractableFoodDelivery::_lunchZone);
}

// The delivery is not told which spot was entered; it relies on interactionStep and on which
// colliders are enabled. Without an owner the entry is ignored.
void FoodDeliveryTrigger::OnTriggerEnter(eng::Collider& other) {
    if (InteractableFoodDelivery* d = owner.Get()) d->OnTriggerEnter(other);
}

void FoodDeliveryTrigger::Reflect(eng::FieldTable<FoodDeliveryTrigger>& f) {
    f.Add("owner", &FoodDeliveryTrigger::owner);
}

}  // namespace game
