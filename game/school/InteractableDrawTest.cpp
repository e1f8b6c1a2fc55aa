/*
 * Runs a marking duty in which the player works through the sheets in data on a panel. Walking
 * into the armed trigger leads to StartTest, which takes over the player and flies the camera in;
 * OpenPanel then shows the first sheet. Each counted OnSheetMarked moves testIndex on and, after a
 * pause, NextSheet shows another sheet or goes to EndTest. HookRun attaches the run's listeners at
 * the start, and each way out of a run has to detach them.
 */
#include "game/school/InteractableDrawTest.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/UIPanel.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/Task.h"
#include "game/school/DrawTestData.h"
#include "game/school/DrawingArea.h"
#include "game/school/UI_DrawNCheck.h"

namespace game {

namespace {
constexpr int kGuidedBoxes = 3;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

void InteractableDrawTest::Awake() {
    BaseInteractable::Awake();
    Arm(false);
    Show(drawSound, false);
}

void InteractableDrawTest::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractableDrawTest::OnTaskActivated);
}

void InteractableDrawTest::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractableDrawTest::OnTaskActivated);
    HookRun(false);
    EventManager::UI::OnUIClose.Detach(this, &InteractableDrawTest::OnPanelClosed);
}

void InteractableDrawTest::HookRun(bool attach) {
    eng::Hook(attach, OnTestMarked, this, &InteractableDrawTest::OnSheetMarked);
    eng::Hook(attach, DrawingArea::onQuestionMarked, this, &InteractableDrawTest::OnBoxMarked);
    eng::Hook(attach, UpdateDrawingState, this, &InteractableDrawTest::OnDrawing);
}

void InteractableDrawTest::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void InteractableDrawTest::OnTaskActivated(std::shared_ptr<Task> task) {
    if (!task || task->taskMiniGameType != testType || running()) return;
    Arm(true);
}

void InteractableDrawTest::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || running()) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

void InteractableDrawTest::IdleInteraction(IPickable* pickable) {
    if (running()) return;
    if (!data || data->allTests.empty()) {
        // Nothing has been taken from the player yet, so refusing leaves play as it was.
        eng::Log::Error("InteractableDrawTest on {}: no sheets to mark; the duty is refused",
                        gameObject().name);
        // Stays off until the next matching task, so walking in again does not repeat the error.
        Arm(false);
        return;
    }
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    StartTest();
}

void InteractableDrawTest::StartTest() {
    _frame.TakeOverPlayer(true);
    Arm(false);
    HookRun(true);
    isTestActive = true;
    isTestMarked = false;
    testIndex = 0;
    ActivityFrame::View view;
    view.form = ActivityCameraForm::Fly;
    view.own = testCamera;
    _frame.CameraIn(view, [self = eng::Ref<InteractableDrawTest>(this)] {
        if (self) self->OpenPanel();
    });
    // If the run is already over when CameraIn returns, OpenPanel would only return early, so the
    // listeners and the flag are undone here.
    if (running()) return;
    HookRun(false);
    isTestActive = false;
}

void InteractableDrawTest::OpenPanel() {
    if (!running()) return;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    Show(zone, false);
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_DrawNCheck, CanvasType::ScreenSpace).value_or(nullptr);
    UI_DrawNCheck* panel = opened ? opened->GetComponent<UI_DrawNCheck>() : nullptr;
    if (!panel) {
        if (opened) UIPanel::CloseOrDestroy(*opened);
        HookRun(false);
        isTestActive = false;
        return _frame.Abandon("the panel UI_DrawNCheck");
    }
    uiPanel = panel;
    EventManager::UI::OnUIClose.Attach(this, &InteractableDrawTest::OnPanelClosed);
    panel->data = data;
    tutorialStep = 0;
    if (isTutorial) {
        // Every box is locked first because Guide only unlocks; the call below then frees box 0
        // alone.
        for (const auto& q : panel->questions)
            if (DrawingArea* box = q.Get()) box->SetInteractable(false);
        Guide(0, "DrawTick");
    }
    ShowTest();
}

void InteractableDrawTest::ShowTest() {
    if (UI_DrawNCheck* panel = uiPanel.Get()) panel->ShowNextTest();
}

