/*
 * Turns a press and release on the ball into a throw. The two pointer positions go through
 * SwipeThrow, whose result Throw scales into a push and a spin; isShot then blocks further swipes
 * until ResetBall puts the ball back where Awake found it.
 */
#include "game/powerups/BowlingBall.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventData.h"
#include "game/framework/EventManager.h"
#include "game/powerups/BowlingArena.h"
#include "game/progression/AudioClipField.h"

namespace game::bowling {

std::optional<eng::Vector2> BowlingBall::SwipeThrow(eng::Vector2 start, eng::Vector2 end, float minSwipe,
                                                    float maxSwipe) {
    const eng::Vector2 swipe = end - start;
    // Only the rise is tested, so a long sideways swipe is refused too. With limits 80 and 600, a
    // swipe of (300, 400) has length 500, power 0.83 and direction (0.6, 0.8), giving a throw of
    // about (0.5, 0.67).
    if (swipe.y < minSwipe) return std::nullopt;
    const float length = glm::length(swipe);
    // A maximum of zero or less means full power and avoids the division.
    const float power = maxSwipe > 0.f ? eng::Mathf::Clamp01(length / maxSwipe) : 1.f;
    const eng::Vector2 dir = length > 0.00001f ? swipe / length : eng::Vector2{0.f};
    return eng::Vector2{power * dir.x, std::max(power * dir.y, 0.f)};
}

void BowlingBall::Awake() {
    _orgPos = transform().localPosition();
    _orgRot = transform().localEulerAngles();
}

void BowlingBall::OnPointerDown(eng::PointerEventData& e) {
    startPos = e.position;
}

void BowlingBall::OnPointerUp(eng::PointerEventData& e) {
    endPos = e.position;
    Swipe();
}

void BowlingBall::Swipe() {
    if (isShot) return;
    const std::optional<eng::Vector2> shot = SwipeThrow(startPos, endPos, minSwipeDistance, maxSwipeDistance);
    if (shot) Throw(shot->x, shot->y);
}

void BowlingBall::Throw(float x, float y) {
    EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(ballRoll, 1.f);
    if (eng::Rigidbody* rb = _rb.Get()) {
        // ResetBall leaves the body kinematic, and a kinematic body does not respond to forces, so
        // this comes first.
        rb->isKinematic = false;
        const eng::Vector3 forward = transform().forward();
        const eng::Vector3 right = transform().right();
        rb->AddTorque(forward * (spinForce * y) - forward * (spinForce * x), eng::ForceMode::VelocityChange);
        rb->AddForce(forward * (forceMultiplyer * y) + right * (sideForce * x),
                     eng::ForceMode::VelocityChange);
    }
    isShot = true;
    BowlingArena::OnBallRoll.RaiseIfHeard();
}

void BowlingBall::ResetBall() {
    if (eng::Rigidbody* rb = _rb.Get()) {
        // Holds the ball in place until the next Throw.
        rb->isKinematic = true;
        rb->SetVelocity({0.f, 0.f, 0.f});
        rb->SetAngularVelocity({0.f, 0.f, 0.f});
    }
    transform().SetLocalPosition(_orgPos);
    transform().SetLocalEulerAngles(_orgRot);
    isShot = false;
}

void BowlingBall::Reflect(eng::FieldTable<BowlingBall>& f) {
    f.Add("_rb", &BowlingBall::_rb)
        .Add("ballRoll", &BowlingBall::ballRoll)
        .Add("minSwipeDistance", &BowlingBall::minSwipeDistance, 80.f)
        .Add("maxSwipeDistance", &BowlingBall::maxSwipeDistance, 600.f)
        .Add("forceMultiplyer", &BowlingBall::forceMultiplyer, 1.f)
        .Add("sideForce", &BowlingBall::sideForce, 1.f)
        .Add("spinForce", &BowlingBall::spinForce, 1.f);
}

}  // namespace game::bowling
