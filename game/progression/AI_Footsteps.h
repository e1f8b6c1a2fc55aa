/*
 * Declares the step-sound behaviour, whose distance sum, last position and clip counter carry over
 * from one Update to the next.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class NavMeshAgent;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Step sounds, in turn, every `stepDistance` metres walked.
class AI_Footsteps : public eng::Behaviour {
public:
    float stepDistance = 2.f;
    std::vector<std::shared_ptr<eng::AudioClip>> footstepClips;
    eng::Ref<eng::AudioSource> audioSource;
    // Looked up on the same object in Start; without it no steps sound.
    eng::Ref<eng::NavMeshAgent> navigationAgent;
    float distanceMoved = 0.f;
    eng::Vector3 lastPosition{0.f};
    // Keeps counting up; its remainder by the number of clips picks the sound.
    int currentFootStep = 0;

    static void Reflect(eng::FieldTable<AI_Footsteps>& f);

protected:
    void Start() override;
    void Update() override;

private:
    void PlayStep();
};

}  // namespace game