// Guide(1), for example, outlines and unlocks box 1 and takes the outline off box 0 without
// locking it again. From box 3 on, no box is outlined and all are unlocked, which ends the
// guidance.
void InteractableDrawTest::Guide(int box, const char* animation) {
    UI_DrawNCheck* panel = uiPanel.Get();
    if (!panel) return;
    if (eng::Animator* hand = panel->tutorial.Get()) hand->Play(animation);
    const bool free = box >= kGuidedBoxes;
    for (size_t i = 0; i < panel->questions.size(); ++i)
        if (DrawingArea* b = panel->questions[i].Get()) {
            const bool guided = !free && static_cast<int>(i) == box;
            b->SetOutline(guided);
            if (free || guided) b->SetInteractable(true);
        }
}

void InteractableDrawTest::OnBoxMarked() {
    if (!isTestActive || !isTutorial || tutorialStep >= kGuidedBoxes) return;
    ++tutorialStep;
    static const char* const kHand[] = {"DrawTick", "DrawCross", "Idle", "Idle"};
    // The step was raised first, so this reads entries 1 to 3; the animation for box 0 is started
    // by OpenPanel. The guard above keeps the index within the table, which needs one entry more
    // than kGuidedBoxes.
    Guide(tutorialStep, kHand[tutorialStep]);
}

void InteractableDrawTest::OnDrawing(bool on) {
    Show(drawSound, on);
}

// isTestMarked lets one mark per sheet count until NextSheet clears it; a repeated one would raise
// testIndex twice and end the run a sheet early.
void InteractableDrawTest::OnSheetMarked(float, float) {
    if (isTestMarked || !isTestActive) return;
    Show(drawSound, false);
    isTestMarked = true;
    ++testIndex;
    eng::Ref<InteractableDrawTest> self = this;
    eng::Tween::DelayedCall(kNextSheetAfter, [self] {
        if (self) self->NextSheet();
    }).SetTarget(*this);
}

void InteractableDrawTest::NextSheet() {
    // The panel may have been closed during the pause.
    if (!isTestActive) return;
    // With two sheets, the first mark makes testIndex 1 and another sheet is shown; the second
    // makes it 2 and the run ends. isTestMarked stays set then, so late marks are ignored.
    if (!data || testIndex >= static_cast<int>(data->allTests.size())) return EndTest();
    isTestMarked = false;
    ShowTest();
}

void InteractableDrawTest::OnPanelClosed() {
    if (!running() || _closing) return;
    UI_DrawNCheck* panel = uiPanel.Get();
    UIPanel* own = panel ? panel->gameObject().GetComponent<UIPanel>() : nullptr;
    // Some other panel closed: this one still exists and has not reported its own closing.
    if (panel && (!own || !own->reported())) return;
    // Backed out of mid-run: without its panel no sheet can be marked, so give the player back.
    EventManager::UI::OnUIClose.Detach(this, &InteractableDrawTest::OnPanelClosed);
    HookRun(false);
    uiPanel = nullptr;
    isTestActive = false;
    Show(drawSound, false);
    _frame.Abandon("the panel UI_DrawNCheck, closed during the run,");
}

void InteractableDrawTest::EndTest() {
    if (!running() || _closing) return;
    // Set before HandBack, whose first step closes the panel while OnPanelClosed is still
    // attached; the flag keeps that from being taken for backing out. It also blocks a second
    // EndTest.
    _closing = true;
    HookRun(false);
    Show(drawSound, false);
    eng::Ref<InteractableDrawTest> self = this;
    _frame.HandBack(
        InteractionTarget::DrawNCheck_End,
        [self] {
            if (!self) return;
            if (UI_DrawNCheck* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
            self->isTestActive = false;
        },
        [self] {
            if (!self) return;
            // With the listener gone, _closing can drop, leaving the next run free to react to its
            // own panel.
            EventManager::UI::OnUIClose.Detach(self.Get(), &InteractableDrawTest::OnPanelClosed);
            self->_closing = false;
        });
}

void InteractableDrawTest::Reflect(eng::FieldTable<InteractableDrawTest>& f) {
    f.Add("testType", &InteractableDrawTest::testType, TaskMiniGameType::DrawNCheck1)
        .Add("testCamera", &InteractableDrawTest::testCamera)
        .Add("trigger", &InteractableDrawTest::trigger)
        .Add("zone", &InteractableDrawTest::zone)
        .Add("data", &InteractableDrawTest::data)
        .Add("drawSound", &InteractableDrawTest::drawSound)
        .Add("isTutorial", &InteractableDrawTest::isTutorial, false);
}

}  // namespace game
