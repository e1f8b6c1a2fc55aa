/*
 * Runs the tasks of a day from queue to completion. A day start queues its tasks, and after a
 * delay the first one whose characters are free is started; item events then go to the active
 * tasks, and a completed task frees its characters for another. When as many tasks are completed
 * as were queued, the day ends after a further delay. A task waiting for its character is only in
 * activeAndAssignedTasks, while an active one is in activeTasks as well. Analytics, ads and popup
 * delays hang on the same events.
 */
#include "game/progression/TaskManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIManager.h"
#include "game/progression/DayData.h"
#include "game/progression/Task.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

constexpr float FirstTaskDelay = 1.5f;
constexpr float DayEndDelay = 5.5f;
constexpr float CompletionAdDelay = 2.5f;
constexpr float StartLogDelay = 0.1f;
constexpr float BannerShowDelay = 1.5f;
// Counted from the start of the banner routine, not from the showing: the banner is up for 3.5 -
// 1.5 = 2 seconds.
constexpr float BannerHideDelay = 3.5f;
constexpr int PopUpDelayPerStep = 10;

using E = EventManager;

// Compares pointers, so two assets with equal content are different tasks.
bool Contains(const std::vector<TaskManager::TaskPtr>& list, const TaskManager::TaskPtr& task) {
    return std::find(list.begin(), list.end(), task) != list.end();
}

/// Asset path, or the title of a task made in code, for log lines.
std::string Label(const eng::DataAsset& asset, const std::string& title = {}) {
    if (!asset.name().empty()) return asset.name();
    return title.empty() ? std::string("(unnamed)") : "\"" + title + "\"";
}

void SendNativeEvent(const std::string& step) {
    eng::sdk::GameAnalyticsSdk::AddDesignEvent("ZelkCore:GoogleMobileAds:Native:" + step);
}

}  // namespace

void TaskManager::Reflect(eng::FieldTable<TaskManager>& f) {
    f.Add("activeTasks", &TaskManager::activeTasks)
        .Add("inQueueTasks", &TaskManager::inQueueTasks)
        .Add("completedTasks", &TaskManager::completedTasks);
}

void TaskManager::OnEnable() {
    Bind(true);
}

void TaskManager::OnDisable() {
    Bind(false);
    // Step flags live in shared assets and outlast this object, so without this the progress would
    // carry over to the next user of the same tasks.
    ClearScriptable();
}

// One list serves both attaching and detaching, so a handler added here is also removed in
// OnDisable.
void TaskManager::Bind(bool on) {
    // Attach order matters: handlers of one event run in the order they were attached.
    eng::Hook(on, E::Interactions::ItemAlreadyPickedEvent, this, &TaskManager::OnPickUpTaskItem);
    eng::Hook(on, E::Interactions::ItemPickUpEvent, this, &TaskManager::OnPickUpTaskItem);
    eng::Hook(on, E::Interactions::ItemUseEvent, this, &TaskManager::OnItemUseEvent);
    eng::Hook(on, E::Interactions::ItemDropEvent, this, &TaskManager::OnDropTaskItem);
    eng::Hook(on, E::Interactions::ItemThrowEvent, this, &TaskManager::OnDropTaskItem);
    // Must stay ahead of LogTaskCompleteLog on the same event, which reads the _acceptedCompletion
    // mark set by CompleteTask.
    eng::Hook(on, E::Tasks::OnTaskCompleted, this, &TaskManager::CompleteTask);
    eng::Hook(on, E::Tasks::AIActivateTask, this, &TaskManager::ActivateAITask);
    eng::Hook(on, E::Tasks::CompleteTaskForcefully, this, &TaskManager::CompleteTaskForceFully);
    eng::Hook(on, E::Day::OnDayStart, this, &TaskManager::InQueueCurrentDayTasks);
    // Runs after the new tasks are queued but before the first one starts, because activation
    // waits for FirstTaskDelay.
    eng::Hook(on, E::Day::OnDayStart, this, &TaskManager::ClearCompletedTasks);
    eng::Hook(on, E::Tasks::GetActiveTaskCount, this, &TaskManager::GetActiveTaskCount);
    eng::Hook(on, E::Tasks::OnTaskActivated, this, &TaskManager::LogTaskStartLog);
    eng::Hook(on, E::Tasks::OnTaskCompleted, this, &TaskManager::LogTaskCompleteLog);
    eng::Hook(on, E::Tasks::OnTaskStepCompleted, this, &TaskManager::OnTaskStepCompleteLog);
    eng::Hook(on, E::Tasks::OnTaskStepReset, this, &TaskManager::OnTaskStepResetLog);
    eng::Hook(on, E::Tasks::StartNextTask, this, &TaskManager::SetNextActiveTask);
    eng::Hook(on, E::Tasks::GetCurrentActiveTask, this, &TaskManager::GetCurrentActiveTask);
    eng::Hook(on, E::Tasks::OnTaskStepCompleted, this, &TaskManager::AddDelayForPopups);
}

