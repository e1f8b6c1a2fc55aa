#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The smelly sofa: a spray of perfume takes the smell away.
class InteractableSofa : public HouseholdInteractable {
public:
    eng::Ref<eng::Transform> targetLookAt;
    eng::Ref<eng::ParticleSystem> smell;
    eng::Ref<eng::ParticleSystem> sparkle;

    static constexpr float kReturnSeconds = 15.f;

    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableSofa>& f);
};

}  // namespace game
