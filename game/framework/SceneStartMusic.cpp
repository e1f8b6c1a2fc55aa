#include "game/framework/SceneStartMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace game {

void SceneStartMusic::Update() {
    if (eng::AudioSource* source = mainMenuMusic.Get()) time = source->time();
}

void SceneStartMusic::Reflect(eng::FieldTable<SceneStartMusic>& f) {
    f.Add("mainMenuMusic", &SceneStartMusic::mainMenuMusic);
}

}  // namespace game
