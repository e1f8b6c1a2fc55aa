/*
 * Reports a miss when an object tagged as a ball enters the trigger volume.
 */
#include "game/powerups/MissDetector.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/powerups/BaseBallMiniGame.h"

namespace game {

void MissDetector::OnTriggerEnter(eng::Collider& other) {
    // Bombs that get past cost nothing.
    if (!other.gameObject().CompareTag("Ball")) return;
    BaseBallMiniGame::OnHitMiss.RaiseIfHeard();
    // As a trigger itself, the ball is no longer stopped by solid colliders.
    other.isTrigger = true;
}

void MissDetector::Reflect(eng::FieldTable<MissDetector>& f) {
    f.Add("collider", &MissDetector::collider);
}

}  // namespace game