std::shared_ptr<DayData> TaskManager::CurrentDay() const {
    // Both no answer and a null day fall through to the day last passed to InQueueCurrentDayTasks.
    if (auto answer = E::Day::GetCurrentDay.Raise(); answer && *answer) return *answer;
    return _startedDay;
}

int TaskManager::CurrentDayNumber() const {
    auto day = CurrentDay();
    return day ? day->dayNumber : DayData{}.dayNumber;
}

// ---- Day start and activation

void TaskManager::InQueueCurrentDayTasks(std::shared_ptr<DayData> day) {
    // A start still waiting from an earlier day event is dropped, so two routines do not both
    // activate a task.
    StopTasksRoutine();
    _startedDay = day;
    // Counts the tasks really queued, without null entries, since AreAllTasksCompleted compares
    // the completed ones with it.
    _queuedTaskCount = 0;
    auto current = CurrentDay();
    if (!current) {
        eng::Log::Warning("TaskManager: a day started without day data; nothing to queue");
        return;
    }
    if (current->tasks.empty())
        eng::Log::Warning("TaskManager: {} has no tasks; nothing to queue",
                          Label(*current, current->dayName));
    for (const auto& task : current->tasks) {
        if (!task) {
            eng::Log::Warning("TaskManager: {} lists an empty task; skipped",
                              Label(*current, current->dayName));
            continue;
        }
        inQueueTasks.push_back(task);
        ++_queuedTaskCount;
    }
    _taskCheckRoutine = StartRoutine(StartTasksAfterDelay());
}

eng::Routine TaskManager::StartTasksAfterDelay() {
    co_await eng::Seconds(FirstTaskDelay);
    // The wait is over; with the handle cleared, a day start raised from the calls below does not
    // stop the routine that is running them.
    _taskCheckRoutine = {};
    // With nothing to do the day is already done; no completion would ever end it.
    if (_queuedTaskCount == 0) {
        // Here 0 completed equals 0 queued, which takes the day-end branch.
        AreAllTasksCompleted();
        co_return;
    }
    SetNextActiveTask();
}

void TaskManager::StopTasksRoutine() {
    if (_taskCheckRoutine) StopRoutine(_taskCheckRoutine);
    _taskCheckRoutine = {};
}

void TaskManager::ClearCompletedTasks(std::shared_ptr<DayData>) {
    completedTasks.clear();
}

// A task is blocked when it shares a character with an active or assigned task. One without
// characters is never blocked.
bool TaskManager::IsCharacterTaskActive(const TaskPtr& task) const {
    for (TaskCharacter character : task->GetAllCharactersInvolved())
        for (const auto& other : activeAndAssignedTasks)
            for (TaskCharacter busy : other->GetAllCharactersInvolved())
                if (busy == character) return true;
    return false;
}

