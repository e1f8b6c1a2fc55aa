#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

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

/// The seconds a straight-segment path from `from` through `points` takes at `speed` units a second: a
/// path tween is timed by duration only.
inline float PathSeconds(eng::Vector3 from, const std::vector<eng::Vector3>& points, float speed) {
    float length = 0.f;
    for (const eng::Vector3& p : points) {
        length += glm::distance(from, p);
        from = p;
    }
    return speed > 0.f ? length / speed : 0.f;
}

}  // namespace game
