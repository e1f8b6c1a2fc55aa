#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"
#include "game/interaction/InteractionContracts.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The cot: the baby is laid in from the hand and can be taken out at once; a day can start with the baby in
/// it.
class InteractableCrib : public HouseholdInteractable, public IPositioner {
public:
    eng::Ref<eng::Transform> babyDropPoint;
    eng::Vector3 babyScale{1.f};

    void InteractionAction(IPickable* baby) override;
    void BabyPlacementInteraction(IPickable& baby);
    /// Lays the baby in at the day start, leaving its collider as it was.
    void SetPosition(eng::Transform& baby) override;
    void OnContainedBabyPickedUp();

    static void Reflect(eng::FieldTable<InteractableCrib>& f);
};

}  // namespace game