void TaskManager::SetNextActiveTask() {
    // A blocked task is passed over without losing its place: with A blocked and B free, B starts
    // and A stays at the front.
    auto it = std::find_if(inQueueTasks.begin(), inQueueTasks.end(),
                           [this](const TaskPtr& t) { return !IsCharacterTaskActive(t); });
    if (it == inQueueTasks.end()) return;
    TaskPtr task = *it;
    inQueueTasks.erase(it);
    if (task->canAutoQueue) {
        AddTask(task);
    } else {
        // Inserted before the event because ActivateAITask accepts only tasks in this set, and a
        // handler may activate the task at once. It also marks the characters as busy while the
        // task waits.
        activeAndAssignedTasks.insert(task);
        E::Tasks::AIAddTask.Raise(task);
    }
}

void TaskManager::AddTask(const TaskPtr& task) {
    if (!task) return;
    if (task->taskData.empty())
        eng::Log::Warning("TaskManager: task {} has no steps", Label(*task, task->taskTitle));
    // The lists are updated before the event, so handlers asking for the active count or the
    // current task already see this one.
    activeTasks.push_back(task);
    activeAndAssignedTasks.insert(task);
    E::Tasks::OnTaskActivated.Raise(task);
    ShowWaypoint(task);
}

void TaskManager::ActivateAITask(TaskPtr task) {
    // Only a task handed to its character and not yet active may be activated by it: a repeat or a
    // stray activation would list the task twice or start one the day never assigned.
    if (!task || !activeAndAssignedTasks.contains(task) || Contains(activeTasks, task)) {
        eng::Log::Warning("TaskManager: activation of task {} ignored; it is not waiting for its character",
                          task ? Label(*task, task->taskTitle) : std::string("null"));
        return;
    }
    AddTask(task);
}

void TaskManager::ShowWaypoint(const TaskPtr& task) {
    // Only the first unfinished PickUp or Interact step gets a waypoint; steps of another type are
    // passed over.
    for (const auto& step : task->taskData) {
        if (!step || step->isFinished) continue;
        if (step->taskType == TaskType::Interact) {
            ShowTaskWaypoint(task, step->interactionTarget);
            return;
        }
        if (step->taskType == TaskType::PickUp) {
            ShowTaskWaypoint(task, step->interactionItem);
            return;
        }
    }
}

void TaskManager::AiNextTaskMovement() {
    // Looks only at the front of the queue, and acts only if that task is one its character has to
    // activate.
    if (inQueueTasks.empty() || inQueueTasks.front()->canAutoQueue) return;
    E::Tasks::AIMoveToTaskPos.Raise(inQueueTasks.front());
}

// ---- Routing of the player's item events

void TaskManager::OnPickUpTaskItem(ItemType item) {
    // A copy: a match may complete a task and change the list under the walk.
    auto tasks = activeTasks;
    // No return after a match: one pick-up may advance several active tasks.
    for (const auto& task : tasks)
        if (task->CheckTaskPickStep(item)) ShowWaypoint(task);
}

void TaskManager::OnItemUseEvent(ItemType item, InteractionTarget target) {
    auto tasks = activeTasks;
    for (const auto& task : tasks) {
        if (task->CheckTaskInteractionStep(item, target)) {
            ShowWaypoint(task);
            return;
        }
    }
    // No task wanted this use, so it counts like a drop and undoes the steps that name the item. A
    // match returns earlier, so a use advances one task at most.
    for (const auto& task : tasks)
        task->CheckTaskStepDropReset(item);
}

void TaskManager::OnDropTaskItem(ItemType item) {
    auto tasks = activeTasks;
    for (const auto& task : tasks)
        task->CheckTaskStepDropReset(item);
}

void TaskManager::CompleteTaskForceFully(TaskPtr task) {
    // This only finishes the steps. The task stays in activeTasks until its delayed
    // OnTaskCompleted arrives.
    if (task && Contains(activeTasks, task)) task->CompleteTaskForcefully();
}

// ---- Completion

