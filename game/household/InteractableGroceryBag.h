#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/household/HouseholdAppliance.h"
#include "game/interaction/ItemType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The empty shopping bag: each grocery on its list jumps in and is gone; once every kind on the list
/// is in, the bag itself becomes a filled bag to carry on, and shows its waypoint.
class InteractableGroceryBag : public HouseholdAppliance {
public:
    /// Local scale of an item as it goes in.
    eng::Vector3 itemScale{1.f};
    /// The kinds put in since the bag's task came up, one entry per placement.
    std::vector<game::ItemType> containedItems;

    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kReturnSeconds = 15.f;

    void InteractionAction(IPickable* pickable) override;
    void PlaceItem(IPickable& pickable);
    /// Every kind on the list has gone in; order and repeats do not matter.
    bool IsFull() const;

    static void Reflect(eng::FieldTable<InteractableGroceryBag>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
    void Awake() override;

private:
    void Placed(IPickable* item);
};

}  // namespace game
