/*
 * Plays effects and music on two sources and sets their loudness through a mixer. Requests arrive
 * as events that the one live instance attaches to in OnEnable, after Awake has claimed the
 * instance. Volumes live in the user preferences: Start applies them to the mixer, and the setters
 * store or reapply them. Remote configuration decides whether directly passed clips may play when
 * memory is low.
 */
#include "game/framework/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "game/framework/EventManager.h"
#include "game/framework/KitRemoteConfig.h"
#include "game/framework/PersistentInstance.h"
#include "game/framework/RemoteValue.h"
#include "game/framework/UserPrefs.h"

namespace game {

namespace {
using EffectShot = void (SoundManager::*)(SoundEffect, float);
using ClipShot = void (SoundManager::*)(std::shared_ptr<eng::AudioClip>, float);
// PlaySoundOneShot is overloaded, so the typed constants pick one overload each and give Attach
// and Detach the same pointer.
constexpr EffectShot kEffectShot = &SoundManager::PlaySoundOneShot;
constexpr ClipShot kClipShot = &SoundManager::PlaySoundOneShot;

// Above the threshold the level climbs linearly from mute at 0 to `fullDb` at 1.
float SliderToDb(float volume, float fullDb) {
    // Written as a negation so that NaN is muted too.
    if (!(volume > 0.72f)) return SoundManager::MUTE_DB;
    // At 0.9 the level is nine tenths of the way from MUTE_DB to `fullDb`; just above the
    // threshold it starts at about 72 percent of the way. A volume over 1 counts as 1.
    return std::min(volume, 1.f) * (fullDb - SoundManager::MUTE_DB) + SoundManager::MUTE_DB;
}
}  // namespace

float SoundManager::EffectsVolumeToDb(float volume) {
    return SliderToDb(volume, NORMAL_DB);
}

float SoundManager::MusicVolumeToDb(float volume) {
    return SliderToDb(volume, BG_NORMAL_DB);
}

bool SoundManager::ParseLowMemSounds(const std::string& text) {
    // Only the number 1 allows the sounds; "0", "2" and text that does not parse all refuse them.
    return RemoteValue::IntOr(text, 0) == 1;
}

void SoundManager::Awake() {
    ClaimPersistentInstance(s_instance, *this);
}

void SoundManager::OnEnable() {
    // A duplicate is on its way out this frame and must not answer alongside the live service.
    if (Instance() != this) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, kEffectShot);
    EventManager::Sounds::PlaySoundOneShotClip.Attach(this, kClipShot);
    EventManager::Sounds::ChangeAndPlayMusic.Attach(this, &SoundManager::PlayMusic);
    EventManager::Sounds::PauseMusic.Attach(this, &SoundManager::PauseMusic);
    EventManager::Sounds::ResumeMusic.Attach(this, &SoundManager::ResumeMusic);
    // The kit's announcement, which calls back at once when the values are already there.
    KitRemoteConfig::Subscribe(this, &SoundManager::CanPlaySoundsInLowMemory);
}

void SoundManager::OnDisable() {
    // A duplicate attached nothing but can still be disabled, so Detach must accept a handler that
    // is not there.
    EventManager::Sounds::PlaySoundOneShotEnum.Detach(this, kEffectShot);
    EventManager::Sounds::PlaySoundOneShotClip.Detach(this, kClipShot);
    EventManager::Sounds::ChangeAndPlayMusic.Detach(this, &SoundManager::PlayMusic);
    EventManager::Sounds::PauseMusic.Detach(this, &SoundManager::PauseMusic);
    EventManager::Sounds::ResumeMusic.Detach(this, &SoundManager::ResumeMusic);
    KitRemoteConfig::Unsubscribe(this, &SoundManager::CanPlaySoundsInLowMemory);
}

void SoundManager::Start() {
    // The saved volume is applied directly, since SetGameSound would only write it back.
    float sound = UserPrefs::soundVolume();
    Set3dSound(sound);
    SetEffectsSound(sound);
    SetBGMusic(UserPrefs::musicVolume());
}

bool SoundManager::SoundOn() const {
    // This tests the stored volume for exactly 0, not the mixer's threshold: at 0.5 effects still
    // start, but at the mute level.
    return UserPrefs::soundVolume() != 0.f;
}

