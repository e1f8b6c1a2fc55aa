#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/HouseholdAppliance.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

class GenericBasePickable;

/// A pan on the stove: sushi boils under its lid and is taken out cooked; an egg turns into the fried
/// egg that grows in the pan while the player walks on.
class InteractablePan : public HouseholdAppliance {
public:
    /// The lid; a pan without one only fries eggs.
    struct Lid {
        eng::Ref<eng::Transform> obj;
        eng::Vector3 openPos{0.f};
        eng::Vector3 closePos{0.f};

        static void Reflect(eng::FieldTable<Lid>& f);
    };

    Lid lid;
    /// The sushi's parent while it boils.
    eng::Ref<eng::Transform> foodDropPoint;
    eng::Vector3 foodScale{1.f};
    /// Played while cooking.
    eng::Ref<eng::ParticleSystem> steam;
    /// Shown in the pan instead of the raw egg.
    eng::Ref<GenericBasePickable> friedEgg;

    static constexpr float kLidSeconds = 0.6f;
    static constexpr float kBoilSeconds = 4.f;
    static constexpr float kCookedAt = kBoilSeconds + kLidSeconds;
    static constexpr float kFrySeconds = 3.f;
    static constexpr float kFriedEggScale = 0.04f;
    static constexpr float kEggReturnSeconds = 10.f;

    void InteractionAction(IPickable* pickable) override;
    void SushiBoil(IPickable& pickable);
    void OnSushiCooked(IPickable* food);
    void EggPlacement(IPickable& pickable);
    /// The cooked sushi was taken: the pan closes and stops steaming.
    void OnFoodPickUp();

    static void Reflect(eng::FieldTable<InteractablePan>& f);

protected:
    bool ReferencesSet() override;
    bool FitsSequence(IPickable& pickable) override;

private:
    void MoveLid(eng::Vector3 to, std::function<void()> onComplete = {});
    bool Cooks(ItemType item) const;
};

}  // namespace game
