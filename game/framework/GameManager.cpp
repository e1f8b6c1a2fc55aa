/*
 * Keeps the scene's single manager and turns hub events into time scale changes. While enabled it
 * listens for pause, resume and forced resume; a pause writes 0, and both resumes write back
 * GameSpeed's value rather than 1, so a chosen fast-forward survives the pause. Start sends the
 * music request through the same hub, so the manager needs no direct link to the sound code.
 */
#include "game/framework/GameManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameSpeed.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"

namespace game {

void GameManager::Awake() {
    // A second manager destroys its own object and leaves the first in place; the resets below
    // still run for it.
    if (GameManager* live = Instance(); live && live != this)
        world().Destroy(&gameObject());
    else
        s_instance = this;
    // Statics outlive a scene, so without this a day finished earlier would still read as done.
    isDayCompleted = false;
    if (PopUpManager::PopUpDisabled()) PopUpManager::SetPopUpDisabled(false);
}

void GameManager::OnEnable() {
    EventManager::Game::PauseTimeScale.Attach(this, &GameManager::PauseTimeScale);
    EventManager::Game::ResumeTimeScale.Attach(this, &GameManager::ResumeTimeScale);
    EventManager::Game::ResumeTimeScaleForceFully.Attach(this, &GameManager::ResumeTimeScaleForceFully);
}

// Mirrors OnEnable pair by pair; an event added there needs its Detach here.
void GameManager::OnDisable() {
    EventManager::Game::PauseTimeScale.Detach(this, &GameManager::PauseTimeScale);
    EventManager::Game::ResumeTimeScale.Detach(this, &GameManager::ResumeTimeScale);
    EventManager::Game::ResumeTimeScaleForceFully.Detach(this, &GameManager::ResumeTimeScaleForceFully);
}

void GameManager::Start() {
    EventManager::Sounds::ChangeAndPlayMusic.Raise(musicClip, 0.8f, 0.f);
}

void GameManager::PauseTimeScale() {
    eng::Time::SetTimeScale(0.f);
}

void GameManager::ResumeTimeScale() {
    if (!UIManager::IsUIOpen()) eng::Time::SetTimeScale(GameSpeed::Current());
}

// Skips the open-panel test, so time runs even while a panel is showing.
void GameManager::ResumeTimeScaleForceFully() {
    eng::Time::SetTimeScale(GameSpeed::Current());
}

void GameManager::GetAll() {
    int found = 0;
    for (eng::MeshFilter* filter : world().FindObjectsOfType<eng::MeshFilter>()) {
        auto mesh = filter->sharedMesh();
        // Filters without a mesh are passed over, and the name must match exactly.
        if (!mesh || mesh->name != "Combined Mesh (root: scene) 8") continue;
        eng::Log::Info("Found: {}", filter->gameObject().name);
        ++found;
    }
    eng::Log::Info("Total found: {}", found);
}

std::string GameManager::musicClipName() const {
    return musicClip ? musicClip->name : std::string{};
}

void GameManager::SetMusicClipName(const std::string& name) {
    // An empty name clears the clip without attempting a load.
    musicClip = name.empty() ? nullptr : eng::AudioClip::Load(name);
}

void GameManager::Reflect(eng::FieldTable<GameManager>& f) {
    f.Add("PlayerReferenceManager", &GameManager::PlayerReferenceManager)
        .Required()
        .AddProperty<std::string>("musicClip", &GameManager::musicClipName, &GameManager::SetMusicClipName,
                                  std::string{})
        .Required();
}

}  // namespace game
