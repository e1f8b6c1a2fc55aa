#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/household/HouseholdInteractable.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The basketball hoop: aimable only while the ball is in the hand; using it throws the ball into the
/// ring, counts the basket and leaves the ball to physics.
class InteractableHoop : public HouseholdInteractable {
public:
    /// Inside the ring, where the ball lands.
    eng::Ref<eng::Transform> hoopPos;
    /// The hoop's interaction collider.
    eng::Ref<eng::Collider> collider;

    static constexpr float kJumpHeight = 1.f;
    static constexpr float kJumpSeconds = 0.5f;

    void InteractionAction(IPickable* pickable) override;
    /// Lets go of the ball where it is and hands it to physics; it goes home after the prop's return
    /// delay unless the player takes it first.
    void ResetObject(IPickable& ball);

    static void Reflect(eng::FieldTable<InteractableHoop>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScoreBall(IPickable& ball);
    void EnableCollider(ItemType item);
    void TurnOffCollider(ItemType item);
    void TurnOffColliderOnUse(ItemType item, InteractionTarget target);
    void SetColliderEnabled(bool on);

    eng::TweenHandle _ballReturn;
};

}  // namespace game
