/*
 * Puts blocks into a toy box and later sends them back. InteractionAction starts the placement,
 * HolderPlacement carries it out, and its callback leads to ResetObject, which hands the prop to
 * PropReturn.
 */
#include "game/household/InteractableToyBox.h"

#include "engine/core/Reflection.h"
#include "game/household/HolderPlacement.h"
#include "game/household/PropReturn.h"
#include "game/interaction/ItemType.h"

namespace game {

void InteractableToyBox::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    // The list holds what the box accepts; without a Blocks entry the use does nothing.
    for (ItemType accepted : requiredItems)
        if (accepted == ItemType::Blocks) PlaceBlocks(*pickable);
}

void InteractableToyBox::PlaceBlocks(IPickable& pickable) {
    eng::Ref<InteractableToyBox> self(this);
    HolderPlacement{blockDropPos.Get(), blocksScale, kRotateSeconds}.Run(
        *this, pickable, [self](IPickable& item) {
            // The callback can run after the box is gone, in which case the blocks are not
            // scheduled for return.
            if (InteractableToyBox* holder = self.Get()) holder->ResetObject(item);
        });
}

void InteractableToyBox::ResetObject(IPickable& pickable) {
    PropReturn::LeaveAndReturn(pickable, kReturnSeconds);
}

void InteractableToyBox::Reflect(eng::FieldTable<InteractableToyBox>& f) {
    f.Add("blockDropPos", &InteractableToyBox::blockDropPos)
        .Add("blocksScale", &InteractableToyBox::blocksScale, eng::Vector3{1.f});
}

}  // namespace game
