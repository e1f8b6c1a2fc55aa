#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace eng {

template <class C>
class FieldTable;

/// Plays clips. Playback advances with game time scaled by pitch, so a clip ends on schedule headless
/// and stands still while the game is paused by time scale 0.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    AudioMixerGroupRef outputAudioMixerGroup;
    bool loop = false;
    bool playOnAwake = true;

    float volume() const { return _volume; }
    /// Clamped to 0..1.
    void SetVolume(float v);
    float pitch() const { return _pitch; }
    /// Clamped to -3..3; negative plays backwards.
    void SetPitch(float p);
    float spatialBlend() const { return _spatialBlend; }
    /// 0 is 2D, 1 is fully 3D; clamped.
    void SetSpatialBlend(float b);
    /// Playback position of the main clip in seconds.
    float time() const { return _time; }
    /// Clamped to the clip; seeks when playing.
    void SetTime(float seconds);

    /// Playing the main clip or any one-shot, and not paused.
    bool isPlaying() const { return (_playing || !_oneShots.empty()) && !_paused; }
    bool isPaused() const { return _paused; }

    /// Starts the clip from the beginning (restarts if playing).
    void Play();
    void Pause();
    void UnPause();
    /// Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    /// Plays `clip` once over whatever is playing, at volume * volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);

    /// Volume after the mixer groups and the listener.
    float effectiveGain() const;

    /// Clip by name (as scenes store it).
    std::string clipName() const { return AudioClip::NameOf(clip); }
    void SetClipName(std::string name);

    static void Reflect(FieldTable<AudioSource>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float remaining;
    };
    uint64_t id() const { return GetInstanceID(); }
    void SyncGain();

    std::vector<OneShot> _oneShots;
    float _volume = 1.f;
    float _pitch = 1.f;
    float _spatialBlend = 0.f;
    float _time = 0.f;
    float _sentGain = -1.f;
    bool _playing = false;
    bool _paused = false;
};

}  // namespace eng
