/*
 * Owns the task panel: it opens when a task is activated, gains one card per task, and closes some
 * time after a completion if no task is left. A game-time tick drives an idle counter that shakes
 * the panel as a reminder, and completed steps or tasks set it back to zero. Four buttons hide,
 * unhide, collapse and expand the container through one shared animation handle. Every late update
 * restacks the cards and fits the container to them, because cards change height and disappear on
 * their own without telling the panel.
 */
#include "game/progression/UITaskManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/progression/TaskPanelSounds.h"
#include "game/progression/UITask.h"

namespace game {

namespace {
constexpr float kScaleSeconds = 0.5f;
constexpr float kMoveSeconds = 0.5f;
constexpr float kShakeSeconds = 1.f;
constexpr float kShakeDegrees = 10.f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 45.f;

void SetButtonShown(const eng::Ref<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.Get()) b->gameObject().SetActive(shown);
}
}  // namespace

void UITaskManager::Awake() {
    // Measured once and reused as the reference width for the hide, unhide and resize targets.
    if (eng::RectTransform* c = tasksContainer.Get()) _containerWidth = c->rect().width;
}

void UITaskManager::Start() {
    // A task may already have opened the panel between creation and the first frame.
    if (isTaskPanelOpen) return;
    if (eng::RectTransform* c = tasksContainer.Get()) c->gameObject().SetActive(false);
}

void UITaskManager::OnEnable() {
    Bind(true);
}

void UITaskManager::OnDisable() {
    Bind(false);
}

void UITaskManager::Bind(bool on) {
    using Tasks = EventManager::Tasks;
    eng::Hook(on, Tasks::OnTaskActivated, this, &UITaskManager::OnTaskActivated);
    eng::Hook(on, Tasks::OnTaskCompleted, this, &UITaskManager::OnTaskCompleted);
    eng::Hook(on, EventManager::Timer::OnTickGameTime, this, &UITaskManager::CheckIfCanShakePanel);
    eng::Hook(on, Tasks::OnTaskStepCompleted, this, &UITaskManager::ResetShakeTimer);
    eng::Hook(on, Tasks::DisableReminder, this, &UITaskManager::DisableReminder);
    eng::Hook(on, Tasks::EnableReminder, this, &UITaskManager::EnableReminder);
    // Adding and removing go through the same button and method pairs, so enabling and disabling
    // stay symmetrical.
    auto button = [this, on](const eng::Ref<eng::Button>& ref, void (UITaskManager::*method)()) {
        eng::Button* b = ref.Get();
        if (!b) return;
        if (on)
            b->onClick.AddListener(this, method);
        else
            b->onClick.RemoveListener(this, method);
    };
    button(collapseBtn, &UITaskManager::OnClickCollapse);
    button(expandBtn, &UITaskManager::OnClickExpand);
    button(hideBtn, &UITaskManager::OnClickHide);
    button(unhideBtn, &UITaskManager::OnClickUnhide);
}

void UITaskManager::OnTaskActivated(std::shared_ptr<Task> task) {
    if (!isTaskPanelOpen) {
        if (eng::RectTransform* c = tasksContainer.Get()) {
            // A closing animation may still be running; it would shrink the panel again and
            // deactivate it at the end.
            scaleAnimation.Kill();
            c->gameObject().SetActive(true);
            // Starts from zero so that OutBack pops the panel up, slightly past its final scale
            // and back.
            c->SetLocalScale(eng::Vector3{0.f});
            scaleAnimation = eng::DOScale(*c, kOpenScale, kScaleSeconds).SetEase(eng::Ease::OutBack);
        }
        isTaskPanelOpen = true;
    }
    eng::Transform* parent = content.Get();
    if (!parent) {
        eng::Log::Error("UITaskManager: no content to hold the task cards");
        // The panel is already marked open here, so later activations skip the opening animation.
        return;
    }
    eng::SceneObject* card = eng::Resources::Instantiate(ui_TaskTemplate.name, parent);
    if (!card) return;
    UITask* ui = card->GetComponent<UITask>();
    if (!ui) {
        eng::Log::Error("UITaskManager: card template {} has no UITask", ui_TaskTemplate.name);
        return;
    }
    ui->Init(std::move(task), std::string());
}

