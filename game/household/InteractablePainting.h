#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class ParticleSystem;
class Renderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The canvas: blank once a painting task starts, and the picture appears under the brush.
class InteractablePainting : public HouseholdInteractable {
public:
    eng::Ref<eng::ParticleSystem> paintParticle;
    eng::Ref<eng::ParticleSystem> clearParticle;
    eng::Ref<eng::Transform> targetLookAt;
    eng::Ref<eng::Renderer> painting;

    static constexpr float kBlankSeconds = 0.05f;
    static constexpr float kPaintSeconds = 2.f;
    static constexpr float kReturnSeconds = 15.f;

    InteractablePainting() { hooksTasks = true; }

    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractablePainting>& f);

protected:
    bool ConcernsTask(const Task& task) override;
    void Arm(const Task& task) override;
};

}  // namespace game
