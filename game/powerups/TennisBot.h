#pragma once

#include "engine/time/RoutineScheduler.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/powerups/TennisRacket.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The bot's racket: it serves a second after its turn comes, and chases a shot that has bounced on its
/// half at the ball's own speed times `speedFactor`, so it misses only when the chase is too slow.
class TennisBot : public TennisRacket {
public:
    static constexpr float ServeDelay = 1.f;
    static constexpr float ServeChaseSpeed = 4.f;

    float speed = 1.f;
    float speedFactor = 1.f;
    eng::Vector2 verticalClamp{-49.3f, -47.7f};
    eng::Vector2 horizontalClamp{-101.f, -99.2f};
    eng::TweenHandle serveTween;

    void TakeServe();
    void AttemptServe();
    void AttemptShot();
    void StopShot();
    void StopServe();
    void ResetPosition();
    /// The chase factor after `score` points of the player's.
    void UpdateDifficulty(float score);
    void MeetBall() override;
    bool chasing() const { return _chasing; }

    static void Reflect(eng::FieldTable<TennisBot>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HookGame(bool attach);
    void StartChase();
    void StopChase();
    eng::Routine ShotRoutine();

    eng::RoutineHandle _hitRoutine;
    bool _chasing = false;
};

}  // namespace game
