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

/// The changing station: the baby is laid on it from the hand and can be taken off at once.
class InteractableChangingStation : public HouseholdInteractable {
public:
    eng::Ref<eng::Transform> babyDropPoint;
    eng::Vector3 babyScale{1.f};

    void InteractionAction(IPickable* baby) override;
    void BabyPlacementInteraction(IPickable& baby);
    void OnContainedBabyPickedUp();

    static void Reflect(eng::FieldTable<InteractableChangingStation>& f);
};

}  // namespace game
