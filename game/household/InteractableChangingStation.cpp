/*
 * Lays the baby on the station when the player uses it, and opens the station for use again once
 * the baby is lifted off. Placing seats the baby, offers it for pickup and turns the station's
 * collider off; the notice registered with BabyHolding ends in OnContainedBabyPickedUp, which
 * turns the collider back on.
 */
#include "game/household/InteractableChangingStation.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/household/BabyHolding.h"

namespace game {

void InteractableChangingStation::InteractionAction(IPickable* baby) {
    HouseholdInteractable::InteractionAction(baby);
    if (!baby) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::BabyGiggle2, 1.f);
    // Placing depends on Baby being listed in requiredItems; the item passed in is not checked
    // here.
    for (ItemType item : requiredItems) {
        if (item != ItemType::Baby) continue;
        BabyPlacementInteraction(*baby);
        BabyHolding::NotifyWhenTakenOut<InteractableChangingStation,
                                        &InteractableChangingStation::OnContainedBabyPickedUp>(
            baby->Transform(), *this);
    }
}

void InteractableChangingStation::BabyPlacementInteraction(IPickable& baby) {
    BabyHolding::Seat(baby.Transform(), *this, babyDropPoint.Get(), babyScale);
    MakeAvailableForPickup(&baby);
    BabyHolding::SetHolderCollider(*this, false);
}

void InteractableChangingStation::OnContainedBabyPickedUp() {
    BabyHolding::SetHolderCollider(*this, true);
}

void InteractableChangingStation::Reflect(eng::FieldTable<InteractableChangingStation>& f) {
    f.Add("babyDropPoint", &InteractableChangingStation::babyDropPoint)
        .Add("babyScale", &InteractableChangingStation::babyScale, eng::Vector3{1.f});
}

}  // namespace game
