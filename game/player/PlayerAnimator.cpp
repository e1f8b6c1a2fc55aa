/*
 * Passes player-animation events on to the animators. The handlers are attached while the
 * component is enabled and detached when it is disabled, so a disabled one leaves its animators
 * alone. Movement goes to all three animators, the pick-up trigger to the right hand only.
 */
#include "game/player/PlayerAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

namespace {
// The name is hashed on the first call and the result reused, which matters because the movement
// event can arrive every frame.
int IsMovingKey() {
    static const int key = eng::Animator::StringToHash("isMoving");
    return key;
}
int PickUpKey() {
    static const int key = eng::Animator::StringToHash("pickUp");
    return key;
}
}  // namespace

void PlayerAnimator::OnEnable() {
    EventManager::PlayerAnimations::IsMoving.Attach(this, &PlayerAnimator::SetMovingAnim);
    EventManager::PlayerAnimations::PickTrigger.Attach(this, &PlayerAnimator::SetPickTrigger);
}

void PlayerAnimator::OnDisable() {
    // Each Detach names the same object and method as its Attach, so the two lists must be changed
    // together.
    EventManager::PlayerAnimations::IsMoving.Detach(this, &PlayerAnimator::SetMovingAnim);
    EventManager::PlayerAnimations::PickTrigger.Detach(this, &PlayerAnimator::SetPickTrigger);
}

void PlayerAnimator::SetMovingAnim(bool moving) {
    // An unassigned animator is skipped and the others still get the value.
    for (const auto& a : {animatorRightHand, animatorLeftHand, animatorUpDown})
        if (eng::Animator* animator = a.Get()) animator->SetBool(IsMovingKey(), moving);
}

void PlayerAnimator::SetPickTrigger() {
    if (eng::Animator* animator = animatorRightHand.Get()) animator->SetTrigger(PickUpKey());
}

void PlayerAnimator::Reflect(eng::FieldTable<PlayerAnimator>& f) {
    f.Add("animatorRightHand", &PlayerAnimator::animatorRightHand)
        .Add("animatorLeftHand", &PlayerAnimator::animatorLeftHand)
        .Add("animatorUpDown", &PlayerAnimator::animatorUpDown);
}

}  // namespace game
