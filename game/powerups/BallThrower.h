#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineScheduler.h"

namespace eng {
class Animator;
class AudioClip;
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The pitching machine: a second after it starts it throws the ball, or now and then the bomb, at its
/// target, and takes the projectile back to throw again every `servingDelay` seconds of game time.
class BallThrower : public eng::Behaviour {
public:
    static constexpr float FirstThrowDelay = 1.f;
    static constexpr float Lift = 6.5f;

    eng::Ref<eng::Transform> ballStartPosition;
    eng::Ref<eng::ParticleSystem> smokeEffect;
    eng::Ref<eng::Animator> throwerAnimator;
    /// Seconds between throws; authored, and positive.
    float servingDelay = 0.f;
    int force = 13;
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::Transform> ball;
    eng::Ref<eng::Transform> bomb;
    /// Bombs out of ten throws.
    int bombsPerTen = 2;
    std::shared_ptr<eng::AudioClip> throwClip;

    void StartServing();
    void StopServe();
    bool serving() const { return static_cast<bool>(_serveRoutine); }
    /// The projectile of the latest throw; null before the first.
    eng::Transform* inFlight() const { return _projectile.Get(); }

    static void Reflect(eng::FieldTable<BallThrower>& f);

private:
    eng::Routine Serve();
    /// Picks the ball or the bomb and sends it at the target.
    void Throw();
    void TakeBack();

    eng::RoutineHandle _serveRoutine;
    eng::Ref<eng::Transform> _projectile;
};

}  // namespace game
