#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The laundry basket: detergent is shaken in, and a shirt put in can be taken out again; one left
/// there goes back to its place after a while.
class InteractableClothesBasket : public HouseholdInteractable {
public:
    eng::Ref<eng::ParticleSystem> powder;
    eng::Ref<eng::Transform> shirtDropPoint;
    eng::Vector3 shirtScale{1.f};

    static constexpr float kSettleSeconds = 0.25f;
    /// Real time a shirt stays in the basket before it goes home.
    static constexpr float kShirtReturnSeconds = 20.f;
    static constexpr float kDetergentReturnSeconds = 15.f;

    /// Every accepted item counts as used before the basket looks at what it is.
    void InteractionAction(IPickable* pickable) override;
    /// The player took `shirt` out: it stays with them, and the basket is a target again.
    void OnContainedItemPickedUp(const eng::Ref<eng::SceneObject>& shirt);

    static void Reflect(eng::FieldTable<InteractableClothesBasket>& f);

private:
    void ShakeDetergent(IPickable& detergent);
    void PlaceShirt(IPickable& shirt);
    void ResetDetergent(IPickable& detergent);
    /// Drops a shirt's pending return, completed or withdrawn.
    eng::TweenHandle TakeResetCall(const eng::SceneObject& shirt);

    /// Each placed shirt's own pending return, so taking one out never cancels another's.
    std::vector<std::pair<eng::Ref<eng::SceneObject>, eng::TweenHandle>> _resetCalls;
};

}  // namespace game