void TaskManager::CompleteTask(TaskPtr task) {
    // Cleared first, so a null or repeated completion leaves no mark and LogTaskCompleteLog stays
    // silent.
    _acceptedCompletion = nullptr;
    if (!task) return;
    // Counting a task twice would end the day before its last task is done.
    if (Contains(completedTasks, task) && !activeAndAssignedTasks.contains(task)) {
        eng::Log::Warning("TaskManager: task {} already completed; repeat ignored",
                          Label(*task, task->taskTitle));
        return;
    }
    _acceptedCompletion = task.get();
    completedTasks.push_back(task);
    std::erase(activeTasks, task);
    // Must come before SetNextActiveTask, or the finished task would still block its own
    // characters.
    activeAndAssignedTasks.erase(task);
    auto day = CurrentDay();
    int maxActive = day ? day->maximumActiveTasks : DayData{}.maximumActiveTasks;
    // One completion starts at most one task, and tasks waiting for their character use up the
    // limit too. With a maximum of 2, one remaining task allows a start (1 < 2), two do not.
    if (static_cast<int>(activeAndAssignedTasks.size()) < maxActive) SetNextActiveTask();
    GiveXP();
    AreAllTasksCompleted();
    E::Tasks::CompletedTasksNum.Raise(static_cast<int>(completedTasks.size()),
                                      static_cast<int>(_queuedTaskCount));
}

void TaskManager::CompleteCurrentTask() {
    E::Tasks::OnTaskCompleted.Raise(nullptr);
}

void TaskManager::GiveXP() {
    int xp = taskCompletionXP ? taskCompletionXP() : DefaultTaskCompletionXP;
    E::Experience::AddExperience.Raise(xp);
}

void TaskManager::AreAllTasksCompleted() {
    if (completedTasks.size() == _queuedTaskCount) {
        GameManager::isDayCompleted = true;
        // isDayCompleted is already true during this delay, while DayCompleted is raised only when
        // it ends.
        Invoke(&TaskManager::CompleteDay, DayEndDelay);
        E::UI::HideBottomButtons.Raise();
        SquareBannerOnTaskCompletion();
        return;
    }
    auto ready = MenuAds::IsAggressiveAdReady.Raise();
    if (ready && *ready) {
        // Restarts the countdown, so completions at 0 s and 1 s lead to one ad at 3.5 s instead of
        // two.
        CancelInvoke(&TaskManager::ShowTaskCompletionAd);
        Invoke(&TaskManager::ShowTaskCompletionAd, CompletionAdDelay);
        return;
    }
    SquareBannerOnTaskCompletion();
}

void TaskManager::ShowTaskCompletionAd() {
    if (auto* wrapper = ZelkCoreWrapper::Instance()) wrapper->ShowInterstitial(nullptr, "TaskCompletion");
}

void TaskManager::SquareBannerOnTaskCompletion() {
    if (!ZelkCoreWrapper::canShowSquareBanner) return;
    // Days below 2 show no banner; if nobody answers, the banner goes ahead.
    if (auto dayNum = E::Day::GetDayNum.Raise(); dayNum && *dayNum < 2) return;
    SendNativeEvent("Show");
    // Only an explicit "not loaded" stops here, before input is disabled, since no routine would
    // run to enable it again.
    if (auto loaded = E::AdEvents::IsSquareBannerLoaded.Raise(); loaded && !*loaded) {
        SendNativeEvent("AwaitingLoad");
        return;
    }
    E::InputEvents::DisableInput.Raise();
    eng::WaypointIndicator::HideAll();
    StartRoutine(SquareBannerRoutine());
}

eng::Routine TaskManager::SquareBannerRoutine() {
    // Real time: the banner moment runs its course even while a panel pauses the game.
    co_await eng::RealSeconds(BannerShowDelay);
    // An open panel skips only the showing. The rest must still run, because it gives back input
    // and the waypoints.
    if (!UIManager::IsUIOpen()) E::AdEvents::ShowSquareBanner.Raise(BannerPosition::Bottom);
    co_await eng::RealSeconds(BannerHideDelay - BannerShowDelay);
    E::InputEvents::EnableInput.Raise();
    E::AdEvents::HideSquareBanner.Raise();
    eng::WaypointIndicator::ShowAll();
}

