/*
 * Keeps one step row in line with its step. Init shows the initial state at once, while later
 * completion and reset events are matched by step pointer, since each enabled row hears all of
 * them. A completion plays a pulse and changes the tick and picture only when the row has grown; a
 * reset cancels that chain and changes them immediately. The two tween handles keep the row's
 * scale and the tick's scale independent.
 */
#include "game/progression/UITaskBar.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskPanelSounds.h"

namespace game {

namespace {
constexpr float kPulseScale = 1.07f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kTickSeconds = 0.3f;
// Longer than kTickSeconds, so the tick has finished popping in before the row shrinks back.
constexpr float kSettleDelay = 0.5f;
constexpr float kSettleSeconds = 0.3f;
}  // namespace

void UITaskBar::OnEnable() {
    Bind(true);
}

void UITaskBar::OnDisable() {
    Bind(false);
}

void UITaskBar::Bind(bool on) {
    eng::Hook(on, EventManager::Tasks::OnTaskStepCompleted, this, &UITaskBar::OnTaskStepCompleted);
    eng::Hook(on, EventManager::Tasks::OnTaskStepReset, this, &UITaskBar::OnTaskStepReset);
}

void UITaskBar::Init(std::shared_ptr<TaskData> step) {
    _taskData = std::move(step);
    // A row without a step keeps its template look, and its handlers ignore every event.
    if (!_taskData) return;
    SetTaskText(_taskData->GetTaskString());
    // Steps are shared assets, so one may already be done when its task's card appears.
    SetTick(_taskData->isFinished);
    SetTaskBarImage(_taskData->isFinished);
}

void UITaskBar::SetTaskText(const std::string& text) {
    if (eng::Text* t = taskText.Get()) t->SetText(text);
}

void UITaskBar::SetTick(bool on) {
    eng::SceneObject* tick = tickObj.Get();
    if (!tick) return;
    // An earlier pop still running would keep writing the scale that is reset below.
    _tickPop.Kill();
    tick->SetActive(on);
    tick->transform().SetLocalScale(eng::Vector3{0.f});
    _tickPop = eng::DOScale(tick->transform(), 1.f, kTickSeconds).SetEase(eng::Ease::OutBack);
}

void UITaskBar::SetTaskBarImage(bool complete) {
    if (eng::Image* image = taskBarImage.Get())
        image->SetSpriteName(complete ? taskBar_completeSprite : taskBar_IncompleteSprite);
}

void UITaskBar::OnTaskStepCompleted(std::shared_ptr<Task>, std::shared_ptr<TaskData> step) {
    if (!step || step != _taskData) return;
    PlayPanelSound(SoundEffect::ActionPerformed);
    eng::Ref<UITaskBar> self(this);
    // A repeated completion restarts the pulse instead of running two on the same scale.
    _pulse.Kill();
    // Grows for 0.2 seconds, ticks, waits 0.5 and settles in 0.3, about one second in all.
    _pulse = eng::DOScale(transform(), kPulseScale, kPulseSeconds).OnComplete([self] {
        UITaskBar* bar = self.Get();
        if (!bar) return;
        bar->SetTick(true);
        bar->SetTaskBarImage(true);
        // Stored in the same handle, so a reset during the wait or the settling can still cancel
        // it.
        bar->_pulse = eng::DOScale(bar->transform(), 1.f, kSettleSeconds).SetDelay(kSettleDelay);
    });
}

void UITaskBar::OnTaskStepReset(std::shared_ptr<Task>, std::shared_ptr<TaskData> step) {
    if (!step || step != _taskData) return;
    // A completion still pulsing would tick the row after the reset.
    if (_pulse.IsActive()) {
        _pulse.Kill();
        // The killed tween leaves the row somewhere between 1 and 1.07, and nothing else would
        // bring it back.
        transform().SetLocalScale(eng::Vector3{1.f});
    }
    SetTick(false);
    SetTaskBarImage(false);
}

void UITaskBar::Reflect(eng::FieldTable<UITaskBar>& f) {
    f.Add("taskBarImage", &UITaskBar::taskBarImage)
        .Add("taskBar_IncompleteSprite", &UITaskBar::taskBar_IncompleteSprite, std::string())
        .Add("taskBar_completeSprite", &UITaskBar::taskBar_completeSprite, std::string())
        .Add("taskText", &UITaskBar::taskText)
        .Add("tickObj", &UITaskBar::tickObj);
}

}  // namespace game
