/*
 * Runs one task card from setup to removal. Init stores the task, draws the reward, builds a row
 * per step and sizes the card; after that the card reacts to hub events, which reach every enabled
 * card and are therefore filtered by task pointer. Step events change a counter from which
 * ScrollTarget derives both the row offset and the card height. Completion schedules the payment
 * and starts the leaving animation, which ends by destroying the card. The size of the card is
 * driven by several paths, so each stops the pending height tween before starting its own change.
 */
#include "game/progression/UITask.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/progression/Task.h"
#include "game/progression/TaskPanelSounds.h"
#include "game/progression/UITaskBar.h"

namespace game {

namespace {
// Rows wait off to the left, then slide in one after another.
constexpr float kBarParkX = -229.f;
// Must stay shorter than kBarFirstDelay: both moves drive the same x, and parking has to end
// before the first slide begins.
constexpr float kBarParkSeconds = 0.05f;
constexpr float kBarShownX = 287.f;
constexpr float kBarSlideSeconds = 0.25f;
constexpr float kBarFirstDelay = 0.5f;
constexpr float kBarStagger = 0.25f;
constexpr float kScrollSeconds = 0.5f;
constexpr float kScrollDelay = 0.5f;
constexpr float kNewTaskSoundSeconds = 0.5f;
// The leaving card folds to a strip, then slides off to the right.
constexpr eng::Vector2 kFoldedSize{484.f, 100.f};
constexpr float kFoldDelay = 1.5f;
constexpr float kFoldSeconds = 0.5f;
constexpr float kSlideDelay = 0.75f;
constexpr float kSlideSeconds = 0.75f;
constexpr float kSlideWorldX = 250.f;

// Adds the coins and reports them to analytics as one source event. If nobody supplies a cash
// transform, flyTo is null and the amount is still raised.
void PayReward(int amount) {
    const eng::Vector3 screenCentre{eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f, 0.f};
    eng::Transform* flyTo = EventManager::UI::GetCashTransform.Raise().value_or(nullptr);
    EventManager::Economy::AddCash.RaiseIfHeard(amount, screenCentre, flyTo, CanvasType::Overlay);
    eng::sdk::GameAnalyticsSdk::AddResourceEvent(eng::sdk::ResourceFlowType::Source, "Coin",
                                                 static_cast<float>(amount), "Gameplay", "TaskComplete");
}
}  // namespace

void UI_TasksExpansion::Expand(int steps) {
    eng::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    // Builds on the current height, so a second call without Collapse in between would add the
    // band and rows twice. With the defaults, a 100 high card with 3 steps becomes 100 + 65 + 120
    // = 285.
    const float height = rt->rect().height + taskTitleOffset + verticalIncrease * static_cast<float>(steps);
    rt->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, height);
}

void UI_TasksExpansion::Collapse() {
    if (eng::RectTransform* rt = rectTransform.Get()) rt->SetSizeDelta(initialSize);
}

void UI_TasksExpansion::Reflect(eng::FieldTable<UI_TasksExpansion>& f) {
    // The values 65 and 40 repeat the member initialisers in the header; change both places
    // together.
    f.Add("taskTitleOffset", &UI_TasksExpansion::taskTitleOffset, 65.f)
        .Add("verticalIncrease", &UI_TasksExpansion::verticalIncrease, 40.f)
        .Add("rectTransform", &UI_TasksExpansion::rectTransform);
}

void UITask::Awake() {
    // Has to be captured before Init expands the card, or Collapse would return to the expanded
    // size.
    if (eng::RectTransform* rt = ui_Expansion.rectTransform.Get()) ui_Expansion.initialSize = rt->sizeDelta();
}

void UITask::OnEnable() {
    Bind(true);
}

void UITask::OnDisable() {
    Bind(false);
}

void UITask::Bind(bool on) {
    using Tasks = EventManager::Tasks;
    eng::Hook(on, Tasks::OnTaskCompleted, this, &UITask::OnTaskCompleted);
    eng::Hook(on, Tasks::OnTaskStepCompleted, this, &UITask::OnTaskStepCompleted);
    eng::Hook(on, Tasks::OnTaskStepReset, this, &UITask::OnTaskStepReset);
}

