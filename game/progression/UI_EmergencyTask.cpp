/*
 * Runs the card of an active emergency: Init fills it and, for a timed task, attaches it to the
 * game-second tick. Each tick draws the remaining time and then takes one second off. The button
 * and the expired countdown both end in OnClickGiveUp, which destroys the card and raises
 * DeActivateEmergencyTask with the task.
 */
#include "game/progression/UI_EmergencyTask.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/progression/Task.h"

namespace game {

// The leading zero is added by hand: 65 gives "1:05" and 600 gives "10:00". Callers pass zero or
// more, as ShowTime does by clamping.
std::string UI_EmergencyTask::FormatTime(int seconds) {
    const int s = seconds % 60;
    return eng::Format("{0}:{1}{2}", seconds / 60, s < 10 ? "0" : "", s);
}

void UI_EmergencyTask::Awake() {
    // Kept before ShowTime can turn the text red, so the label's own colour can be restored.
    if (eng::Text* t = timer.Get()) _ownColour = t->color;
}

void UI_EmergencyTask::OnEnable() {
    // The tick is not attached here; Init does that, and only when the task has a time limit.
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_EmergencyTask::OnClickGiveUp);
}

void UI_EmergencyTask::OnDisable() {
    EventManager::Timer::OnTickGameTime.Detach(this, &UI_EmergencyTask::OnTickGameTime);
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListeners(this);
}

void UI_EmergencyTask::ReleasePanelCount() {
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
}

void UI_EmergencyTask::Init(const std::string& titleText, int timeForTask, std::shared_ptr<Task> task,
                            bool canCancel) {
    if (eng::Button* b = closeBtn.Get()) b->gameObject().SetActive(canCancel);
    if (eng::Text* t = title.Get()) {
        t->gameObject().SetActive(!titleText.empty());
        t->SetText(titleText);
    }
    // A time of 0 means no limit: the timer box is hidden, no tick is attached and the card stays
    // until the button is pressed.
    if (timeForTask != 0) {
        defaultTime = timeForTask;
        // Detaching first keeps a second Init from attaching the handler twice and counting two
        // seconds per tick.
        EventManager::Timer::OnTickGameTime.Detach(this, &UI_EmergencyTask::OnTickGameTime);
        EventManager::Timer::OnTickGameTime.Attach(this, &UI_EmergencyTask::OnTickGameTime);
    } else if (eng::SceneObject* box = timerContainer.Get()) {
        box->SetActive(false);
    }
    _task = std::move(task);
    ShowTime();
}

void UI_EmergencyTask::ShowTime() {
    eng::Text* t = timer.Get();
    if (!t) return;
    t->color = defaultTime <= UrgentSeconds ? eng::Color{1.f, 0.f, 0.f, 1.f} : _ownColour;
    t->SetText(FormatTime(std::max(defaultTime, 0)));
}

void UI_EmergencyTask::OnTickGameTime() {
    // Drawn before the subtraction, so 0 is visible for a whole tick: starting at 3, the ticks
    // draw 3, 2, 1 and 0, and the fourth brings the count to -1 and gives up.
    ShowTime();
    --defaultTime;
    if (defaultTime < 0) OnClickGiveUp();
}

void UI_EmergencyTask::OnClickGiveUp() {
    // The first call wins, so the deactivation is raised once per card.
    if (_gaveUp) return;
    _gaveUp = true;
    EventManager::Timer::OnTickGameTime.Detach(this, &UI_EmergencyTask::OnTickGameTime);
    world().Destroy(&gameObject());
    EventManager::Tasks::DeActivateEmergencyTask.RaiseIfHeard(_task);
}

void UI_EmergencyTask::Reflect(eng::FieldTable<UI_EmergencyTask>& f) {
    f.Add("title", &UI_EmergencyTask::title)
        .Add("timer", &UI_EmergencyTask::timer)
        .Add("timerContainer", &UI_EmergencyTask::timerContainer)
        .Add("closeBtn", &UI_EmergencyTask::closeBtn)
        .Add("defaultTime", &UI_EmergencyTask::defaultTime, 120);
}

}  // namespace game
