#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace eng {

class AudioClip;

/// What audio sources tell the sound output. Headless it is the null back end; the desktop front end
/// plays through its mixer. Sources are named by an id that stays stable while the source lives.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts (or restarts) the source's main clip at `startSeconds`.
    virtual void Play(uint64_t source, const AudioClip& clip, float startSeconds, bool loop, float gain,
                      float pitch) = 0;
    virtual void PlayOneShot(uint64_t source, const AudioClip& clip, float gain, float pitch) = 0;
    virtual void Pause(uint64_t source) = 0;
    virtual void Resume(uint64_t source) = 0;
    /// Stops the main clip and every one-shot of the source.
    virtual void Stop(uint64_t source) = 0;
    /// The final gain: source volume, mixer groups and listener volume multiplied.
    virtual void SetGain(uint64_t source, float gain) = 0;
    virtual void SetPitch(uint64_t source, float pitch) = 0;
    /// 0 is flat 2D, 1 fully 3D at `position`.
    virtual void SetSpatial(uint64_t source, float spatialBlend, Vector3 position) = 0;
    virtual void SetListener(Vector3 position, Quaternion rotation) = 0;

    /// The back end in use; never null (the null back end by default).
    static AudioBackend& Current();
    /// Installs a back end; null puts the null back end back.
    static void Set(std::unique_ptr<AudioBackend> backend);
};

/// Plays nothing; every call is accepted.
class NullAudioBackend : public AudioBackend {
public:
    void Play(uint64_t, const AudioClip&, float, bool, float, float) override {}
    void PlayOneShot(uint64_t, const AudioClip&, float, float) override {}
    void Pause(uint64_t) override {}
    void Resume(uint64_t) override {}
    void Stop(uint64_t) override {}
    void SetGain(uint64_t, float) override {}
    void SetPitch(uint64_t, float) override {}
    void SetSpatial(uint64_t, float, Vector3) override {}
    void SetListener(Vector3, Quaternion) override {}
};

}  // namespace eng
