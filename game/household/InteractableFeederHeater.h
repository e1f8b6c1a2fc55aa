#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/HouseholdAppliance.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// The bottle warmer: the empty baby bottle sinks in, warms and comes back to the hand filled.
class InteractableFeederHeater : public HouseholdAppliance {
public:
    /// The bottle's parent while it warms; it sinks and rises with the bottle.
    eng::Ref<eng::Transform> feederDropPoint;
    eng::Vector3 feederScale{1.f};
    /// Shown while warming.
    eng::Ref<eng::SceneObject> effects;
    eng::Ref<eng::ParticleSystem> steam;

    static constexpr float kRiseAt = 3.f;
    static constexpr float kDoneAt = 4.f;

    void InteractionAction(IPickable* pickable) override;
    void BottlePlacement(IPickable& pickable);
    void OnContainedFeederPickUp();

    static void Reflect(eng::FieldTable<InteractableFeederHeater>& f);

protected:
    bool ReferencesSet() override;
};

}  // namespace game
