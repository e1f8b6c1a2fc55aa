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

/// The dining table: wiped clean with a sponge, and the clean dishes are set back on it.
class InteractableDiningTable : public HouseholdInteractable {
public:
    eng::Ref<eng::ParticleSystem> cleanParticle;
    eng::Ref<eng::ParticleSystem> clearParticle;
    eng::Ref<eng::Transform> targetLookAt;
    eng::Ref<eng::Renderer> dirt;
    eng::Ref<eng::Transform> _cleanDishesPosition;

    static constexpr float kDirtFadeSeconds = 2.f;
    static constexpr float kDishesMoveSeconds = 1.f;
    /// Real time: the dishes stay on show this long, then go home.
    static constexpr float kDishesShowSeconds = 10.f;
    static constexpr float kReturnSeconds = 15.f;

    void InteractionAction(IPickable* pickable) override;

    static void Reflect(eng::FieldTable<InteractableDiningTable>& f);

private:
    void Wipe(IPickable& sponge);
    void PlaceCleanDishes(IPickable& dishes);
};

}  // namespace game
