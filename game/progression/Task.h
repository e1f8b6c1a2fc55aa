#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/framework/ParticleType.h"
#include "game/framework/PayloadText.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/progression/AIData.h"
#include "game/progression/Expression.h"
#include "game/progression/TaskCharacter.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskMiniGameType.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A character taking part in a task, with the data it uses there.
struct TaskAi {
    TaskCharacter character = TaskCharacter::NONE;
    std::shared_ptr<AIData> aiData;

    static void Reflect(eng::FieldTable<TaskAi>& f);
};

/// A task of a day: its steps, characters and completion effects. The step logic lives here; the
/// completed-step counter and the steps' flags are run-time state shared by everyone using the asset.
class Task : public eng::DataAsset {
public:
    /// Short label on the task's HUD card.
    std::string taskClass;
    std::string taskTitle;
    TaskMiniGameType taskMiniGameType = TaskMiniGameType::None;
    std::vector<TaskAi> taskCharacters;
    /// True: the task manager activates it itself; false: its character does once in place.
    bool canAutoQueue = true;
    /// The steps in order; the last one guards drop resets.
    std::vector<std::shared_ptr<TaskData>> taskData;
    Expression startExpression = Expression::Smile;
    Expression finishExpression = Expression::None;
    ParticleType onTaskCompleteParticle = ParticleType::None;
    /// When true the held item is dropped as the task completes.
    bool dropItemAfterCompletion = false;

    /// Completed steps so far; only analytics step numbers read it.
    int CurrentTaskStep() const { return _currentTaskStep; }
    void SetCurrentTaskStep(int value) { _currentTaskStep = value; }

    /// True when every step is finished; a task without steps is complete.
    bool IsTaskComplete() const;
    /// Schedules the completion 1 s of game time later when the task is complete. A completion that
    /// is already pending is not scheduled twice.
    void Complete();
    /// True while the 1 s completion delay runs.
    bool IsCompletionPending() const { return _completionToken != nullptr; }
    /// Forgets a pending completion (the scene that timed it is ending).
    void CancelPendingCompletion();
    /// Completes the step and, recursively, its unfinished previous steps.
    void CompleteTaskStep(const std::shared_ptr<TaskData>& step);
    /// Pick-up matching: true when a PickUp step names the item (finished or not).
    bool CheckTaskPickStep(ItemType item);
    /// Item-use matching: true when an Interact step names the item and the target.
    bool CheckTaskInteractionStep(ItemType item, InteractionTarget target);
    /// Undoes the non-Interact steps with this item while the last step is unfinished.
    void CheckTaskStepDropReset(ItemType item);
    /// Hides the waypoints of every step.
    void ResetPreviousWaypoints();
    /// Resets the step and every step it implies, each once.
    void ResetTaskStep(const std::shared_ptr<TaskData>& step);
    /// Finishes every remaining step without following previous steps, then completes.
    void CompleteTaskForcefully();
    /// Every step unfinished; counter 0.
    void ClearTaskDataOnCompletion();
    /// The character of every taskCharacters entry in order.
    std::vector<TaskCharacter> GetAllCharactersInvolved() const;
    /// The character data `character` uses in this task, or null.
    std::shared_ptr<AIData> GetAIDataFor(TaskCharacter character) const;

    static void Reflect(eng::FieldTable<Task>& f);

private:
    std::shared_ptr<Task> self();
    void RunCompletion();
    void CompleteStep(const std::shared_ptr<TaskData>& step);

    int _currentTaskStep = 0;
    /// The pending completion's life: dropping it cancels the delayed call.
    std::shared_ptr<int> _completionToken;
};

/// Raises the plain waypoint notification, then its task-based twin.
void ShowTaskWaypoint(const std::shared_ptr<Task>& task, ItemType item);
void ShowTaskWaypoint(const std::shared_ptr<Task>& task, InteractionTarget target);
void HideTaskWaypoint(const std::shared_ptr<Task>& task, ItemType item);
void HideTaskWaypoint(const std::shared_ptr<Task>& task, InteractionTarget target);

}  // namespace game
