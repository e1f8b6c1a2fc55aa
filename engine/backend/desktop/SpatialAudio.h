#pragma once

#include "engine/core/Math.h"

namespace eng::desktop {

/// How loud a source is in each ear.
struct SpatialMix {
    /// Distance attenuation, 1 at or inside the reference distance.
    float attenuation = 1.f;
    /// 0 full left .. 1 full right.
    float pan = 0.5f;
};

/// Reference distance of the inverse rolloff: a source this close plays at full volume.
inline constexpr float kAudioReferenceDistance = 1.f;
/// Beyond this a source no longer gets quieter.
inline constexpr float kAudioMaxDistance = 500.f;

/// Attenuation and pan of a source at `source` for a listener at `listener` facing `listenerRotation`,
/// blended from flat (spatialBlend 0) to fully 3D (1).
SpatialMix Spatialize(Vector3 source, float spatialBlend, Vector3 listener, Quaternion listenerRotation);

}  // namespace eng::desktop
