/*
 * Keeps the hoop's collider in step with the ball in the hand and turns a use into a scored throw.
 * Pick-up, drop and use events switch the collider, and they react to the basketball alone.
 * ScoreBall reports the use, starts the jump and has ResetObject detach the ball and start the
 * timer that brings it home. Picking the ball up cancels that timer.
 */
#include "game/household/InteractableHoop.h"

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/PropReturn.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/ItemType.h"

namespace game {

void InteractableHoop::OnEnable() {
    HouseholdInteractable::OnEnable();
    EventManager::Interactions::ItemPickUpEvent.Attach(this, &InteractableHoop::EnableCollider);
    EventManager::Interactions::ItemDropEvent.Attach(this, &InteractableHoop::TurnOffCollider);
    EventManager::Interactions::ItemUseEvent.Attach(this, &InteractableHoop::TurnOffColliderOnUse);
}

void InteractableHoop::OnDisable() {
    // Each Detach mirrors an Attach in OnEnable, so a disabled hoop hears nothing and enabling it
    // again does not leave a handler attached twice.
    EventManager::Interactions::ItemPickUpEvent.Detach(this, &InteractableHoop::EnableCollider);
    EventManager::Interactions::ItemDropEvent.Detach(this, &InteractableHoop::TurnOffCollider);
    EventManager::Interactions::ItemUseEvent.Detach(this, &InteractableHoop::TurnOffColliderOnUse);
    HouseholdInteractable::OnDisable();
}

void InteractableHoop::SetColliderEnabled(bool on) {
    if (eng::Collider* c = collider.Get()) c->SetEnabled(on);
}

void InteractableHoop::EnableCollider(ItemType item) {
    if (item != ItemType::Basketball) return;
    // In the hand again, the ball is no longer lying out of reach.
    _ballReturn.Kill();
    SetColliderEnabled(true);
}

void InteractableHoop::TurnOffCollider(ItemType item) {
    if (item == ItemType::Basketball) SetColliderEnabled(false);
}

// The use event also carries a target, so it needs its own handler. The target is ignored: using
// the ball on anything turns the collider off.
void InteractableHoop::TurnOffColliderOnUse(ItemType item, InteractionTarget /*target*/) {
    if (item == ItemType::Basketball) SetColliderEnabled(false);
}

void InteractableHoop::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    // The loop walks a copy, which stays valid even if scoring changes requiredItems on the way.
    for (ItemType accepted : std::vector<ItemType>(requiredItems))
        if (accepted == ItemType::Basketball) ScoreBall(*pickable);
}

void InteractableHoop::ScoreBall(IPickable& ball) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    BaseInteractable::InteractionAction(&ball);
    eng::Transform& t = ball.Transform();
    const eng::Vector3 ring = hoopPos ? hoopPos->position() : transform().position();
    // The score sound waits half a second for the landing, while ResetObject below runs at once,
    // as the jump begins.
    eng::DOJump(t, ring, kJumpHeight, 1, kJumpSeconds).OnComplete([] {
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::BallScore, 1.f);
    });
    ResetObject(ball);
    EventManager::Interactions::EmptyHand.Raise();
}

void InteractableHoop::ResetObject(IPickable& ball) {
    eng::Transform& t = ball.Transform();
    // Keeping the world pose lets the ball start its flight from where it is now.
    t.SetParent(nullptr, true);
    auto* prop = t.gameObject().GetComponent<BasePickableObject>();
    // Without the prop component the ball is only detached: no physics reset and no return timer.
    if (!prop) return;
    prop->ResetPhysics();
    prop->ResetScale();
    // A ball that comes to rest on the ring or behind a fence would be lost for good.
    _ballReturn.Kill();
    // The old timer is gone by now, so a second throw gets the full wait again.
    _ballReturn = PropReturn::LeaveAndReturn(ball, prop->resetWaitTimer());
}

void InteractableHoop::Reflect(eng::FieldTable<InteractableHoop>& f) {
    f.Add("hoopPos", &InteractableHoop::hoopPos).Add("collider", &InteractableHoop::collider);
}

}  // namespace game
