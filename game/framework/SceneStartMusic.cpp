/*
 * Starts a scene's opening music through the sound event and then copies the playing source's
 * position into the shared `time` every frame. Because `time` is static, it outlives the component
 * and the next scene's instance can start from it.
 */
#include "game/framework/SceneStartMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"
#include "game/framework/SoundManager.h"

namespace game {

eng::AudioSource* SceneStartMusic::Source() const {
    if (eng::AudioSource* own = mainMenuMusic.Get()) return own;
    SoundManager* sounds = SoundManager::Instance();
    return sounds ? sounds->_bgSource.Get() : nullptr;
}

void SceneStartMusic::Start() {
    if (!musicClip) return;
    // `time` goes out as the starting position, so it may be reset only after the event has been
    // raised.
    EventManager::Sounds::ChangeAndPlayMusic.Raise(musicClip, volume, time);
    time = 0.f;
}

void SceneStartMusic::Update() {
    eng::AudioSource* source = Source();
    if (!source) return;
    // Another scene's music on the shared source must not move the opening music's place.
    if (musicClip && source->clip != musicClip) return;
    time = source->time();
}

std::string SceneStartMusic::musicClipName() const {
    return musicClip ? musicClip->name : std::string{};
}

void SceneStartMusic::SetMusicClipName(const std::string& name) {
    // An empty name clears the clip, matching the empty name that musicClipName gives for none.
    musicClip = name.empty() ? nullptr : eng::AudioClip::Load(name);
}

void SceneStartMusic::Reflect(eng::FieldTable<SceneStartMusic>& f) {
    f.Add("mainMenuMusic", &SceneStartMusic::mainMenuMusic)
        .AddProperty<std::string>("musicClip", &SceneStartMusic::musicClipName,
                                  &SceneStartMusic::SetMusicClipName, std::string{})
        .Add("volume", &SceneStartMusic::volume, 0.75f);
}

}  // namespace game
