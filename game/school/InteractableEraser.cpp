/*
 * Runs one board-wiping duty as a chain of event handlers and delayed calls, with each step
 * scheduling the next. A task of the right type arms the start volume, and the player walking in
 * leads to the board check, the camera move and then the panel. The erase surface's completion
 * event starts the ending, which may pass through a cutscene before the player is handed back.
 * `_frame` knows whether a run is on, and `_closing` tells the run's own closing of the panel from
 * the player backing out.
 */
#include "game/school/InteractableEraser.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/UIPanel.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/CutScene.h"
#include "game/progression/Task.h"
#include "game/school/EraseController.h"
#include "game/school/UI_EraseBoard.h"

namespace game {

namespace {
constexpr float kCameraInSeconds = 0.5f;
constexpr float kCameraBackSeconds = 0.7f;
// Counted from ShowGame, not from the moment the player is taken over.
constexpr float kDusterAfter = 2.f;
constexpr float kEndAfterClean = 4.f;

// An unset or destroyed object is skipped, so callers need not check the optional scene fields
// first.
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

void InteractableEraser::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

// Attach and detach share one list, so a subscription added here is also removed on disable.
void InteractableEraser::HookHub(bool attach) {
    eng::Hook(attach, EventManager::Tasks::OnTaskActivated, this, &InteractableEraser::OnTaskActivated);
    eng::Hook(attach, EraseController::OnCompleted, this, &InteractableEraser::OnBoardCompleted);
}

void InteractableEraser::OnEnable() {
    HookHub(true);
}

void InteractableEraser::OnDisable() {
    HookHub(false);
    // This one is attached in ShowGame rather than in HookHub, so a disable during a run has to
    // drop it separately.
    EventManager::UI::OnUIClose.Detach(this, &InteractableEraser::OnPanelClosed);
}

void InteractableEraser::HideGame() {
    // The kill comes first: a duster call still pending would otherwise show the duster again
    // after it was hidden here. It also cancels a pending EndRun.
    eng::Tween::Kill(*this);
    Show(sparkleEffect, false);
    Show(duster, false);
    Show(miniGame, false);
    Show(board, false);
}

void InteractableEraser::OnPanelClosed() {
    if (!running() || _closing) return;
    UI_EraseBoard* panel = uiPanel.Get();
    UIPanel* own = panel ? panel->gameObject().GetComponent<UIPanel>() : nullptr;
    // The close event does not say which panel closed. While our panel still exists, the call
    // counts only if its own UIPanel has reported; otherwise another panel closed and the run goes
    // on.
    if (panel && (!own || !own->reported())) return;
    // Backed out of mid-run (Esc): without its panel the board could never be wiped, so give the player back.
    EventManager::UI::OnUIClose.Detach(this, &InteractableEraser::OnPanelClosed);
    uiPanel = nullptr;
    // The flag belongs to the class, not to one surface, so it would outlast this run if left set.
    EraseController::canErase = false;
    HideGame();
    _frame.Abandon("the panel UI_EraseBoard, closed during the run,");
}

void InteractableEraser::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void InteractableEraser::OnTaskActivated(std::shared_ptr<Task> task) {
    // Only tasks whose mini-game type equals `testType` arm this board; a null task is ignored.
    if (!task || task->taskMiniGameType != testType) return;
    Arm(true);
    Show(board, true);
}

void InteractableEraser::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || running()) return;
    // Other bodies can enter the volume too; only one carrying the player's interaction handler
    // starts the duty.
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

void InteractableEraser::IdleInteraction(IPickable* pickable) {
    Show(board, true);
    EraseController* surface = board ? board->GetComponentInChildren<EraseController>() : nullptr;
    if (!surface || !surface->prepared()) {
        // Nothing has been taken from the player yet, so refusing leaves play as it was.
        eng::Log::Error("InteractableEraser on {}: the board has no picture to erase; the duty is refused",
                        gameObject().name);
        Arm(false);
        return;
    }
    // The use event and the base interaction wait until the board has passed its check, so a
    // refused duty announces nothing.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    Preparation();
}

void InteractableEraser::Preparation() {
    _frame.TakeOverPlayer(false);
    // Disarming at once keeps the start volume from firing again while the camera is moving.
    Arm(false);
    ActivityFrame::View view;
    view.form = ActivityCameraForm::CameraMove;
    view.spot = _cameraPosition;
    view.inSeconds = kCameraInSeconds;
    view.outSeconds = kCameraBackSeconds;
    // The object may be destroyed during the camera move, so the callback holds a Ref and tests
    // it.
    _frame.CameraIn(view, [ref = eng::Ref<InteractableEraser>(this)] {
        if (ref) ref->ShowGame();
    });
}

void InteractableEraser::ShowGame() {
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    Show(miniGame, true);
    eng::Tween::DelayedCall(kDusterAfter, [d = duster] { Show(d, true); }).SetTarget(*this);
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_EraseBoard, CanvasType::ScreenSpace).value_or(nullptr);
    // No handler, no object and an object without the expected component all end as a null panel.
    // In the last case the opened object is closed, so it does not stay on screen.
    UI_EraseBoard* panel = opened ? opened->GetComponent<UI_EraseBoard>() : nullptr;
    if (!panel) {
        if (opened) UIPanel::CloseOrDestroy(*opened);
        HideGame();
        return _frame.Abandon("the panel UI_EraseBoard");
    }
    uiPanel = panel;
    // Attached only once the panel is known to be good, so closing a wrong panel above is never
    // taken for the player backing out.
    EventManager::UI::OnUIClose.Attach(this, &InteractableEraser::OnPanelClosed);
    panel->Init();
}

