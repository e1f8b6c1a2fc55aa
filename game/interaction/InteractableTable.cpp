/*
 * Parents an accepted item to the place point before running the base interaction, then makes it
 * available for pick-up.
 */
#include "game/interaction/InteractableTable.h"

#include "engine/core/Reflection.h"

namespace game {

void InteractableTable::InteractionAction(IPickable* pickable) {
    if (pickable) {
        eng::Transform* place = placePoint.Get();
        eng::Transform& item = pickable->Transform();
        // Parenting comes first because the zero position and rotation below are relative to the
        // new parent.
        item.SetParent(place ? place : &transform(), false);
        item.SetLocalPosition(eng::Vector3{0.f});
        item.SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    }
    BaseInteractable::InteractionAction(pickable);
    MakeAvailableForPickup(pickable);
}

void InteractableTable::Reflect(eng::FieldTable<InteractableTable>& f) {
    f.Add("placePoint", &InteractableTable::placePoint);
}

}  // namespace game