void UITaskManager::OnTaskCompleted(std::shared_ptr<Task>) {
    currentTime = 0.f;
    eng::Ref<UITaskManager> self(this);
    // The check waits and then asks for the count afresh, so a task activated in the meantime
    // keeps the panel open.
    eng::Tween::DelayedCall(
        kCloseCheckSeconds,
        [self] {
            if (UITaskManager* m = self.Get()) m->CloseIfNoTaskActive();
        },
        true);
}

void UITaskManager::CloseIfNoTaskActive() {
    // Unanswered means unknown: the panel stays as it is.
    std::optional<int> active = EventManager::Tasks::GetActiveTaskCount.Raise();
    if (!active || *active != 0) return;
    // Cleared before the closing animation, so a task arriving while it plays takes the opening
    // path in OnTaskActivated.
    isTaskPanelOpen = false;
    eng::RectTransform* c = tasksContainer.Get();
    if (!c) return;
    scaleAnimation.Kill();
    // The callback outlives this call, so it holds a checked reference to the container, not the
    // raw pointer.
    eng::Ref<eng::SceneObject> container(c->gameObject());
    scaleAnimation = eng::DOScale(*c, 0.f, kScaleSeconds).SetEase(eng::Ease::OutBack).OnComplete([container] {
        if (eng::SceneObject* o = container.Get()) o->SetActive(false);
    });
}

void UITaskManager::CheckIfCanShakePanel() {
    std::optional<int> active = EventManager::Tasks::GetActiveTaskCount.Raise();
    // Each tick counts as one unit and only while a task is active; with no task, or no answer,
    // the counter pauses. With a delayTimer of 30, the 30th counted tick after a reset triggers
    // the reminder.
    if (active && *active > 0) currentTime += 1.f;
    if (currentTime < delayTimer) return;
    if (reminderEnabled) {
        ShakePanel();
        EventManager::Tasks::TaskCompletionReminder.RaiseIfHeard();
    }
    // Also reset when reminders are off, so enabling them later does not fire one at once for a
    // long overdue interval.
    currentTime = 0.f;
}

void UITaskManager::ResetShakeTimer(std::shared_ptr<Task>, std::shared_ptr<TaskData>) {
    currentTime = 0.f;
}

void UITaskManager::ShakePanel() {
    PlayPanelSound(SoundEffect::ReminderBell);
    if (eng::RectTransform* c = tasksContainer.Get())
        eng::DOShakeRotation(*c, kShakeSeconds, eng::Vector3{0.f, 0.f, kShakeDegrees}, kShakeVibrato,
                             kShakeRandomness, true);
    eng::SceneObject* warning = warningObj.Get();
    if (!warning) return;
    eng::Ref<eng::SceneObject> mark(warning);
    // The tween animates nothing and serves as a timer: its start shows the warning and its
    // completion hides it.
    eng::Tween::Custom([] {}, [](float, float) {}, kWarningSeconds, this)
        .OnStart([mark] {
            if (eng::SceneObject* o = mark.Get()) o->SetActive(true);
        })
        .OnComplete([mark] {
            if (eng::SceneObject* o = mark.Get()) o->SetActive(false);
        });
}

bool UITaskManager::ButtonsLocked() {
    return GameManager::isDayCompleted || PopUpManager::PopUpDisabled();
}

// Common gate of the four button handlers. When locked it returns before touching anything, so a
// running animation goes on; otherwise it stops that animation, because the handler is about to
// start its own on the same handle.
bool UITaskManager::BeginButtonPress() {
    if (ButtonsLocked()) return false;
    expansionAnimation.Kill();
    PlayPanelSound(SoundEffect::UI_Click);
    return true;
}

void UITaskManager::OnClickHide() {
    if (!BeginButtonPress()) return;
    if (eng::RectTransform* c = tasksContainer.Get())
        expansionAnimation = eng::DOAnchorPosX(*c, kHiddenPeek - _containerWidth / 2.f, kMoveSeconds);
    SetButtonShown(unhideBtn, true);
    SetButtonShown(hideBtn, false);
}

