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

/// The sink: the player steps up and rinses the held item under the tap without letting go of it; an
/// empty hand just turns the water on.
class InteractableSink : public HouseholdAppliance {
public:
    /// Where the player stands while washing.
    eng::Ref<eng::Transform> interactPos;
    /// What the camera looks at while the player steps in.
    eng::Ref<eng::Transform> targetLookAt;
    /// Where the hand reaches.
    eng::Ref<eng::Transform> handTarget;
    eng::Ref<eng::ParticleSystem> waterParticle;

    static constexpr float kStepInSeconds = 0.7f;
    static constexpr float kReachSeconds = 0.5f;
    static constexpr float kWithdrawAt = 2.2f;
    static constexpr float kWashedAt = 2.7f;
    static constexpr float kDoneAt = 3.f;

    void IdleInteraction(IPickable* pickable) override;
    void InteractionAction(IPickable* pickable) override;
    void ActionCompleted(IPickable* pickable);
    /// Left for scene wiring: the water on (with its sound) or off.
    void ToggleParticle();

    static void Reflect(eng::FieldTable<InteractableSink>& f);

protected:
    bool ReferencesSet() override;

private:
    /// Blends the arm toward the hand target over the reach time.
    void Reach(float toWeight);
};

}  // namespace game
