#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/SoundData.h"
#include "game/framework/SoundEffect.h"

namespace eng {
class AudioClip;
class AudioMixer;
class AudioSource;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The game's one audio service, kept across scenes: one-shot effects, the music track and the two
/// volume settings mapped onto the mixer.
class SoundManager : public eng::Behaviour {
public:
    static SoundManager* Instance() { return s_instance.Get(); }

    static constexpr const char* BgMusic = "bgVolume";
    static constexpr const char* Sounds3d = "3dVolume";
    static constexpr const char* SoundEffects = "effectsVolume";
    static constexpr float MUTE_DB = -80.f;
    static constexpr float NORMAL_DB = 5.f;
    static constexpr float BG_NORMAL_DB = -10.f;
    /// Remote value: 1 lets clip one-shots play while the device is short of memory.
    static constexpr const char* LowMemSoundsKey = "lowMemSounds";

    /// The low-memory test; the services kit installs its handler here. Unset reads as not low.
    static inline std::function<bool()> isLowMemory;

    std::shared_ptr<eng::AudioMixer> _mixer;
    eng::Ref<eng::AudioSource> _effectSource;
    eng::Ref<eng::AudioSource> _bgSource;
    std::shared_ptr<SoundData> soundsData;
    bool _canPlaySoundOnLowMem = true;

    /// Plays the effect's clip once, unless sound is switched off or the table has no clip for it.
    void PlaySoundOneShot(SoundEffect effect, float volume);
    /// Plays the clip once, unless sound is switched off or memory is short and the remote value forbids it.
    void PlaySoundOneShot(std::shared_ptr<eng::AudioClip> clip, float volume);
    /// Starts another track from `from` seconds; the track already loaded is left alone, even paused.
    void PlayMusic(std::shared_ptr<eng::AudioClip> clip, float volume, float from);
    void PauseMusic();
    void ResumeMusic();
    /// Replaces whatever the effects source plays; the volume argument is not applied.
    void PlaySound(SoundEffect effect, float volume);
    void PlaySound(std::shared_ptr<eng::AudioClip> clip, float volume);

    /// Stores the sound setting and applies it to the positional and effects buses.
    void SetGameSound(float volume);
    /// Stores the music setting and applies it to the music bus.
    void SetBGMusic(float volume);
    /// Silences the music bus for a while without touching the stored setting, so a quit while muted
    /// keeps the player's volume.
    void SetMusicMuted(bool muted);
    bool musicMuted() const { return _musicMuted; }
    void Set3dSound(float volume);
    void SetEffectsSound(float volume);

    /// Reads the remote low-memory switch again.
    void CanPlaySoundsInLowMemory();

    /// Slider to decibels: every value up to 0.72 mutes.
    static float EffectsVolumeToDb(float volume);
    static float MusicVolumeToDb(float volume);
    /// True only for a remote text that reads as the integer 1.
    static bool ParseLowMemSounds(const std::string& text);

    static void Reflect(eng::FieldTable<SoundManager>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool SoundOn() const;
    bool _musicMuted = false;
    static inline eng::Ref<SoundManager> s_instance;
};

}  // namespace game
