/*
 * Seats a baby and rocks while it sits there. Interaction and SetPosition both go through
 * SetBabyPosition, which turns the collider off and registers the callback for when the baby is
 * taken out; that callback turns the collider on and brings the horse to rest. The handle _rocking
 * holds either the swing or the return to rest, and starting one kills the other.
 */
#include "game/household/InteractableHorse.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/BabyHolding.h"

namespace game {

void InteractableHorse::InteractionAction(IPickable* baby) {
    HouseholdInteractable::InteractionAction(baby);
    if (baby) InteractWithBaby(*baby);
}

void InteractableHorse::InteractWithBaby(IPickable& baby) {
    SetBabyPosition(baby.Transform());
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::BabyGiggle2, 1.f);
    MakeAvailableForPickup(&baby);
    Swing();
}

// The same seating as in InteractWithBaby, but without the giggle and the MakeAvailableForPickup
// call.
void InteractableHorse::SetPosition(eng::Transform& baby) {
    SetBabyPosition(baby);
    Swing();
}

void InteractableHorse::SetBabyPosition(eng::Transform& baby) {
    BabyHolding::Seat(baby, *this, babyDropPoint.Get(), eng::Vector3{1.f}, "Cycling");
    BabyHolding::SetHolderCollider(*this, false);
    BabyHolding::NotifyWhenTakenOut<InteractableHorse, &InteractableHorse::OnContainedBabyPickedUp>(baby,
                                                                                                    *this);
}

void InteractableHorse::OnContainedBabyPickedUp() {
    BabyHolding::SetHolderCollider(*this, true);
    ResetSwing();
}

void InteractableHorse::Swing() {
    _rocking.Kill();
    eng::Transform* p = parent.Get();
    if (!p) return;
    // Yoyo plays every second loop backwards: with the default vector the horse tilts to 5 on x in
    // one second and comes back in the next.
    _rocking = eng::DORotate(*p, horseRotationVector, kSwingSeconds).SetLoops(-1, eng::LoopType::Yoyo);
}

void InteractableHorse::ResetSwing() {
    // The swing has no end of its own, so left alive it would fight the tween below over the same
    // rotation.
    _rocking.Kill();
    eng::Transform* p = parent.Get();
    if (!p) return;
    _rocking = eng::DORotate(*p, eng::Vector3{0.f}, kResetSeconds);
}

void InteractableHorse::Reflect(eng::FieldTable<InteractableHorse>& f) {
    f.Add("parent", &InteractableHorse::parent)
        .Add("babyDropPoint", &InteractableHorse::babyDropPoint)
        .Add("horseRotationVector", &InteractableHorse::horseRotationVector, eng::Vector3{5.f, 0.f, 0.f});
}

}  // namespace game
