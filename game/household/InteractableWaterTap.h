#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/HouseholdAppliance.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The garden tap: the held can hangs under the tap while it fills and is put back into the hand; an
/// empty hand just turns the water on.
class InteractableWaterTap : public HouseholdAppliance {
public:
    /// Where the can hangs under the tap.
    eng::Ref<eng::Transform> dropPos;
    eng::Ref<eng::ParticleSystem> waterParticle;

    static constexpr float kRunAt = 0.3f;
    static constexpr float kProcessSeconds = 2.f;
    static constexpr float kDoneAt = 2.3f;

    void IdleInteraction(IPickable* pickable) override;
    void InteractionAction(IPickable* pickable) override;
    /// Left for scene wiring: the water on (with its sound) or off.
    void ToggleParticle();

    static void Reflect(eng::FieldTable<InteractableWaterTap>& f);

protected:
    bool ReferencesSet() override;
};

}  // namespace game
