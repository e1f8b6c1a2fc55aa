/*
 * Seats the baby in the crib, either from the player's hand or directly through SetPosition, and
 * turns the crib's collider off while the baby lies there. Both ways register
 * OnContainedBabyPickedUp with BabyHolding, and that callback turns the collider on again.
 */
#include "game/household/InteractableCrib.h"

#include "engine/core/Reflection.h"
#include "game/household/BabyHolding.h"

namespace game {

void InteractableCrib::InteractionAction(IPickable* baby) {
    HouseholdInteractable::InteractionAction(baby);
    if (!baby) return;
    for (ItemType item : requiredItems) {
        if (item != ItemType::Baby) continue;
        BabyPlacementInteraction(*baby);
        BabyHolding::NotifyWhenTakenOut<InteractableCrib, &InteractableCrib::OnContainedBabyPickedUp>(
            baby->Transform(), *this);
    }
}

void InteractableCrib::BabyPlacementInteraction(IPickable& baby) {
    BabyHolding::Seat(baby.Transform(), *this, babyDropPoint.Get(), babyScale);
    MakeAvailableForPickup(&baby);
    BabyHolding::SetHolderCollider(*this, false);
}

// Shares the seating with BabyPlacementInteraction but skips the base interaction and
// MakeAvailableForPickup. The notice must still be registered here, or the collider would stay off
// once the baby is lifted out.
void InteractableCrib::SetPosition(eng::Transform& baby) {
    BabyHolding::Seat(baby, *this, babyDropPoint.Get(), babyScale);
    BabyHolding::SetHolderCollider(*this, false);
    BabyHolding::NotifyWhenTakenOut<InteractableCrib, &InteractableCrib::OnContainedBabyPickedUp>(baby,
                                                                                                  *this);
}

void InteractableCrib::OnContainedBabyPickedUp() {
    BabyHolding::SetHolderCollider(*this, true);
}

void InteractableCrib::Reflect(eng::FieldTable<InteractableCrib>& f) {
    f.Add("babyDropPoint", &InteractableCrib::babyDropPoint)
        .Add("babyScale", &InteractableCrib::babyScale, eng::Vector3{1.f});
}

}  // namespace game
