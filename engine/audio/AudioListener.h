#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

/// The ears of the scene, usually on the main camera. The global volume scales every source.
class AudioListener : public Behaviour {
public:
    /// Master volume 0..1.
    static float volume() { return s_volume; }
    static void SetVolume(float v);
    /// The enabled listener of the current world, or null.
    static AudioListener* current();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static inline float s_volume = 1.f;
};

}  // namespace eng
