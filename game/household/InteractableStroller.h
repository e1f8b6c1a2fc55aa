#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/household/HouseholdInteractable.h"
#include "game/interaction/InteractionContracts.h"

namespace eng {
class SceneObject;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The stroller: the baby is laid in from the hand and can be taken out at once; while handed in, its
/// collider is widened so the low seat is easy to aim at. A day can start with the baby in it.
class InteractableStroller : public HouseholdInteractable, public IPositioner {
public:
    eng::Ref<eng::Transform> babyDropPoint;
    eng::Vector3 babyScale{1.f};

    /// The baby's capsule radius while it lies in the stroller after a hand-over, and once taken out.
    float wideBabyRadius = 0.15f;
    float narrowBabyRadius = 0.075f;

    void InteractionAction(IPickable* baby) override;
    void BabyPlacementInteraction(IPickable& baby);
    /// Lays the baby in at the day start, leaving its collider as it was.
    void SetPosition(eng::Transform& baby) override;
    void OnContainedBabyPickedUp();
    void IncreaseBabyCollider();
    void DecreaseBabyCollider();
    IPickable* StoredBaby() const;

    static void Reflect(eng::FieldTable<InteractableStroller>& f);

private:
    void SetBabyRadius(float radius);

    eng::Ref<eng::SceneObject> _storedBaby;
};

}  // namespace game
