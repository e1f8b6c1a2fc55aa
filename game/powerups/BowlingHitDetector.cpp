/*
 * Sorts what enters the lane-end trigger: a ball schedules the end of the shot, a pin is counted
 * on the spot.
 */
#include "game/powerups/BowlingHitDetector.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Tween.h"
#include "game/powerups/BowlingArena.h"
#include "game/powerups/BowlingBall.h"
#include "game/powerups/BowlingPin.h"

namespace game::bowling {

void HitDetector::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().GetComponentInParent<BowlingBall>()) {
        BowlingArena::PlayHitSound.RaiseIfHeard(0, 1.f);
        // Pins arriving during the delay still count towards this shot, since it is settled only
        // when UpdateScore is raised.
        eng::Tween::DelayedCall(
            ShotEndDelay, [] { BowlingArena::UpdateScore.RaiseIfHeard(); }, true)
            .SetTarget(*this);
        return;
    }
    if (Pin* pin = other.gameObject().GetComponentInParent<Pin>()) pin->Score();
}

void HitDetector::Reflect(eng::FieldTable<HitDetector>& /*f*/) {}

}  // namespace game::bowling
