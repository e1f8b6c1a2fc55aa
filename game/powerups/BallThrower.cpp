/*
 * Drives a repeating throw from a routine: Serve alternates Throw and TakeBack until StopServe
 * ends it. The ball and the bomb are existing objects that are moved, shown and hidden again
 * rather than spawned. _projectile remembers which of them was thrown, so TakeBack puts away the
 * right one.
 */
#include "game/powerups/BallThrower.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/EventManager.h"
#include "game/progression/AudioClipField.h"

namespace game {

void BallThrower::StartServing() {
    // A second loop would move the same two objects, so a call while serving does nothing.
    if (_serveRoutine) return;
    // The field defaults to 0, so a machine whose delay was not authored stops here instead of
    // looping without a pause.
    if (servingDelay <= 0.f) {
        eng::Log::Error("{}: servingDelay must be a positive number of seconds", transform().Path());
        return;
    }
    _serveRoutine = StartRoutine(Serve());
}

void BallThrower::StopServe() {
    if (_serveRoutine) StopRoutine(_serveRoutine);
    // The empty handle makes serving() false and lets StartServing begin again.
    _serveRoutine = {};
}

eng::Routine BallThrower::Serve() {
    co_await eng::Seconds(FirstThrowDelay);
    // TakeBack runs straight into the next Throw. With a delay of 3, throws come about 1, 4 and 7
    // seconds after the start.
    for (;;) {
        Throw();
        co_await eng::Seconds(servingDelay);
        TakeBack();
    }
}

void BallThrower::Throw() {
    if (eng::ParticleSystem* smoke = smokeEffect.Get()) smoke->Play();
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(throwClip, 1.f);
    // The upper bound is exclusive, so the draw is 0 to 9; with bombsPerTen at 2, a 0 or 1 picks
    // the bomb. An unset bomb falls back to the ball.
    const bool throwBomb = bombsPerTen > 0 && eng::Random::Range(0, 10) < bombsPerTen && bomb;
    eng::Transform* projectile = throwBomb ? bomb.Get() : ball.Get();
    _projectile = projectile;
    const eng::Transform* from = ballStartPosition.Get();
    if (!projectile || !from) return;
    projectile->SetPosition(from->position());
    projectile->SetRotation(from->rotation());
    projectile->gameObject().SetActive(true);
    if (eng::Collider* c = projectile->gameObject().GetComponent<eng::Collider>()) c->isTrigger = false;
    if (eng::Rigidbody* body = projectile->gameObject().GetComponent<eng::Rigidbody>()) {
        // The body gets the same pose as the transform, so the flight starts at the launch point
        // for physics as well.
        body->MovePosition(from->position());
        body->MoveRotation(from->rotation());
        const eng::Vector3 heading =
            target ? eng::SafeNormalize(target->position() - from->position()) : eng::Vector3{0.f};
        // The heading has unit length, so force acts as a speed. For a target level with the
        // launch point along +z, force 13 gives (0, 6.5, 13); with no target only the lift
        // remains.
        body->SetVelocity(heading * static_cast<float>(force) + eng::Vector3{0.f, Lift, 0.f});
    }
    if (eng::Animator* a = throwerAnimator.Get()) a->SetTrigger("Throw");
}

void BallThrower::TakeBack() {
    eng::Transform* projectile = _projectile.Get();
    const eng::Transform* from = ballStartPosition.Get();
    if (!projectile) return;
    if (from) {
        projectile->SetPosition(from->position());
        projectile->SetRotation(from->rotation());
    }
    projectile->gameObject().SetActive(false);
}

void BallThrower::Reflect(eng::FieldTable<BallThrower>& f) {
    f.Add("ballStartPosition", &BallThrower::ballStartPosition)
        .Add("smokeEffect", &BallThrower::smokeEffect)
        .Add("throwerAnimator", &BallThrower::throwerAnimator)
        .Add("servingDelay", &BallThrower::servingDelay)
        .Add("force", &BallThrower::force, 13)
        .Add("target", &BallThrower::target)
        .Add("ball", &BallThrower::ball)
        .Add("bomb", &BallThrower::bomb)
        .Add("bombsPerTen", &BallThrower::bombsPerTen, 2)
        .Add("throwClip", &BallThrower::throwClip);
}

}  // namespace game
