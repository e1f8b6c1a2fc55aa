/*
 * Declares the footstep component: the tuning and references that are registered for reflection,
 * and the running state that its update carries between frames.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class CharacterController;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A footstep each time the grounded body has walked `stepDistance`, the clips in turn.
class PlayerFootstep : public eng::Behaviour {
public:
    float stepDistance = 2.f;
    std::vector<std::shared_ptr<eng::AudioClip>> footstepClips;
    eng::Ref<eng::AudioSource> audioSource;
    eng::Ref<eng::CharacterController> controller;
    // Distance since the last step. Standing still or leaving the ground pauses it without
    // clearing it, so a half-finished step carries on afterwards.
    float distanceMoved = 0.f;
    eng::Vector3 lastPosition{0.f};
    int currentFootStep = 0;

    static void Reflect(eng::FieldTable<PlayerFootstep>& f);

protected:
    void Start() override;
    void Update() override;

private:
    void PlayFootstep();
    std::vector<std::string> clipNames() const;
    void SetClipNames(std::vector<std::string> names);
};

}  // namespace game
