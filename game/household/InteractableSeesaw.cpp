/*
 * Seats the player on one end of a tilting seat and rocks it with two endless tweens, built once
 * at start and kept paused between rides. Taking a ride picks the nearer end and its start angle,
 * then turns the view; when the turn ends, the seat eases to that angle and the matching tween
 * plays. `player` marks a ride in progress and `_rideId` tells one ride from the next, so a late
 * callback can see that its ride is over.
 */
#include "game/household/InteractableSeesaw.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/ApplianceFrame.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"
#include "game/progression/AudioClipField.h"

namespace game {

void InteractableSeesaw::Start() {
    // Building a rocking puts the seat at its start angle, so after both it rests at -12.
    _rideSeq1 = Rocking(kRockAngle);
    _rideSeq2 = Rocking(-kRockAngle);
}

eng::TweenHandle InteractableSeesaw::Rocking(float from) {
    eng::Transform* s = seat.Get();
    if (!s) return {};
    s->SetLocalEulerAngles({0.f, 0.f, from});
    std::shared_ptr<eng::AudioClip> sound = clip;
    auto play = [sound] {
        if (sound) EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(sound, 1.f);
    };
    eng::TweenHandle rocking = eng::DOLocalRotate(*s, {0.f, 0.f, -from}, kRockSeconds)
                                   .SetEase(eng::Ease::OutQuad)
                                   .SetLoops(-1, eng::LoopType::Yoyo)
                                   .SetTarget(*this)
                                   .OnStart(play)
                                   .OnStepComplete(play);
    rocking.Pause();
    return rocking;
}

void InteractableSeesaw::IdleInteraction(IPickable* pickable) {
    if (!player) TakeRide(pickable);
}

void InteractableSeesaw::TakeRide(IPickable* /*pickable*/) {
    MovementController* body = PlayerParts::Body();
    eng::Transform* at = seat.Get();
    eng::Transform* end1 = sitPos1.Get();
    eng::Transform* end2 = sitPos2.Get();
    if (!body || !at || !end1 || !end2) return;
    // Comes before the lock: if the panel does not open, nothing has been changed yet and the
    // player is not left seated without a way out.
    if (!ride.OpenExitPanel(*this, &InteractableSeesaw::LeaveRide)) return;
    if (eng::Collider* c = solidCollider.Get()) c->SetEnabled(false);
    RideSeat::LockPlayer();
    player = body;
    eng::Transform& t = body->transform();
    // Read before the ride takes the body, because the nearer end is judged from where the player
    // stood.
    const eng::Vector3 standing = t.position();
    ride.Take(t, *at);
    // Exactly midway counts as the second end.
    const bool first = glm::distance(standing, end1->position()) < glm::distance(standing, end2->position());
    eng::Transform* end = first ? end1 : end2;
    _startAngle = first ? kRockAngle : -kRockAngle;
    // A local position is copied to a local position, so the ends and the seated body need the
    // same parent.
    t.SetLocalPosition(end->localPosition());
    // Raised before the view turns, since LookAtTarget captures the number for its callback.
    ++_rideId;
    LookAtTarget();
    EventManager::UI::HideBottomButtons.Raise();
}

void InteractableSeesaw::LookAtTarget() {
    eng::Transform* target = lookAtPoint.Get();
    eng::Transform* view = PlayerLook::PitchTransform();
    const int rideId = _rideId;
    eng::Ref<InteractableSeesaw> self(this);
    auto rock = [self, rideId] {
        if (InteractableSeesaw* seesaw = self.Get()) seesaw->StartRocking(rideId);
    };
    // With nothing to look at or no view to turn, the ride goes straight to the rocking.
    if (!target || !view) return rock();
    // Aimed at eye height, so the body turns to the point and the view levels out.
    eng::Vector3 aim = target->position();
    aim.y = view->position().y;
    PlayerLook::LookAtTarget(aim, kTurnSeconds, rock, kLevelViewSeconds);
}

void InteractableSeesaw::StartRocking(int rideId) {
    // The player may have left (or left and sat down again) while the view was turning.
    if (!player || rideId != _rideId) return;
    eng::Transform* s = seat.Get();
    if (!s) return;
    // The sign picks the tween that starts where the seat is about to be: 12 takes the one from 12
    // to -12, -12 takes the other.
    eng::TweenHandle rocking = _startAngle > 0.f ? _rideSeq1 : _rideSeq2;
    eng::Ref<InteractableSeesaw> self(this);
    eng::DOLocalRotate(*s, {0.f, 0.f, _startAngle}, kSeatToStartSeconds)
        .SetTarget(*this)
        .OnComplete([self, rideId, rocking] {
            InteractableSeesaw* seesaw = self.Get();
            // Checked again because the player can leave during the half second the seat takes to
            // reach its start angle.
            if (seesaw && seesaw->player && rideId == seesaw->_rideId) rocking.Play();
        });
}

void InteractableSeesaw::LeaveRide() {
    if (eng::Collider* c = solidCollider.Get()) c->SetEnabled(true);
    _rideSeq1.Pause();
    _rideSeq2.Pause();
    // The body is given back before `player` is cleared, as the reference is needed to find it.
    // Clearing it then stops pending callbacks from starting the rocking.
    if (MovementController* body = player.Get()) ride.GiveBack(body->transform());
    player = {};
    ride.ForgetExitPanel(*this, &InteractableSeesaw::LeaveRide);
    RideSeat::ReleasePlayer();
}

void InteractableSeesaw::Reflect(eng::FieldTable<InteractableSeesaw>& f) {
    f.Add("seat", &InteractableSeesaw::seat)
        .Add("lookAtPoint", &InteractableSeesaw::lookAtPoint)
        .Add("sitPos1", &InteractableSeesaw::sitPos1)
        .Add("sitPos2", &InteractableSeesaw::sitPos2)
        .Add("clip", &InteractableSeesaw::clip)
        .Add("solidCollider", &InteractableSeesaw::solidCollider);
}

}  // namespace game
