/*
 * Gives both rackets their touch detection and the displacement their shots are aimed with.
 * FixedUpdate refreshes `movement` each physics step, and a ball entering the trigger calls
 * MeetBall, where the derived racket uses it.
 */
#include "game/powerups/TennisRacket.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/powerups/TennisBall.h"

namespace game {

namespace {
constexpr float kHighBall = 50.4f;
constexpr float kHighBallLift = 0.8f;
}  // namespace

void TennisRacket::Awake() {
    // Without this the first `movement` would be the racket's whole distance from the origin.
    lastPos = transform().position();
}

void TennisRacket::FixedUpdate() {
    const eng::Vector3 p = transform().position();
    movement = p - lastPos;
    lastPos = p;
}

void TennisRacket::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Ball")) MeetBall();
}

float TennisRacket::HeightFactor() const {
    const TennisBall* b = ball.Get();
    // A ball at exactly 50.4 still gets 1, as does a missing one.
    return b && b->transform().position().y > kHighBall ? kHighBallLift : 1.f;
}

void TennisRacket::SetCollider(bool on) {
    if (eng::Collider* c = _collider.Get()) c->SetEnabled(on);
}

void TennisRacket::Reflect(eng::FieldTable<TennisRacket>& f) {
    f.Add("_collider", &TennisRacket::_collider)
        .Add("mesh", &TennisRacket::mesh)
        .Add("ball", &TennisRacket::ball)
        .Add("serveForce", &TennisRacket::serveForce, eng::Vector3{1.f})
        .Add("hitForce", &TennisRacket::hitForce, eng::Vector3{1.f});
}

}  // namespace game
