/*
 * Turns the distance an object covers into step sounds. Each frame, while the nav agent reports
 * speed, Update adds the move since the last frame, and once the sum passes stepDistance it plays
 * the next clip and starts again from zero.
 */
#include "game/progression/AI_Footsteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/progression/AudioClipField.h"

namespace game {

namespace {
// Compared with a squared speed, which spares a square root; 0.01 means a speed of 0.1.
constexpr float kStillSpeedSquared = 0.01f;
constexpr float kStepVolume = 0.1f;
}  // namespace

void AI_Footsteps::Start() {
    navigationAgent = gameObject().GetComponent<eng::NavMeshAgent>();
    lastPosition = transform().position();
}

void AI_Footsteps::Update() {
    eng::Vector3 now = transform().position();
    if (eng::NavMeshAgent* agent = navigationAgent.Get()) {
        eng::Vector3 v = agent->velocity();
        if (v.x * v.x + v.y * v.y + v.z * v.z > kStillSpeedSquared) {
            distanceMoved += glm::length(now - lastPosition);
            // With a stepDistance of 2 and 0.3 moved per frame, the seventh frame reaches 2.1 and
            // sounds; the extra 0.1 is dropped.
            if (distanceMoved > stepDistance) {
                PlayStep();
                distanceMoved = 0.f;
            }
        }
    }
    // Kept current even when still or without an agent, so a shift made then is not counted as
    // walking later.
    lastPosition = now;
}

void AI_Footsteps::PlayStep() {
    // The remainder below would divide by zero on an empty list.
    if (footstepClips.empty()) return;
    auto clip = footstepClips[static_cast<size_t>(currentFootStep) % footstepClips.size()];
    if (eng::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip, kStepVolume);
    ++currentFootStep;
}

void AI_Footsteps::Reflect(eng::FieldTable<AI_Footsteps>& f) {
    f.Add("stepDistance", &AI_Footsteps::stepDistance, 2.f)
        .Add("footstepClips", &AI_Footsteps::footstepClips)
        .Add("audioSource", &AI_Footsteps::audioSource);
}

}  // namespace game
