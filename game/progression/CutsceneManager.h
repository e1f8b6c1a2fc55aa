#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "game/progression/CutScene.h"
#include "game/progression/CutsceneSnap.h"
#include "game/progression/TaskCharacter.h"

namespace eng {
class Animator;
class Camera;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The gameplay scene's cutscene player: hides the HUD and hands, hands the view to its own camera,
/// freezes and poses the family shot by shot, then puts back what the scene found and calls back.
class CutsceneManager : public eng::Behaviour {
public:
    using Callback = std::function<void()>;

    /// Seconds (real time) from the request to the first shot: the middle of the opening fade.
    static constexpr float kSetupSeconds = 0.5f;
    /// Every shot ends with this much of a closing fade, so no shot is shorter.
    static constexpr float kShotTailSeconds = 1.5f;

    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::Camera> cutsceneCamera;
    eng::Ref<eng::Animator> _playerAnim;
    /// The player's full-body model, shown only while a scene plays.
    eng::Ref<eng::Transform> playerModel3d;
    /// The characters a scene may move, keyed by TaskCharacter name; the player model joins as Teacher.
    std::map<std::string, eng::Ref<eng::Transform>> characters;
    /// The shots of each scene, keyed by CutScene name.
    std::map<std::string, std::vector<std::shared_ptr<CutsceneSnap>>> sceneData;
    bool _initialized = false;
    CutScene currentScene = CutScene::None;
    bool isLog = false;

    /// A scene is playing; the task characters wait with their patrol until it ends.
    static inline bool isCutSceneActive = false;
    /// Shows or hides the player's hands; installed by the app, which knows the player's types.
    static inline std::function<void(bool)> showHands;

    /// The hub request: logs the start, then plays.
    void OnCutSceneStart(CutScene scene, Callback callback);
    /// Plays `scene` and calls `callback` once when it is over (at once when it cannot play). A request
    /// while a scene plays waits for it.
    void StartCutScene(CutScene scene, Callback callback);

    /// The manager's view of a character: its node, or null.
    eng::Transform* Character(TaskCharacter who) const;
    const std::vector<std::shared_ptr<CutsceneSnap>>* Shots(CutScene scene) const;

    static void Reflect(eng::FieldTable<CutsceneManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Init();
    void SetUp();
    eng::Routine Play(CutScene scene);
    void PlaceShot(const CutsceneSnap& shot);
    void Finish();
    void Restore();
    void ShowHud(bool show);
    void LogDesignEvent(const char* what);

    std::map<TaskCharacter, eng::Ref<eng::Transform>> _characters;
    std::map<TaskCharacter, eng::Ref<eng::Animator>> _animators;
    std::map<TaskCharacter, CharacterState> _aiStates;
    eng::Ref<eng::Transform> _babyParent;
    Callback onCompleteCallback;
    std::deque<std::pair<CutScene, Callback>> _queued;
    bool _muted = false;
    bool _playing = false;
    eng::RoutineHandle _routine;
};

}  // namespace game
