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

/// The kettle: the player steps up, sets the washed water feeder down and the kettle pours water into
/// it; the filled feeder comes back to the hand.
class InteractableKettle : public HouseholdAppliance {
public:
    /// Where the player stands while pouring.
    eng::Ref<eng::Transform> interactionPos;
    /// Where the feeder is set while it fills (position and angles).
    eng::Ref<eng::Transform> feederPos;
    /// Where the kettle moves and how it tilts to pour.
    eng::Ref<eng::Transform> waterPour;
    eng::Ref<eng::ParticleSystem> water;

    static constexpr float kLookAt = 0.25f;
    static constexpr float kPlaceAt = 1.25f;
    static constexpr float kPourAt = 1.5f;
    static constexpr float kPourSeconds = 2.5f;
    static constexpr float kBackAt = 4.f;
    static constexpr float kDoneAt = 4.25f;

    void InteractionAction(IPickable* pickable) override;
    void FillWater(IPickable& pickable);
    void CompleteAction(IPickable* pickable);

    static void Reflect(eng::FieldTable<InteractableKettle>& f);

protected:
    bool ReferencesSet() override;
    bool FitsSequence(IPickable& pickable) override;
};

}  // namespace game
