#pragma once

#include <memory>

#include "game/framework/EventManager.h"
#include "game/framework/ParticleType.h"
#include "game/framework/ParticlesManager.h"

namespace eng {
class AudioClip;
}

namespace game {

// The one-shot sounds and effects the scripted power-up scenes cue; an unset clip or a scene without
// the sound service or the effects register skips the cue.

inline void PlayClip(const std::shared_ptr<eng::AudioClip>& clip, float volume) {
    if (clip) EventManager::Sounds::PlaySoundOneShotClip.RaiseIfHeard(clip, volume);
}

inline void PlayParticles(ParticleType type) {
    if (ParticlesManager* particles = ParticlesManager::Instance()) particles->Play(type);
}

}  // namespace game
