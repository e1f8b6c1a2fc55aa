/*
 * Drives the bot's racket after the ball and strikes when the two touch. A serve reaches
 * StartChase after a timed delay, a return on the bounce event, and from there ShotRoutine moves
 * the racket frame by frame until MeetBall, a point gained by the player or another stop ends it.
 * The slides of StopShot and ResetPosition move the same transform, so a new chase kills them
 * first.
 */
#include "game/powerups/TennisBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/powerups/TableTennis.h"
#include "game/powerups/TennisBall.h"

namespace game {

namespace {
constexpr float kMeetHeight = 50.25f;
constexpr float kSlide = 0.2f;
}  // namespace

void TennisBot::Awake() {
    // The base call records the starting position that the first `movement` is measured from.
    TennisRacket::Awake();
    speedFactor = speed;
}

void TennisBot::OnEnable() {
    HookGame(true);
}

void TennisBot::OnDisable() {
    HookGame(false);
    _chasing = false;
    serveTween.Kill();
}

void TennisBot::HookGame(bool attach) {
    eng::Hook(attach, TableTennis::OnHitReady, this, &TennisBot::AttemptShot);
    eng::Hook(attach, TableTennis::OnPlayerHit, static_cast<TennisRacket*>(this), &TennisRacket::ReadyToHit);
    eng::Hook(attach, TableTennis::OnPointGain, this, &TennisBot::StopShot);
}

void TennisBot::UpdateDifficulty(float score) {
    // Worked out from the base `speed`, not the current factor, so repeated calls do not compound.
    speedFactor = TableTennis::SpeedFactorFor(speed, score);
}

void TennisBot::TakeServe() {
    if (TennisBall* b = ball.Get()) b->liable = Owner::Bot;
    _serving = true;
    waitingForBall = false;
    AttemptServe();
}

void TennisBot::AttemptServe() {
    serveTween.Kill();
    eng::Ref<TennisBot> self = this;
    serveTween = eng::Tween::DelayedCall(ServeDelay, [self] {
        if (self) self->StartChase();
    });
    serveTween.SetTarget(*this);
}

void TennisBot::AttemptShot() {
    const TennisBall* b = ball.Get();
    if (waitingForBall && b && b->bounceCount == 1) StartChase();
}

void TennisBot::StartChase() {
    // Stopping the old routine first keeps two chases from moving the racket at once.
    StopChase();
    if (!gameObject().activeInHierarchy()) return;
    eng::Tween::Kill(transform());
    _chasing = true;
    _hitRoutine = StartRoutine(ShotRoutine());
}

void TennisBot::StopChase() {
    if (_chasing) StopRoutine(_hitRoutine);
    _chasing = false;
}

eng::Routine TennisBot::ShotRoutine() {
    SetCollider(true);
    while (true) {
        const TennisBall* b = ball.Get();
        if (!b) co_return;
        float ballSpeed = ServeChaseSpeed;
        if (!_serving)
            if (const eng::Rigidbody* body = b->rb.Get()) ballSpeed = glm::length(body->velocity());
        // On a serve at factor 1 and a 0.02 s frame the step is 4 * 1 * 0.02 = 0.08 units.
        const float step = ballSpeed * speedFactor * eng::Time::deltaTime();
        const eng::Vector3 at = b->transform().position();
        // The target stops at the limits, so a ball beyond them is followed only along the edge.
        // Each clamp vector holds its lower bound in x and its upper in y, as std::clamp requires.
        const eng::Vector3 target{std::clamp(at.x, horizontalClamp.x, horizontalClamp.y), kMeetHeight,
                                  std::clamp(at.z, verticalClamp.x, verticalClamp.y)};
        const eng::Vector3 p = transform().position();
        const eng::Vector3 to = target - p;
        const float distance = glm::length(to);
        // Landing on the target when it is within a step avoids overshoot and also a division by a
        // zero distance.
        transform().SetPosition(distance <= step ? target : p + to / distance * step);
        // The tilt follows the target across the table: z at -47.7 gives 0.8 * 40 = 32 degrees,
        // -49.3 gives -32.
        if (eng::Transform* m = mesh.Get()) m->SetEulerAngles({(target.z + 48.5f) * 40.f, 0.f, 0.f});
        co_await eng::NextFrame();
    }
}

void TennisBot::StopShot() {
    SetCollider(false);
    StopChase();
    eng::DOMoveX(transform(), horizontalClamp.x, kSlide);
}

void TennisBot::StopServe() {
    serveTween.Kill();
    StopChase();
}

void TennisBot::ResetPosition() {
    StopShot();
    // The middle of the default limits is (-49.3 - 47.7) / 2 = -48.5.
    eng::DOMoveZ(transform(), (verticalClamp.x + verticalClamp.y) / 2.f, kSlide);
}

void TennisBot::MeetBall() {
    TennisBall* b = ball.Get();
    if (!b) return;
    if (_serving) {
        // The serve goes only with the racket moving toward the net, or still.
        if (movement.x < 0.f) return;
        _serving = false;
        b->RegisterShot(
            {movement.x * serveForce.x + 3.2f, serveForce.y * -1.5f, movement.z * -5.f * serveForce.z},
            Owner::Bot);
    } else {
        // From the front limit (0) to the back limit (1), never under a half.
        const float a = std::clamp((transform().position().x + 99.2f) / -1.8f, 0.5f, 1.f);
        const float h = HeightFactor();
        // A still racket at x -100.64 has a = -1.44 / -1.8 = 0.8 and, with hitForce at 1, sends
        // the ball forward at 0.8 * 5.8 = 4.64.
        b->RegisterShot(
            {a * (movement.x * hitForce.x + 5.8f), h * hitForce.y * 1.5f, movement.z * -5.f * hitForce.z},
            Owner::Bot);
        b->bounceCount = 0;
    }
    waitingForBall = false;
    SetCollider(false);
    StopShot();
    TableTennis::OnBotHit.RaiseIfHeard();
}

void TennisBot::Reflect(eng::FieldTable<TennisBot>& f) {
    f.Add("speed", &TennisBot::speed, 1.f)
        .Add("verticalClamp", &TennisBot::verticalClamp, eng::Vector2{-49.3f, -47.7f})
        .Add("horizontalClamp", &TennisBot::horizontalClamp, eng::Vector2{-101.f, -99.2f});
}

}  // namespace game
