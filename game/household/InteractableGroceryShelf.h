#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The grocery shelf: a shopping bag or a plate is set on it at once and can be taken again; one
/// left there goes back to its authored place after a while.
class InteractableGroceryShelf : public HouseholdInteractable {
public:
    eng::Ref<eng::Transform> groceryDropPoint;
    eng::Ref<eng::Transform> plateDropPoint;
    eng::Vector3 groceryScale{1.f};

    static constexpr float kReturnSeconds = 30.f;

    void InteractionAction(IPickable* pickable) override;
    void GroceryPlacement(IPickable& pickable);
    void PlatePlacement(IPickable& pickable);
    /// The player took the item back: it stays with them.
    void OnContainedItemPickedUp();

    static void Reflect(eng::FieldTable<InteractableGroceryShelf>& f);

private:
    void PlaceAt(IPickable& pickable, eng::Transform* point, eng::Vector3 scale);

    eng::TweenHandle _resetCallback;
};

}  // namespace game
