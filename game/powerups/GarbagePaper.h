#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/RoutineScheduler.h"

namespace eng {
class Rigidbody;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One crumpled paper ball of the garbage toss: flown along its arc by the controller, then left to physics
/// until it lands in the basket (a point) or comes to rest elsewhere (a miss).
class GarbagePaper : public eng::Behaviour {
public:
    static constexpr float kRestSpeedSq = 0.05f;
    static constexpr float kRestAngularSq = 1.f;
    static constexpr float kFirstRestCheck = 0.2f;
    static constexpr float kRestCheckInterval = 0.1f;
    static constexpr float kSpinSeconds = 0.2f;

    eng::Ref<eng::Rigidbody> rb;
    /// It has touched something or its flight has ended.
    bool isCollided = false;
    bool isScored = false;
    bool isMissed = false;

    /// Whether a body moving like this has come to rest.
    static bool AtRest(eng::Vector3 velocity, eng::Vector3 angularVelocity);

    /// Turns it by (90, wind, 0) degrees every 0.2 s for as long as it flies.
    void StartSpin(float wind);
    /// Hands it to physics: gravity on, spin off, and the rest check begins.
    void EnablePhysics();

    static void Reflect(eng::FieldTable<GarbagePaper>& f);

protected:
    void Awake() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    eng::Routine MissCheck();
    void StopMissCheck();

    eng::RoutineHandle _missRoutine;
};

}  // namespace game
