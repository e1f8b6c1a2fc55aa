/*
 * Tracks a paper from its flight to its result: the first touch or the end of the flight calls
 * EnablePhysics, which starts MissCheck, and a basket hit before that check ends scores instead.
 * isScored and isMissed exclude each other, so a paper raises OnScore or OnMiss, never both.
 */
#include "game/powerups/GarbagePaper.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/powerups/GarbageTossController.h"

namespace game {

bool GarbagePaper::AtRest(eng::Vector3 velocity, eng::Vector3 angularVelocity) {
    // Squared lengths need no root: a speed of 0.2 gives 0.04 and passes, a spin of 2 gives 4 and
    // fails.
    return glm::length2(velocity) <= kRestSpeedSq && glm::length2(angularVelocity) <= kRestAngularSq;
}

void GarbagePaper::Awake() {
    if (!rb) rb = gameObject().GetComponent<eng::Rigidbody>();
}

void GarbagePaper::StartSpin(float wind) {
    // The target is the paper itself, so that Kill(*this) in EnablePhysics finds this endless
    // tween.
    eng::DOLocalRotate(transform(), {90.f, wind, 0.f}, kSpinSeconds, eng::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Incremental)
        .SetTarget(*this);
}

void GarbagePaper::EnablePhysics() {
    isCollided = true;
    eng::Tween::Kill(*this);
    if (eng::Rigidbody* body = rb.Get()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    StopMissCheck();
    _missRoutine = StartRoutine(MissCheck());
}

void GarbagePaper::StopMissCheck() {
    if (_missRoutine) StopRoutine(_missRoutine);
    _missRoutine = {};
}

eng::Routine GarbagePaper::MissCheck() {
    // Without this wait a body that gravity has not moved yet would read as at rest and count as a
    // miss.
    co_await eng::Seconds(kFirstRestCheck);
    for (;;) {
        eng::Rigidbody* body = rb.Get();
        if (!body || AtRest(body->velocity(), body->angularVelocity())) break;
        co_await eng::Seconds(kRestCheckInterval);
    }
    if (!isScored) {
        isMissed = true;
        GarbageTossController::OnMiss.RaiseIfHeard();
    }
}

void GarbagePaper::OnCollisionEnter(const eng::Collision& collision) {
    if (isScored) return;
    if (collision.gameObject && collision.gameObject->CompareTag("basket")) {
        if (isMissed) return;
        isScored = true;
        StopMissCheck();
        const bool first = !isCollided;
        isCollided = true;
        GarbageTossController::OnScore.RaiseIfHeard();
        // A direct hit comes while Flight may still be moving the paper; OnCollision makes the
        // controller stop it.
        if (first) GarbageTossController::OnCollision.RaiseIfHeard();
        world().Destroy(&gameObject());
        return;
    }
    if (isCollided) return;
    GarbageTossController::OnCollision.RaiseIfHeard();
    EnablePhysics();
}

void GarbagePaper::Reflect(eng::FieldTable<GarbagePaper>& f) {
    f.Add("rb", &GarbagePaper::rb);
}

}  // namespace game