void UITaskManager::OnClickUnhide() {
    if (!BeginButtonPress()) return;
    if (eng::RectTransform* c = tasksContainer.Get())
        expansionAnimation = eng::DOAnchorPosX(*c, _containerWidth / 2.f - kHiddenPeek, kMoveSeconds);
    SetButtonShown(unhideBtn, false);
    SetButtonShown(hideBtn, true);
}

void UITaskManager::OnClickCollapse() {
    if (!BeginButtonPress()) return;
    // Keeps LateUpdate from fitting the container back to its cards while it is collapsed.
    _collapsed = true;
    if (eng::RectTransform* c = tasksContainer.Get())
        expansionAnimation = eng::DOSizeDelta(*c, {_containerWidth, kCollapsedHeight}, kMoveSeconds);
    SetButtonShown(expandBtn, true);
    SetButtonShown(collapseBtn, false);
}

void UITaskManager::OnClickExpand() {
    if (!BeginButtonPress()) return;
    _collapsed = false;
    if (eng::RectTransform* c = tasksContainer.Get())
        expansionAnimation = eng::DOSizeDelta(*c, {_containerWidth, ExpandedHeight()}, kMoveSeconds);
    SetButtonShown(expandBtn, false);
    SetButtonShown(collapseBtn, true);
}

// Active cards in child order. StackCards and ExpandedHeight both use this list, so the positions
// and the container height are based on the same cards.
std::vector<eng::RectTransform*> UITaskManager::Cards() const {
    std::vector<eng::RectTransform*> cards;
    if (eng::Transform* parent = content.Get())
        for (eng::Transform* child : parent->children()) {
            eng::SceneObject& card = child->gameObject();
            if (auto* rect = card.activeSelf() ? card.GetComponent<eng::RectTransform>() : nullptr)
                cards.push_back(rect);
        }
    return cards;
}

void UITaskManager::StackCards() {
    float y = 0.f;
    for (eng::RectTransform* card : Cards()) {
        // Only the height is placed: a leaving card slides sideways on its own.
        const eng::Vector2 at = card->anchoredPosition();
        if (at.y != -y) card->SetAnchoredPosition({at.x, -y});
        // Uses the live height, so cards below move up as one folds: after a 200 high card the
        // next sits at -(200 + kCardSpacing).
        y += card->rect().height + kCardSpacing;
    }
}

float UITaskManager::ExpandedHeight() const {
    eng::Transform* parent = content.Get();
    auto* holder = parent ? parent->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!holder) return kExpandedHeight;
    // The cards start below the container's header band; each is followed by one gap.
    float height = -holder->anchoredPosition().y;
    for (eng::RectTransform* card : Cards())
        height += card->rect().height + kCardSpacing;
    // The default height is a floor, so one short card does not shrink the panel below it.
    return std::max(kExpandedHeight, height);
}

void UITaskManager::LateUpdate() {
    if (!isTaskPanelOpen) return;
    StackCards();
    eng::RectTransform* c = tasksContainer.Get();
    // While collapsed the height belongs to OnClickCollapse, and during a button animation to the
    // tween; writing it here would fight either one.
    if (!c || _collapsed || expansionAnimation.IsActive()) return;
    const float height = ExpandedHeight();
    // Written only on a difference, so a settled panel is not resized every frame.
    if (c->sizeDelta().y != height) c->SetSizeDelta({_containerWidth, height});
}

void UITaskManager::Reflect(eng::FieldTable<UITaskManager>& f) {
    // The open and collapsed flags, the idle counter and the measured width are left out, being
    // runtime state.
    f.Add("content", &UITaskManager::content)
        .Add("ui_TaskTemplate", &UITaskManager::ui_TaskTemplate)
        .Add("collapseBtn", &UITaskManager::collapseBtn)
        .Add("expandBtn", &UITaskManager::expandBtn)
        .Add("hideBtn", &UITaskManager::hideBtn)
        .Add("unhideBtn", &UITaskManager::unhideBtn)
        .Add("warningObj", &UITaskManager::warningObj)
        .Add("tasksContainer", &UITaskManager::tasksContainer)
        .Add("delayTimer", &UITaskManager::delayTimer, 30.f)
        .Add("characterSprites", &UITaskManager::characterSprites)
        .Add("reminderEnabled", &UITaskManager::reminderEnabled, true);
}

}  // namespace game
