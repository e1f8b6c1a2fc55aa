#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/interaction/BaseInteractable.h"
#include "game/progression/TaskMiniGameType.h"
#include "game/school/ActivityFrame.h"
#include "game/school/ClassHooks.h"

namespace eng {
class Camera;
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DrawTestData;
class Task;
class UI_DrawNCheck;

/// The marking desk: flies its camera in, opens the marking panel and walks through every sheet of its
/// data once; the first sheet's first boxes are guided in the tutorial form.
class InteractableDrawTest : public BaseInteractable {
public:
    /// A sheet was finished: its marking and tick percentages.
    static inline ClassNotification<float, float> OnTestMarked{"InteractableDrawTest.OnTestMarked"};
    /// A finger went down (true) or up on an answer box.
    static inline ClassNotification<bool> UpdateDrawingState{"InteractableDrawTest.UpdateDrawingState"};

    static constexpr float kFlySeconds = 1.f;
    static constexpr float kNextSheetAfter = 1.f;

    TaskMiniGameType testType = TaskMiniGameType::DrawNCheck1;
    eng::Ref<eng::Camera> testCamera;
    eng::Ref<eng::Collider> trigger;
    eng::Ref<eng::SceneObject> zone;
    std::shared_ptr<DrawTestData> data;
    eng::Ref<eng::SceneObject> drawSound;
    bool isTutorial = false;

    eng::Ref<UI_DrawNCheck> uiPanel;
    int testIndex = 0;
    bool isTestActive = false;
    bool isTestMarked = false;
    int tutorialStep = 0;

    bool armed() const { return _armed; }
    bool running() const { return _frame.running(); }

    void IdleInteraction(IPickable* pickable) override;
    /// Asks the panel for its next sheet.
    void ShowTest();

    static void Reflect(eng::FieldTable<InteractableDrawTest>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void OnTaskActivated(std::shared_ptr<Task> task);
    void Arm(bool on);
    void HookRun(bool attach);
    void StartTest();
    void OpenPanel();
    void OnSheetMarked(float markingPercent, float tickPercent);
    void OnBoxMarked();
    void OnDrawing(bool on);
    void NextSheet();
    void EndTest();
    void OnPanelClosed();
    void Guide(int box, const char* animation);

    ActivityFrame _frame{*this, "InteractableDrawTest"};
    bool _armed = false;
    bool _closing = false;
};

}  // namespace game
