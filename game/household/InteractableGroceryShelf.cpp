/*
 * Sets a bag or a plate on the shelf in one go, without a tween, and starts a timer that sends it
 * home if nobody takes it. InteractionAction chooses by item type, both placements go through
 * PlaceAt, and the item is then given a pick-up callback. That callback stops the timer and
 * enables the shelf's collider.
 */
#include "game/household/InteractableGroceryShelf.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/household/PropReturn.h"
#include "game/interaction/ItemType.h"

namespace game {

void InteractableGroceryShelf::InteractionAction(IPickable* pickable) {
    // The base runs before the checks, so it also sees a null item and kinds the shelf does not
    // hold.
    BaseInteractable::InteractionAction(pickable);
    if (!pickable) return;
    switch (pickable->ItemType()) {
        case ItemType::FoodPlate:
            PlatePlacement(*pickable);
            break;
        case ItemType::ShoppingBag:
            GroceryPlacement(*pickable);
            break;
        default:
            return;
    }
    if (auto* containable = pickable->Transform().gameObject().GetComponent<IContainable>()) {
        // The callback stays with the item, so it holds a Ref and does nothing once the shelf is
        // gone.
        eng::Ref<InteractableGroceryShelf> self(this);
        containable->SetOnContainedPickUp([self] {
            if (InteractableGroceryShelf* shelf = self.Get()) shelf->OnContainedItemPickedUp();
        });
    }
}

void InteractableGroceryShelf::GroceryPlacement(IPickable& pickable) {
    PlaceAt(pickable, groceryDropPoint.Get(), groceryScale);
}

void InteractableGroceryShelf::PlatePlacement(IPickable& pickable) {
    PlaceAt(pickable, plateDropPoint.Get(), eng::Vector3{1.f});
}

void InteractableGroceryShelf::PlaceAt(IPickable& pickable, eng::Transform* point, eng::Vector3 scale) {
    eng::Transform& t = pickable.Transform();
    // The parent is set first because the three local values below are relative to it.
    t.SetParent(point ? point : &transform(), false);
    t.SetLocalPosition(eng::Vector3{0.f});
    t.SetLocalRotation(eng::Quaternion{1.f, 0.f, 0.f, 0.f});
    t.SetLocalScale(scale);
    MakeAvailableForPickup(&pickable);
    _resetCallback = PropReturn::LeaveAndReturn(pickable, kReturnSeconds);
}

void InteractableGroceryShelf::OnContainedItemPickedUp() {
    // Left running, the timer would pull the item away from the player up to 30 seconds after it
    // was placed.
    _resetCallback.Kill();
    _resetCallback = {};
    if (auto* c = gameObject().GetComponent<eng::Collider>()) c->SetEnabled(true);
}

void InteractableGroceryShelf::Reflect(eng::FieldTable<InteractableGroceryShelf>& f) {
    f.Add("groceryDropPoint", &InteractableGroceryShelf::groceryDropPoint)
        .Add("plateDropPoint", &InteractableGroceryShelf::plateDropPoint)
        .Add("groceryScale", &InteractableGroceryShelf::groceryScale, eng::Vector3{1.f});
}

}  // namespace game
