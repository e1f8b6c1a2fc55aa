#pragma once

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class DayData;
class Task;
class TaskData;

/// The gameplay scene's keeper of the day's tasks: queues them at day start, activates them one after
/// another, routes the player's item events to the active tasks and follows each completion with
/// experience, the next task and the day's end or an after-task ad.
class TaskManager : public eng::Behaviour {
public:
    using TaskPtr = std::shared_ptr<Task>;

    /// Active tasks in activation order; the first is the current one.
    std::vector<TaskPtr> activeTasks;
    std::vector<TaskPtr> inQueueTasks;
    /// Completed since the day started, in completion order.
    std::vector<TaskPtr> completedTasks;
    /// Active tasks plus those handed to their character and not yet activated.
    std::unordered_set<TaskPtr> activeAndAssignedTasks;

    /// Experience granted per completed task; the day manager installs it. Unset grants the table's
    /// default of 50.
    static inline std::function<int()> taskCompletionXP;
    static constexpr int DefaultTaskCompletionXP = 50;

    void SetNextActiveTask();
    void AddTask(const TaskPtr& task);
    void ShowWaypoint(const TaskPtr& task);
    void CompleteTask(TaskPtr task);
    int GetActiveTaskCount();
    TaskPtr GetCurrentActiveTask();
    /// 1-based position in the current day's task list, or -1.
    int GetTaskNum(const TaskPtr& task) const;

    /// Stops the pending start routine and forgets it.
    void StopTasksRoutine();
    /// Sends the first queued task's character to its place when that task is not auto-queued.
    void AiNextTaskMovement();
    /// Raises the task-completed notification with no task.
    void CompleteCurrentTask();

    static void Reflect(eng::FieldTable<TaskManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Attaches every hub handler when `on`, detaches them otherwise.
    void Bind(bool on);
    void OnPickUpTaskItem(ItemType item);
    void OnItemUseEvent(ItemType item, InteractionTarget target);
    void OnDropTaskItem(ItemType item);
    void ActivateAITask(TaskPtr task);
    void CompleteTaskForceFully(TaskPtr task);
    void InQueueCurrentDayTasks(std::shared_ptr<DayData> day);
    void ClearCompletedTasks(std::shared_ptr<DayData> day);
    void LogTaskStartLog(TaskPtr task);
    void LogTaskCompleteLog(TaskPtr task);
    void OnTaskStepCompleteLog(TaskPtr task, std::shared_ptr<TaskData> step);
    void OnTaskStepResetLog(TaskPtr task, std::shared_ptr<TaskData> step);
    void AddDelayForPopups(TaskPtr task, std::shared_ptr<TaskData> step);

    void GiveXP();
    void AreAllTasksCompleted();
    void ShowTaskCompletionAd();
    void SquareBannerOnTaskCompletion();
    void CompleteDay();
    void ClearScriptable();
    bool IsCharacterTaskActive(const TaskPtr& task) const;
    std::shared_ptr<DayData> CurrentDay() const;
    int CurrentDayNumber() const;

    eng::Routine StartTasksAfterDelay();
    eng::Routine SendAfterRealSeconds(float seconds, TaskPtr task);
    eng::Routine SquareBannerRoutine();

    eng::RoutineHandle _taskCheckRoutine;
    /// The day of the last day start, used when nobody answers the current-day query.
    std::shared_ptr<DayData> _startedDay;
    /// Tasks the current day queued; its empty entries are not among them, so they cannot hold the day.
    size_t _queuedTaskCount = 0;
    /// The completion the bookkeeping accepted, so the analytics handler skips ignored repeats.
    const Task* _acceptedCompletion = nullptr;
};

}  // namespace game
