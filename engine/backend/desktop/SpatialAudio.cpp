/*
 * Works out a source's loudness and left-right place from its offset to the listener, keeping no
 * state between calls.
 */
#include "engine/backend/desktop/SpatialAudio.h"

#include <algorithm>
#include <cmath>

namespace eng::desktop {

SpatialMix Spatialize(Vector3 source, float spatialBlend, Vector3 listener, Quaternion listenerRotation) {
    float blend = Mathf::Clamp01(spatialBlend);
    SpatialMix mix;
    if (blend <= 0.f) return mix;
    Vector3 offset = source - listener;
    float distance = glm::length(offset);
    float d = std::clamp(distance, kAudioReferenceDistance, kAudioMaxDistance);
    float attenuation = kAudioReferenceDistance / d;
    float pan = 0.5f;
    // A source on top of the listener has no direction, so it stays centred.
    if (distance > 1e-4f) {
        Vector3 right = listenerRotation * Vector3{1.f, 0.f, 0.f};
        pan = 0.5f + 0.5f * glm::dot(offset / distance, right);
    }
    // At distance 4 attenuation is 0.25; a blend of 0.5 gives 0.625.
    mix.attenuation = 1.f + (attenuation - 1.f) * blend;
    mix.pan = 0.5f + (pan - 0.5f) * blend;
    return mix;
}

}  // namespace eng::desktop