void UITask::Init(std::shared_ptr<Task> task, const std::string& /*characterSprite*/) {
    _task = std::move(task);
    // With no task stored, the event handlers match nothing and the card stays inert.
    if (!_task) {
        eng::Log::Error("UITask: Init without a task on {}", name());
        return;
    }
    if (eng::Text* t = taskBrief.Get()) t->SetText("- " + _task->taskTitle + " -");
    // The upper bound is exclusive, so the draw is 1 or 2 and the reward 5 or 10.
    _taskCompleteRewardCash = eng::Random::Range(1, 3) * 5;
    CreateBars();
    if (eng::Text* t = taskLabel.Get()) t->SetText(_task->taskClass);
    ui_Expansion.Expand(StepCount());
    // Read after Expand and before SetScroll, which leaves the card's height alone while this is
    // still 0.
    if (eng::RectTransform* card = ui_Expansion.rectTransform.Get()) _fullHeight = card->sizeDelta().y;
    if (eng::Text* t = rewardCashText.Get()) t->SetText(std::to_string(_taskCompleteRewardCash));
    SetScroll();
    // The card may be destroyed before the delayed sound, so the callback holds a checked
    // reference instead of this.
    eng::Ref<UITask> self(this);
    eng::Tween::DelayedCall(
        kNewTaskSoundSeconds,
        [self] {
            if (self) PlayPanelSound(SoundEffect::NewTask);
        },
        true);
}

void UITask::CreateBars() {
    eng::RectTransform* holder = layout.Get();
    if (!holder) {
        eng::Log::Error("UITask: {} has no layout for its rows", name());
        return;
    }
    // Counts rows actually built, not steps visited, so a skipped step leaves no gap in the
    // positions or the stagger.
    int row = 0;
    for (const std::shared_ptr<TaskData>& step : _task->taskData) {
        if (!step) {
            eng::Log::Error("UITask: task {} has an empty step; no row for it", _task->taskTitle);
            continue;
        }
        eng::SceneObject* obj = eng::Resources::Instantiate(uiTaskBar.name, holder);
        if (!obj) continue;
        if (UITaskBar* bar = obj->GetComponent<UITaskBar>())
            bar->Init(step);
        else
            eng::Log::Error("UITask: row template {} has no UITaskBar", uiTaskBar.name);
        // The holder has no layout group: one would pin the rows' x and undo their slide.
        eng::Transform& t = obj->transform();
        eng::Vector3 p = t.localPosition();
        // Rows stack downwards: the third one (row 2) sits at y = -212 and starts its slide after
        // 2 * 0.25 + 0.5 = 1 second.
        p.y = -kRowPitch * static_cast<float>(row);
        t.SetLocalPosition(p);
        eng::DOLocalMoveX(t, kBarParkX, kBarParkSeconds);
        eng::DOLocalMoveX(t, kBarShownX, kBarSlideSeconds)
            .SetDelay(static_cast<float>(row) * kBarStagger + kBarFirstDelay);
        instantiatedBars.emplace_back(obj);
        ++row;
    }
}

int UITask::StepCount() const {
    return _task ? static_cast<int>(_task->taskData.size()) : 0;
}

float UITask::ScrollTarget() const {
    // The last two rows never scroll away. With 5 steps the limit is 3, so 4 completions still
    // give 3 * 106 = 318; with two steps or fewer the result is always 0. The lower clamp absorbs
    // a negative counter.
    const int limit = std::max(StepCount() - 2, 0);
    return static_cast<float>(std::min(std::max(_stepsCompleted, 0), limit)) * kRowPitch;
}

void UITask::SetScroll() {
    eng::RectTransform* holder = layout.Get();
    if (!holder) return;
    // Steps can complete faster than the delayed scroll plays; dropping the old tween leaves one
    // target in force.
    _scroll.Kill();
    _scroll = eng::DOAnchorPosY(*holder, ScrollTarget(), kScrollSeconds).SetDelay(kScrollDelay);
    // Rows that scrolled away leave no blank band at the card's foot.
    eng::RectTransform* card = ui_Expansion.rectTransform.Get();
    if (!card || !isExpanded || _fullHeight <= 0.f) return;
    _fit.Kill();
    // The card loses exactly what the rows scroll: a full height of 500 with one row gone ends at
    // 394. The target is computed from _fullHeight, not the current height, so repeated calls do
    // not accumulate.
    _fit = eng::DOSizeDelta(*card, {card->sizeDelta().x, _fullHeight - ScrollTarget()}, kScrollSeconds)
               .SetDelay(kScrollDelay);
}

