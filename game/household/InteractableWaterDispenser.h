#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The water dispenser: a filled bottle slides into its holder without stopping the player, and goes
/// back where it belongs a minute later.
class InteractableWaterDispenser : public HouseholdInteractable {
public:
    eng::Ref<eng::Transform> bottleDropPoint;
    eng::Vector3 bottleScale{1.f};

    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kReturnSeconds = 60.f;

    void InteractionAction(IPickable* pickable) override;
    void BottlePlacement(IPickable& pickable);

    static void Reflect(eng::FieldTable<InteractableWaterDispenser>& f);
};

}  // namespace game
