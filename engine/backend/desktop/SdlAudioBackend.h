#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng::desktop {

/// Plays audio sources through SDL2_mixer channels: the source's main clip on one channel, one-shots on
/// others. Gains arrive already mixed (source, groups, listener); distance and pan are added here.
/// Pitch is accepted but not applied, as SDL2_mixer has no resampling per channel.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the audio device; false (logged) when there is none.
    static bool Open();
    ~SdlAudioBackend() override;

    void Play(uint64_t source, const AudioClip& clip, float startSeconds, bool loop, float gain,
              float pitch) override;
    void PlayOneShot(uint64_t source, const AudioClip& clip, float gain, float pitch) override;
    void Pause(uint64_t source) override;
    void Resume(uint64_t source) override;
    void Stop(uint64_t source) override;
    void SetGain(uint64_t source, float gain) override;
    void SetPitch(uint64_t, float) override {}
    void SetSpatial(uint64_t source, float spatialBlend, Vector3 position) override;
    void SetListener(Vector3 position, Quaternion rotation) override;

private:
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
        Mix_Chunk* slice;  // a view into chunk when playback started part way; freed with the voice
        bool main;
    };
    struct Source {
        float gain = 1.f;
        float blend = 0.f;
        Vector3 position{0.f};
        std::vector<Voice> voices;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Start(uint64_t id, const AudioClip& clip, float startSeconds, bool loop, float gain, bool main);
    void Apply(Source& s);
    bool Alive(const Voice& v) const;
    void Release(Voice& v);
    void Prune(Source& s);

    std::unordered_map<const AudioClip*, Mix_Chunk*> _chunks;
    std::unordered_map<uint64_t, Source> _sources;
    Vector3 _listener{0.f};
    Quaternion _listenerRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace eng::desktop
