/*
 * Sets a handed-over item on the rack through HolderPlacement, whose callback passes it to
 * ResetObject, and that leaves the timed return to PropReturn.
 */
#include "game/household/InteractableShoeRack.h"

#include "engine/core/Reflection.h"
#include "game/household/HolderPlacement.h"
#include "game/household/PropReturn.h"
#include "game/interaction/ItemType.h"

namespace game {

void InteractableShoeRack::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    for (ItemType accepted : requiredItems)
        if (accepted == ItemType::Shoes) PlaceShoe(*pickable);
}

void InteractableShoeRack::PlaceShoe(IPickable& pickable) {
    // The callback holds a Ref rather than `this`, so if the rack is gone when it runs, the item
    // is simply not reset from here.
    eng::Ref<InteractableShoeRack> self(this);
    HolderPlacement{itemPos.Get(), itemScale, kRotateSeconds}.Run(*this, pickable, [self](IPickable& item) {
        if (InteractableShoeRack* holder = self.Get()) holder->ResetObject(item);
    });
}

void InteractableShoeRack::ResetObject(IPickable& pickable) {
    PropReturn::LeaveAndReturn(pickable, kReturnSeconds);
}

void InteractableShoeRack::Reflect(eng::FieldTable<InteractableShoeRack>& f) {
    f.Add("itemPos", &InteractableShoeRack::itemPos)
        .Add("itemScale", &InteractableShoeRack::itemScale, eng::Vector3{1.f});
}

}  // namespace game
