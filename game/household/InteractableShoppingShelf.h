#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The shelf the delivered groceries and the picked fruits are unpacked onto: the box or the bucket is
/// opened in the hand and its contents jump onto the slots one after another.
class InteractableShoppingShelf : public HouseholdInteractable {
public:
    /// The slots, filled in list order.
    std::vector<eng::Ref<eng::Transform>> points;

    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kFirstJump = 0.4f;
    static constexpr float kJumpGap = 0.1f;
    static constexpr float kJumpSeconds = 0.3f;
    static constexpr float kJumpPower = 0.1f;
    /// Real time until the emptied container and its contents go home.
    static constexpr float kResetSeconds = 60.f;

    void InteractionAction(IPickable* pickable) override;
    void GroceryPlacement(IPickable& pickable);
    void FruitsPlacements(IPickable& pickable);

    static void Reflect(eng::FieldTable<InteractableShoppingShelf>& f);

private:
    /// Jumps each of `contents` onto the next slot; returns how many found one.
    int PlaceOnSlots(const std::vector<eng::Transform*>& contents);
    /// The end of an unpacking: after the last jump has started, the container leaves the hand.
    void FinishUnpacking(IPickable& container, int placed, bool closeBox);

    eng::TweenHandle _resetCallback;
};

}  // namespace game
