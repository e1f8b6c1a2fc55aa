#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/framework/PlayerReferenceManager.h"

namespace eng {
class AudioClip;
}

namespace game {

/// The gameplay scene's manager: the player's references, the day-completed flag, and the pause and
/// resume of game time that panels ask for through the hub.
class GameManager : public eng::Behaviour {
public:
    /// The live game manager of the gameplay scene; null once it has been destroyed.
    static GameManager* Instance() { return s_instance.Get(); }
    /// True once every task of the day is done; cleared when a game manager is created.
    static inline bool isDayCompleted = false;

    eng::Ref<game::PlayerReferenceManager> PlayerReferenceManager;
    /// The gameplay music, started on the first frame.
    std::shared_ptr<eng::AudioClip> musicClip;

    void PauseTimeScale();
    /// Resumes only while no panel is open, so closing one of two panels keeps the game paused.
    void ResumeTimeScale();
    void ResumeTimeScaleForceFully();
    /// Diagnostic: logs the objects that still carry the combined scene mesh.
    void GetAll();

    std::string musicClipName() const;
    void SetMusicClipName(const std::string& name);
    static void Reflect(eng::FieldTable<GameManager>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    static inline eng::Ref<GameManager> s_instance;
};

}  // namespace game
