#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityFrame.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;
class UI_EraseBoard;

/// The board-erasing duty: armed by a board-erase task, started when the player walks into its volume;
/// moves the player camera to the board, opens the erase panel, and gives everything back once the
/// board is clean.
class InteractableEraser : public BaseInteractable {
public:
    /// The start volume: on while armed.
    eng::Ref<eng::Collider> trigger;
    /// The start marker: shown while armed.
    eng::Ref<eng::SceneObject> zone;
    TaskMiniGameType testType = TaskMiniGameType::BoardErase;
    /// The chalk board, shown while armed and running; its surface takes a new picture each time.
    eng::Ref<eng::SceneObject> board;
    /// The erase set-up, shown during the run.
    eng::Ref<eng::SceneObject> miniGame;
    eng::Ref<eng::SceneObject> sparkleEffect;
    /// Shown 2 s into the run.
    eng::Ref<eng::SceneObject> duster;
    /// The panel of the current run; null between runs.
    eng::Ref<UI_EraseBoard> uiPanel;
    /// The run closes a test: its end waits for the laptop cutscene.
    bool isCutscene = false;
    /// Where the player camera looks at the board from.
    eng::Ref<eng::Transform> _cameraPosition;

    bool armed() const { return _armed; }
    bool running() const { return _frame.running(); }

    void IdleInteraction(IPickable* pickable) override;
    /// Ends the run: the camera goes back and the player is given back.
    void Close();

    static void Reflect(eng::FieldTable<InteractableEraser>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void OnBoardCompleted();
    void OnPanelClosed();
    void HideGame();
    void Arm(bool on);
    void Preparation();
    void ShowGame();
    void EndRun();
    void HookHub(bool attach);

    ActivityFrame _frame{*this, "InteractableEraser"};
    bool _armed = false;
    // The run's own close is under way, so its panel's close report is expected.
    bool _closing = false;
};

}  // namespace game
