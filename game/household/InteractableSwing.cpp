/*
 * Seats the player on a swing and lets them off again, using one endless rotation tween that is
 * built at start and then played and paused. A use while nobody rides goes to TakeRide, which
 * seats the player, plays the tween and hands LeaveRide to the exit panel. LeaveRide stops the
 * motion, gives the body back and reports the use. The player reference is the shared state: while
 * it is set, further uses are ignored.
 */
#include "game/household/InteractableSwing.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/ApplianceFrame.h"
#include "game/household/InteractableSwingZone.h"
#include "game/player/MovementController.h"

namespace game {

namespace {
void SetSolid(const eng::Ref<eng::Collider>& c, bool on) {
    if (eng::Collider* collider = c.Get()) collider->SetEnabled(on);
}
}  // namespace

void InteractableSwing::Start() {
    HouseholdInteractable::Start();
    eng::Transform* swing = &transform();
    // Always from the same back swing, whatever angle the swing rests at when the first ride begins.
    _rideSeq = eng::Tween::To<eng::Vector3>(
                   *this,
                   [] {
                       // The tween takes its start from this fixed value instead of reading the
                       // transform. It turns from 10 to -45 degrees about x in 1.5 s and back in
                       // another 1.5 s, so a full swing takes 3 s.
                       return eng::Vector3{10.f, 0.f, 0.f};
                   },
                   [swing](eng::Vector3 e) { swing->SetLocalEulerAngles(e); }, eng::Vector3{-45.f, 0.f, 0.f},
                   kSwingSeconds)
                   .SetEase(eng::Ease::InOutQuad)
                   .SetLoops(-1, eng::LoopType::Yoyo);
    // Kept paused until TakeRide plays it, so the swing hangs level while it is free.
    _rideSeq.Pause();
    transform().SetLocalEulerAngles(eng::Vector3{0.f});
}

void InteractableSwing::IdleInteraction(IPickable* pickable) {
    // A use while someone rides is ignored: the exit button is the way off.
    if (!player) TakeRide(pickable);
}

void InteractableSwing::TakeRide(IPickable* /*pickable*/) {
    MovementController* body = PlayerParts::Body();
    eng::Transform* at = seat.Get();
    if (!body || !at) return;
    // The last step that can refuse the ride. It comes before any state changes, so a failure
    // leaves nothing to undo.
    if (!ride.OpenExitPanel(*this, &InteractableSwing::LeaveRide)) return;
    SetSolid(solidCollider, false);
    EventManager::UI::HideHUD.Raise();
    // The zone drops its own hold on the player here, just before the ride disables movement for
    // itself.
    if (InteractableSwingZone* zone = tutorialZone.Get()) zone->OnUseSwing();
    EventManager::InputEvents::DisableMovement.Raise();
    player = body;
    ride.Take(body->transform(), *at);
    body->transform().SetLocalPosition(eng::Vector3{0.f});
    body->transform().SetLocalEulerAngles(eng::Vector3{0.f});
    _rideSeq.Play();
    EventManager::UI::HideBottomButtons.Raise();
}

void InteractableSwing::LeaveRide() {
    SetSolid(solidCollider, true);
    _rideSeq.Pause();
    // Needs player still set: clearing it first would lose the transform that has to be given
    // back.
    if (MovementController* body = player.Get()) ride.GiveBack(body->transform());
    player = {};
    // The exit button can come at any angle, say -30 degrees, so a separate tween levels the swing
    // in 0.25 s. The paused loop stays in _rideSeq for the next ride.
    eng::DOLocalRotate(transform(), eng::Vector3{0.f}, kBackSeconds).SetTarget(*this);
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    ride.ForgetExitPanel(*this, &InteractableSwing::LeaveRide);
    RideSeat::ReleasePlayer();
}

void InteractableSwing::Reflect(eng::FieldTable<InteractableSwing>& f) {
    f.Add("seat", &InteractableSwing::seat)
        .Add("solidCollider", &InteractableSwing::solidCollider)
        .Add("tutorialZone", &InteractableSwing::tutorialZone);
}

}  // namespace game