void TaskManager::CompleteDay() {
    // Brings back the buttons hidden when the last task was completed.
    E::UI::ShowBottomButtons.Raise();
    E::Day::DayCompleted.Raise();
}

// ---- Queries

int TaskManager::GetActiveTaskCount() {
    return static_cast<int>(activeTasks.size());
}

TaskManager::TaskPtr TaskManager::GetCurrentActiveTask() {
    return activeTasks.empty() ? nullptr : activeTasks.front();
}

int TaskManager::GetTaskNum(const TaskPtr& task) const {
    auto day = CurrentDay();
    if (!day) return -1;
    auto it = std::find(day->tasks.begin(), day->tasks.end(), task);
    // Numbers start at 1: the task at index 1 gives 2, and a task outside the day gives -1.
    return it == day->tasks.end() ? -1 : static_cast<int>(it - day->tasks.begin()) + 1;
}

// ---- Analytics and popups

void TaskManager::LogTaskStartLog(TaskPtr task) {
    StartRoutine(SendAfterRealSeconds(StartLogDelay, task));
}

eng::Routine TaskManager::SendAfterRealSeconds(float seconds, TaskPtr task) {
    co_await eng::RealSeconds(seconds);
    // Day and task number are read after the wait, so they reflect the day current at sending.
    ZelkCoreSDK::LogDesignEvent(
        eng::Format("Gameplay:Day{0}:Task{1}:Start", CurrentDayNumber(), GetTaskNum(task)));
}

void TaskManager::LogTaskCompleteLog(TaskPtr task) {
    // Logs only the completion that CompleteTask has just accepted; clearing the mark keeps it
    // from being logged twice.
    if (!task || task.get() != _acceptedCompletion) return;
    _acceptedCompletion = nullptr;
    ZelkCoreSDK::LogDesignEvent(
        eng::Format("Gameplay:Day{0}:Task{1}:Complete", CurrentDayNumber(), GetTaskNum(task)));
}

void TaskManager::OnTaskStepCompleteLog(TaskPtr task, std::shared_ptr<TaskData>) {
    if (!task) return;
    // Raised before logging here, but lowered after logging in the reset, so both carry the same
    // number: from 1, completing logs Step2, and a reset then logs Step2 and returns to 1.
    task->SetCurrentTaskStep(task->CurrentTaskStep() + 1);
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:Day{0}:Task{1}:Step{2}:Complete", CurrentDayNumber(),
                                            GetTaskNum(task), task->CurrentTaskStep()));
}

void TaskManager::OnTaskStepResetLog(TaskPtr task, std::shared_ptr<TaskData>) {
    if (!task) return;
    ZelkCoreSDK::LogDesignEvent(eng::Format("Gameplay:Day{0}:Task{1}:Step{2}:Reset", CurrentDayNumber(),
                                            GetTaskNum(task), task->CurrentTaskStep()));
    task->SetCurrentTaskStep(task->CurrentTaskStep() - 1);
}

void TaskManager::AddDelayForPopups(TaskPtr, std::shared_ptr<TaskData>) {
    PopUpManager::AddPopUpDelay(PopUpDelayPerStep);
}

// ---- End of scene

void TaskManager::ClearScriptable() {
    // A task may sit in more than one list; clearing it again changes nothing further.
    auto clear = [](const TaskPtr& task) {
        if (!task) return;
        // Without this, a completion still waiting out its delay would be raised after the lists
        // were cleaned up.
        task->CancelPendingCompletion();
        task->ClearTaskDataOnCompletion();
    };
    for (const auto& t : inQueueTasks)
        clear(t);
    for (const auto& t : activeTasks)
        clear(t);
    for (const auto& t : completedTasks)
        clear(t);
    for (const auto& t : activeAndAssignedTasks)
        clear(t);
}

}  // namespace game
