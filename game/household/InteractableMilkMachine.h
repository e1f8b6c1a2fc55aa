#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/HouseholdAppliance.h"
#include "game/interaction/ItemType.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The milk machine: the player steps up and works it with the held mug still in the hand; the mug comes
/// away filled. It reports no use: the mug's new kind (and the pick-up its change raises) is the news.
class InteractableMilkMachine : public HouseholdAppliance {
public:
    /// Where the player stands.
    eng::Ref<eng::Transform> targetTransform;
    /// What the view turns toward while the player steps in.
    eng::Ref<eng::Transform> targetLookAt;
    /// Where the hand reaches (position and rotation).
    eng::Ref<eng::Transform> handTarget;
    eng::Ref<eng::ParticleSystem> waterParticle;
    /// What the held mug becomes.
    game::ItemType newItemType = game::ItemType::None;

    static constexpr float kStepInSeconds = 0.7f;
    static constexpr float kReachSeconds = 0.5f;
    static constexpr float kWithdrawAt = 2.2f;
    static constexpr float kStepBackAt = 2.7f;
    static constexpr float kDoneAt = 3.f;

    void IdleInteraction(IPickable* pickable) override;
    void InteractionAction(IPickable* pickable) override;
    void ActionCompleted(IPickable* pickable);
    void ToggleParticle();

    static void Reflect(eng::FieldTable<InteractableMilkMachine>& f);

protected:
    bool ReferencesSet() override;
    bool FitsSequence(IPickable& pickable) override;
};

}  // namespace game