void UITask::ToggleTasks() {
    isExpanded = !isExpanded;
    // A height tween still pending would pull the card back to its old target after the toggle.
    _fit.Kill();
    if (isExpanded)
        ui_Expansion.Expand(StepCount());
    else
        ui_Expansion.Collapse();
    SetBarsVisibility(isExpanded);
}

void UITask::SetBarsVisibility(bool visible) {
    for (const eng::Ref<eng::SceneObject>& bar : instantiatedBars)
        if (eng::SceneObject* obj = bar.Get()) obj->SetActive(visible);
}

void UITask::OnTaskStepCompleted(std::shared_ptr<Task> task, std::shared_ptr<TaskData>) {
    if (!task || task != _task) return;
    ++_stepsCompleted;
    SetScroll();
}

void UITask::OnTaskStepReset(std::shared_ptr<Task> task, std::shared_ptr<TaskData>) {
    if (!task || task != _task) return;
    // Can go below zero when a step that was finished before this card existed is reset;
    // ScrollTarget clamps it.
    --_stepsCompleted;
    SetScroll();
}

void UITask::OnTaskCompleted(std::shared_ptr<Task> task) {
    if (!task || task != _task) return;
    // One card pays once, however often its task is reported complete.
    if (_completed) return;
    _completed = true;
    // Earned coins do not depend on the card living on, so the payment is not bound to it.
    const int reward = _taskCompleteRewardCash;
    // Captures the amount by value, so the callback needs nothing from the card.
    eng::Tween::DelayedCall(
        kPaySeconds, [reward] { PayReward(reward); }, true);
    Leave();
}

void UITask::Leave() {
    // Both this tween and the fold drive the card's size.
    _fit.Kill();
    eng::RectTransform* card = ui_Expansion.rectTransform.Get();
    if (!card) card = &eng::RectTransform::Ensure(gameObject());
    eng::Ref<UITask> self(this);
    auto fold = eng::DOSizeDelta(*card, kFoldedSize, kFoldSeconds).OnStart([self] {
        // The mask goes on when folding starts, clipping the children that the shrinking rectangle
        // no longer covers. The check avoids adding a second one.
        if (UITask* t = self.Get())
            if (!t->gameObject().GetComponent<eng::RectMask2D>())
                t->gameObject().AddComponent<eng::RectMask2D>();
    });
    auto slide =
        eng::DOMoveX(transform(), kSlideWorldX, kSlideSeconds).SetEase(eng::Ease::OutQuad).OnStart([] {
            PlayPanelSound(SoundEffect::Swoosh);
        });
    // Counted from the call, the fold runs from 1.5 to 2 seconds and the slide from 2.75 to 3.5,
    // after which the object is destroyed. Changing one delay shifts everything behind it.
    eng::Tween::Sequence()
        .AppendInterval(kFoldDelay)
        .Append(fold)
        .AppendInterval(kSlideDelay)
        .Append(slide)
        .SetTarget(*this)
        .OnComplete([self] {
            if (UITask* t = self.Get()) eng::World::Current().Destroy(&t->gameObject());
        });
}

void UITask::Reflect(eng::FieldTable<UITask>& f) {
    // Only configured fields are listed; the task, its rows, the drawn reward and the step counter
    // are runtime state set by Init and the handlers.
    f.Add("tasks", &UITask::tasks, 0)
        .Add("ui_Expansion", &UITask::ui_Expansion)
        .Add("taskLabel", &UITask::taskLabel)
        .Add("taskBrief", &UITask::taskBrief)
        .Add("interactionBtn", &UITask::interactionBtn)
        .Add("layout", &UITask::layout)
        .Add("uiTaskBar", &UITask::uiTaskBar)
        .Add("arrow", &UITask::arrow)
        .Add("taskHeader", &UITask::taskHeader)
        .Add("characterIcon", &UITask::characterIcon)
        .Add("rewardCashText", &UITask::rewardCashText)
        .Add("isExpanded", &UITask::isExpanded, true);
}

}  // namespace game
