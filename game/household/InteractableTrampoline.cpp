/*
 * Lets the player bounce between two points until they press the exit button. TakeRide checks its
 * references, opens the exit panel, takes the player root and starts an endless move tween with a
 * sound at each turn. LeaveRide kills that tween before giving the root back. The player reference
 * marks the trampoline as taken.
 */
#include "game/household/InteractableTrampoline.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/household/ApplianceFrame.h"
#include "game/player/PlayerLook.h"
#include "game/progression/AudioClipField.h"

namespace game {

void InteractableTrampoline::IdleInteraction(IPickable* pickable) {
    if (!player) TakeRide(pickable);
}

void InteractableTrampoline::TakeRide(IPickable* /*pickable*/) {
    PlayerReferenceManager* refs = PlayerParts::Refs();
    eng::Transform* from = jumpPos1.Get();
    eng::Transform* to = jumpPos2.Get();
    // Both points and the player are checked before the exit panel opens, so an incomplete setup
    // changes nothing.
    if (!refs || !from || !to) return;
    if (!ride.OpenExitPanel(*this, &InteractableTrampoline::LeaveRide)) return;
    EventManager::InputEvents::DisableMovement.Raise();
    EventManager::UI::HideHUD.Raise();
    player = refs;
    eng::Transform& root = refs->transform();
    // The view's pitch sits on the main camera (the pivot above it belongs to the head bob).
    if (eng::Transform* view = PlayerLook::PitchTransform())
        eng::DOLocalRotate(*view, eng::Vector3{0.f}, kLevelViewSeconds);
    eng::DOLocalRotate(root, {0.f, rotationTarget, 0.f}, kTurnSeconds).SetTarget(*this);
    ride.Take(root, transform());
    // Must come before the tween is made, since DOMove starts from the current position: this
    // makes jumpPos1 the lower end of the loop and jumpPos2 the other.
    root.SetPosition(from->position());
    // The callbacks keep their own shared pointer, so the clip stays alive for as long as the
    // tween can play it.
    std::shared_ptr<eng::AudioClip> sound = clip;
    auto play = [sound] {
        // Runs at the start and after each one-way leg, so with 1 s legs it sounds at 0, 1, 2 s
        // and so on.
        if (sound) EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(sound, 1.f);
    };
    // A new bounce every ride, from where the body now stands.
    _rideSeq = eng::DOMove(root, to->position(), kBounceSeconds)
                   .SetEase(eng::Ease::OutQuad)
                   .SetLoops(-1, eng::LoopType::Yoyo)
                   .SetTarget(*this)
                   .OnStart(play)
                   .OnStepComplete(play);
    EventManager::UI::HideBottomButtons.Raise();
}

void InteractableTrampoline::LeaveRide() {
    // Killed, not paused, because each ride builds a new tween. It has to stop before GiveBack, or
    // it would go on moving the released player.
    _rideSeq.Kill();
    _rideSeq = {};
    if (PlayerReferenceManager* refs = player.Get()) ride.GiveBack(refs->transform());
    player = {};
    ride.ForgetExitPanel(*this, &InteractableTrampoline::LeaveRide);
    RideSeat::ReleasePlayer();
}

void InteractableTrampoline::Reflect(eng::FieldTable<InteractableTrampoline>& f) {
    f.Add("rotationTarget", &InteractableTrampoline::rotationTarget, 0.f)
        .Add("jumpPos1", &InteractableTrampoline::jumpPos1)
        .Add("jumpPos2", &InteractableTrampoline::jumpPos2)
        .Add("clip", &InteractableTrampoline::clip);
}

}  // namespace game