void SoundManager::PlaySoundOneShot(SoundEffect effect, float volume) {
    if (!SoundOn() || !soundsData) return;
    auto clip = soundsData->GetClip(effect);
    if (clip && _effectSource) _effectSource->PlayOneShot(clip, volume);
}

void SoundManager::PlaySoundOneShot(std::shared_ptr<eng::AudioClip> clip, float volume) {
    if (!SoundOn() || !clip || !_effectSource) return;
    // An unset `isLowMemory` counts as enough memory. The overload that takes a SoundEffect plays
    // without this check.
    bool lowMemory = isLowMemory && isLowMemory();
    if (lowMemory && !_canPlaySoundOnLowMem) return;
    _effectSource->PlayOneShot(std::move(clip), volume);
}

void SoundManager::PlayMusic(std::shared_ptr<eng::AudioClip> clip, float volume, float from) {
    eng::AudioSource* source = _bgSource.Get();
    // Asking for the clip already on the source changes nothing, not even volume or position, so
    // the music runs on across scenes.
    if (!source || !clip || source->clip == clip) return;
    // Which music a scene hands over to is otherwise invisible in a headless run.
    eng::Log::Info("SoundManager: music {} from {} s", clip->name, from);
    // The move leaves `clip` null, so its name has to be read before this.
    source->clip = std::move(clip);
    source->SetVolume(volume);
    source->Play();
    // `from` is a place in the new clip, so it is set after the swap.
    source->SetTime(from);
}

void SoundManager::PauseMusic() {
    if (_bgSource) _bgSource->Pause();
}

void SoundManager::ResumeMusic() {
    eng::AudioSource* source = _bgSource.Get();
    if (!source) return;
    // Paused music continues from its place, stopped music with a clip starts, and music already
    // playing is left alone.
    if (source->isPaused())
        source->UnPause();
    else if (!source->isPlaying() && source->clip)
        source->Play();
}

void SoundManager::PlaySound(SoundEffect effect, float volume) {
    // Without a table this passes a null clip, which the other overload ignores.
    PlaySound(soundsData ? soundsData->GetClip(effect) : nullptr, volume);
}

void SoundManager::PlaySound(std::shared_ptr<eng::AudioClip> clip, float /*volume*/) {
    if (!SoundOn() || !clip || !_effectSource) return;
    // The clip goes onto the source itself, replacing that of an earlier call.
    _effectSource->clip = std::move(clip);
    _effectSource->Play();
}

void SoundManager::SetGameSound(float volume) {
    // Stored as well as applied, because SoundOn reads the preference: 0 also keeps new effects
    // from starting.
    UserPrefs::SetSoundVolume(volume);
    Set3dSound(volume);
    SetEffectsSound(volume);
}

void SoundManager::SetBGMusic(float volume) {
    UserPrefs::SetMusicVolume(volume);
    // While muted the new volume is saved but not heard; SetMusicMuted(false) reads it back.
    if (_mixer) _mixer->SetFloat(BgMusic, _musicMuted ? MUTE_DB : MusicVolumeToDb(volume));
}

void SoundManager::SetMusicMuted(bool muted) {
    // The flag is kept so that a later SetBGMusic does not undo the mute. The saved volume is not
    // touched.
    _musicMuted = muted;
    if (_mixer) _mixer->SetFloat(BgMusic, muted ? MUTE_DB : MusicVolumeToDb(UserPrefs::musicVolume()));
}

void SoundManager::Set3dSound(float volume) {
    if (_mixer) _mixer->SetFloat(Sounds3d, EffectsVolumeToDb(volume));
}

void SoundManager::SetEffectsSound(float volume) {
    if (_mixer) _mixer->SetFloat(SoundEffects, EffectsVolumeToDb(volume));
}

void SoundManager::CanPlaySoundsInLowMemory() {
    // The default "1" allows the sounds when the key has no remote value.
    std::string text = eng::sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString(LowMemSoundsKey, "1");
    _canPlaySoundOnLowMem = ParseLowMemSounds(text);
    eng::Log::Info("Zelk >> lowMemorySound {0}", _canPlaySoundOnLowMem);
}

void SoundManager::Reflect(eng::FieldTable<SoundManager>& f) {
    f.Add("_mixer", &SoundManager::_mixer)
        .Add("_effectSource", &SoundManager::_effectSource)
        .Add("_bgSource", &SoundManager::_bgSource)
        .Add("soundsData", &SoundManager::soundsData);
}

}  // namespace game
