/*
 * Turns the distance a grounded, moving body covers into one-shot footstep sounds. Start fills in
 * the references that were left unset and takes the first position; Update then adds up the
 * movement between frames and calls PlayFootstep once the total passes the step distance. The clip
 * list is exposed to the field table as names, which the two name methods convert to and from
 * clips.
 */
#include "game/player/PlayerFootstep.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"

namespace game {

namespace {
constexpr float kFootstepVolume = 0.1f;
// Below this squared speed the body counts as standing.
constexpr float kMovingSqrSpeed = 0.01f;
}  // namespace

void PlayerFootstep::Start() {
    if (!audioSource) audioSource = eng::Ref<eng::AudioSource>(gameObject().GetComponent<eng::AudioSource>());
    if (!controller)
        controller =
            eng::Ref<eng::CharacterController>(gameObject().GetComponent<eng::CharacterController>());
    // Without this, the first Update would measure from the zero vector and could count the spawn
    // position as walking.
    lastPosition = transform().position();
}

void PlayerFootstep::Update() {
    eng::Vector3 position = transform().position();
    eng::CharacterController* cc = controller.Get();
    if (cc && cc->isGrounded() && glm::dot(cc->velocity(), cc->velocity()) > kMovingSqrSpeed) {
        distanceMoved += glm::distance(position, lastPosition);
        // The excess is discarded at the reset: with a step distance of 2 and 0.3 per frame, the
        // seventh frame reaches 2.1, plays a step and starts again from 0.
        if (distanceMoved > stepDistance) {
            PlayFootstep();
            distanceMoved = 0.f;
        }
    }
    // Kept up to date while standing or falling too, so those distances never count as steps.
    lastPosition = position;
}

void PlayerFootstep::PlayFootstep() {
    if (footstepClips.empty()) return;
    // The counter only grows and the remainder wraps it: with three clips, a count of 4 picks
    // index 1.
    const auto& clip = footstepClips[static_cast<size_t>(currentFootStep) % footstepClips.size()];
    ++currentFootStep;
    if (eng::AudioSource* source = audioSource.Get(); source && clip)
        source->PlayOneShot(clip, kFootstepVolume);
}

std::vector<std::string> PlayerFootstep::clipNames() const {
    std::vector<std::string> names;
    for (const auto& c : footstepClips)
        names.push_back(eng::AudioClip::NameOf(c));
    return names;
}

void PlayerFootstep::SetClipNames(std::vector<std::string> names) {
    footstepClips.clear();
    for (const auto& n : names)
        footstepClips.push_back(eng::AudioClip::ByName(n));
}

void PlayerFootstep::Reflect(eng::FieldTable<PlayerFootstep>& f) {
    f.Add("stepDistance", &PlayerFootstep::stepDistance, 2.f)
        .AddProperty<std::vector<std::string>>("footstepClips", &PlayerFootstep::clipNames,
                                               &PlayerFootstep::SetClipNames, {})
        .Add("audioSource", &PlayerFootstep::audioSource)
        .Add("controller", &PlayerFootstep::controller);
}

}  // namespace game