void InteractableEraser::OnBoardCompleted() {
    // The completion event is shared by the whole class, so it can arrive when this board has no
    // run.
    if (!running()) return;
    Show(sparkleEffect, true);
    if (UI_EraseBoard* panel = uiPanel.Get()) panel->ShowCompletionEffect();
    eng::Tween::DelayedCall(kEndAfterClean, [ref = eng::Ref<InteractableEraser>(this)] {
        if (ref) ref->EndRun();
    }).SetTarget(*this);
}

void InteractableEraser::EndRun() {
    if (!isCutscene) return Close();
    if (UI_EraseBoard* panel = uiPanel.Get()) panel->ShowSpeedUp();
    // Close is called from the cutscene's callback. With nobody to play the scene that callback
    // would never come and the player would stay taken over.
    if (!EventManager::CutScene::StartCutScene.HasHandlers()) {
        // The test's closing scene cannot play; the board is clean, so the duty still ends.
        eng::Log::Error("InteractableEraser on {}: no cutscene player for UsingLaptop", gameObject().name);
        return Close();
    }
    EventManager::CutScene::StartCutScene.Raise(game::CutScene::UsingLaptop,
                                                [ref = eng::Ref<InteractableEraser>(this)] {
                                                    if (ref) ref->Close();
                                                });
}

void InteractableEraser::Close() {
    if (!running() || _closing) return;
    // Set before the hand-back, because closing the panel there raises the close event, and
    // OnPanelClosed would abandon the run without this flag.
    _closing = true;
    eng::Ref<InteractableEraser> self = this;
    _frame.HandBack(
        InteractionTarget::BlackBoard_End,
        [self] {
            if (!self) return;
            self->isCutscene = false;
            if (UI_EraseBoard* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
        },
        [self] {
            if (!self) return;
            // The listener goes before the flag is cleared, so no close report can slip in between
            // and count as backing out.
            EventManager::UI::OnUIClose.Detach(self.Get(), &InteractableEraser::OnPanelClosed);
            self->_closing = false;
            self->HideGame();
        });
}

// The defaults given here repeat the header's initialisers and must be kept in step with them. Run
// state such as `uiPanel` and `_armed` is left out.
void InteractableEraser::Reflect(eng::FieldTable<InteractableEraser>& f) {
    f.Add("trigger", &InteractableEraser::trigger)
        .Add("zone", &InteractableEraser::zone)
        .Add("testType", &InteractableEraser::testType, TaskMiniGameType::BoardErase)
        .Add("board", &InteractableEraser::board)
        .Add("miniGame", &InteractableEraser::miniGame)
        .Add("sparkleEffect", &InteractableEraser::sparkleEffect)
        .Add("duster", &InteractableEraser::duster)
        .Add("isCutscene", &InteractableEraser::isCutscene, false)
        .Add("_cameraPosition", &InteractableEraser::_cameraPosition);
}

}  // namespace game
