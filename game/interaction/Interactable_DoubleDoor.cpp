/*
 * Passes one idle interaction on to every single door in its list, which does its own toggling.
 * Empty references are skipped and the item in hand plays no part.
 */
#include "game/interaction/Interactable_DoubleDoor.h"

#include "engine/core/Reflection.h"
#include "game/interaction/Interactable_SingleDoor.h"

namespace game {

void Interactable_DoubleDoor::IdleInteraction(IPickable* /*pickable*/) {
    for (auto& door : interactableDoors)
        if (Interactable_SingleDoor* d = door.Get()) d->ToggleDoor();
}

void Interactable_DoubleDoor::Reflect(eng::FieldTable<Interactable_DoubleDoor>& f) {
    f.Add("interactableDoors", &Interactable_DoubleDoor::interactableDoors)
        .Add("isOpen", &Interactable_DoubleDoor::isOpen, false);
}

}  // namespace game
