/*
 * Holds a baby on the drop point and switches colliders to suit: the stroller's own is off while
 * the baby is inside and on again once it is taken out. The baby comes in by hand-over or through
 * SetPosition, and both ways subscribe OnContainedBabyPickedUp, which ends the stay.
 */
#include "game/household/InteractableStroller.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/framework/EventManager.h"
#include "game/household/BabyHolding.h"

namespace game {

void InteractableStroller::InteractionAction(IPickable* baby) {
    HouseholdInteractable::InteractionAction(baby);
    if (!baby) return;
    for (ItemType item : requiredItems) {
        if (item != ItemType::Baby) continue;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::BabyGiggle, 1.f);
        BabyPlacementInteraction(*baby);
        BabyHolding::NotifyWhenTakenOut<InteractableStroller, &InteractableStroller::OnContainedBabyPickedUp>(
            baby->Transform(), *this);
    }
}

void InteractableStroller::BabyPlacementInteraction(IPickable& baby) {
    // Stored first, because widening the collider at the end works on the stored baby.
    _storedBaby = &baby.Transform().gameObject();
    BabyHolding::Seat(baby.Transform(), *this, babyDropPoint.Get(), babyScale);
    MakeAvailableForPickup(&baby);
    BabyHolding::SetHolderCollider(*this, false);
    IncreaseBabyCollider();
}

// Unlike a hand-over, this neither widens the capsule nor calls MakeAvailableForPickup. Taking the
// baby out still sets the narrow radius.
void InteractableStroller::SetPosition(eng::Transform& baby) {
    _storedBaby = &baby.gameObject();
    BabyHolding::Seat(baby, *this, babyDropPoint.Get(), babyScale);
    BabyHolding::SetHolderCollider(*this, false);
    BabyHolding::NotifyWhenTakenOut<InteractableStroller, &InteractableStroller::OnContainedBabyPickedUp>(
        baby, *this);
}

void InteractableStroller::OnContainedBabyPickedUp() {
    BabyHolding::SetHolderCollider(*this, true);
    // Has to run before the reference is cleared, or there would be no baby left to narrow.
    DecreaseBabyCollider();
    _storedBaby = nullptr;
}

void InteractableStroller::IncreaseBabyCollider() {
    SetBabyRadius(wideBabyRadius);
}

void InteractableStroller::DecreaseBabyCollider() {
    SetBabyRadius(narrowBabyRadius);
}

IPickable* InteractableStroller::StoredBaby() const {
    eng::SceneObject* o = _storedBaby.Get();
    return o ? o->GetComponent<IPickable>() : nullptr;
}

// Does nothing without a stored baby or without a capsule on it. With the default radii a
// hand-over sets 0.15 and taking out sets half that, 0.075.
void InteractableStroller::SetBabyRadius(float radius) {
    eng::SceneObject* baby = _storedBaby.Get();
    if (auto* capsule = baby ? baby->GetComponent<eng::CapsuleCollider>() : nullptr) capsule->radius = radius;
}

void InteractableStroller::Reflect(eng::FieldTable<InteractableStroller>& f) {
    f.Add("babyDropPoint", &InteractableStroller::babyDropPoint)
        .Add("babyScale", &InteractableStroller::babyScale, eng::Vector3{1.f})
        .Add("wideBabyRadius", &InteractableStroller::wideBabyRadius, 0.15f)
        .Add("narrowBabyRadius", &InteractableStroller::narrowBabyRadius, 0.075f);
}

}  // namespace game
