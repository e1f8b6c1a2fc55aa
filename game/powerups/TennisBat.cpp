/*
 * Turns the movement of the player's racket into serves and returns. The collider opens in
 * TakeServe, or in EnableHit when a bot shot has bounced once, and MeetBall closes it again after
 * a strike, so each opening gives one shot at most.
 */
#include "game/powerups/TennisBat.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "game/powerups/TableTennis.h"
#include "game/powerups/TennisBall.h"

namespace game {

void TennisBat::OnEnable() {
    HookGame(true);
}

void TennisBat::OnDisable() {
    HookGame(false);
}

void TennisBat::HookGame(bool attach) {
    eng::Hook(attach, TableTennis::OnHitReady, this, &TennisBat::EnableHit);
    eng::Hook(attach, TableTennis::OnBotHit, static_cast<TennisRacket*>(this), &TennisRacket::ReadyToHit);
}

void TennisBat::TakeServe() {
    if (TennisBall* b = ball.Get()) b->liable = Owner::Player;
    SetCollider(true);
    _serving = true;
    waitingForBall = false;
}

void TennisBat::EnableHit() {
    const TennisBall* b = ball.Get();
    // The event is also raised when the player's own shot lands on the bot's half;
    // `waitingForBall` is false then and keeps the collider shut.
    if (waitingForBall && b && b->bounceCount == 1) SetCollider(true);
}

eng::Vector2 TennisBat::GetNormalizedPosition() const {
    const eng::Vector3 p = transform().position();
    // With z at -47.7 the first value is 1.6 / 1.6 - 0.5 = 0.5. Only the second is clamped, so x
    // at -97.5 or less gives 0.5.
    return {(p.z + 49.3f) / 1.6f - 0.5f, std::clamp((p.x + 98.5f) / 2.f, 0.5f, 1.f)};
}

void TennisBat::Update() {
    // The waiting ball keeps in front of the racket across the table.
    if (!_serving) return;
    if (TennisBall* b = ball.Get()) {
        eng::Transform& t = b->transform();
        const eng::Vector3 p = t.position();
        t.SetPosition({p.x, p.y, transform().position().z});
    }
}

void TennisBat::MeetBall() {
    TennisBall* b = ball.Get();
    if (!b) return;
    if (_serving) {
        // Pulling back toward the player does not strike.
        if (movement.x > 0.f) return;
        _serving = false;
        b->RegisterShot(
            {movement.x * serveForce.x - 3.2f, serveForce.y * -1.5f, movement.z * -5.f * serveForce.z},
            Owner::Player);
    } else {
        const eng::Vector2 n = GetNormalizedPosition();
        const float h = HeightFactor();
        b->RegisterShot({n.y * (movement.x * hitForce.x - 5.8f), h * hitForce.y * 1.5f,
                         n.x * hitForce.z - hitForce.z * movement.z},
                        Owner::Player);
        // A return starts its count at 0, so its first bounce must be on the bot's half; a serve
        // keeps -1 and may touch the player's half first.
        b->bounceCount = 0;
    }
    waitingForBall = false;
    SetCollider(false);
    TableTennis::OnPlayerHit.RaiseIfHeard();
}

void TennisBat::Reflect(eng::FieldTable<TennisBat>& /*f*/) {}

}  // namespace game
