/*
 * Tracks the steps of a task: item events finish or reset steps, and once every step is finished
 * the task completes after a delay. Finishing or resetting a step also spreads to its previous
 * steps. Progress is announced through EventManager, whose handlers may call back into the task or
 * change its lists, so flags are set before events are raised and some walks use copies.
 */
#include "game/progression/Task.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/ParticlesManager.h"

namespace game {

namespace {

constexpr double CompletionDelay = 1.0;

// Never called here; its address is the key under which the delayed completion is scheduled.
void CompletionKey() {}

}  // namespace

std::shared_ptr<Task> Task::self() {
    // Throws std::bad_weak_ptr when no shared_ptr owns the task, so a task on the stack cannot use
    // the methods that call this.
    return std::static_pointer_cast<Task>(shared_from_this());
}

bool Task::IsTaskComplete() const {
    // A null entry counts as finished and does not hold the task open.
    return std::all_of(taskData.begin(), taskData.end(),
                       [](const std::shared_ptr<TaskData>& s) { return !s || s->isFinished; });
}

void Task::Complete() {
    if (!IsTaskComplete()) return;
    // A repeated use of an already finished last step, or a forced completion in the same second,
    // must not complete the task a second time.
    if (IsCompletionPending()) return;
    eng::World* world = eng::World::TryCurrent();
    // Leaving before the token is set means nothing is pending, so a later call can still schedule
    // the completion.
    if (!world) {
        eng::Log::Warning("Task {}: no world to time its completion", name());
        return;
    }
    _completionToken = std::make_shared<int>(0);
    world->invokes().Schedule(
        this, _completionToken, eng::InvokeKey::Of(&CompletionKey), [this] { RunCompletion(); },
        eng::Time::timeAsDouble() + CompletionDelay, 0.0);
}

void Task::CancelPendingCompletion() {
    _completionToken.reset();
}

void Task::RunCompletion() {
    // Keeps the asset alive through the handlers, which may drop the last other reference.
    auto keep = self();
    // Dropped before the events, so a handler sees no pending completion and may schedule a new
    // one.
    _completionToken.reset();
    // The flags are cleared before the event, so a handler that starts this task again finds its
    // steps unfinished.
    ClearTaskDataOnCompletion();
    EventManager::Tasks::OnTaskCompleted.Raise(keep);
    if (auto* particles = ParticlesManager::Instance()) particles->Play(onTaskCompleteParticle);
    if (dropItemAfterCompletion) EventManager::Interactions::DropCurrentPickedItem.Raise();
}

void Task::CompleteStep(const std::shared_ptr<TaskData>& step) {
    step->isFinished = true;
    EventManager::Tasks::OnTaskStepCompleted.Raise(self(), step);
    // Runs before the previous steps are finished, so it often finds the task incomplete. With B
    // implying an unfinished A, finishing B does nothing here, then CompleteStep(A) reaches this
    // line again and schedules the completion.
    Complete();
    if (step->completionSound) EventManager::Sounds::PlaySoundOneShotClip.Raise(step->completionSound, 1.f);
    // Finished steps are skipped, so a step is never completed twice even in a looping graph.
    for (const auto& previous : step->previousSteps)
        if (previous && !previous->isFinished) CompleteStep(previous);
}

void Task::CompleteTaskStep(const std::shared_ptr<TaskData>& step) {
    if (step) CompleteStep(step);
}

bool Task::CheckTaskPickStep(ItemType item) {
    auto it = std::find_if(taskData.begin(), taskData.end(), [item](const std::shared_ptr<TaskData>& s) {
        return s && s->taskType == TaskType::PickUp && s->interactionItem == item;
    });
    if (it == taskData.end()) return false;
    auto step = *it;
    // An earlier pick-up still counts as a match, so the caller shows the next waypoint, but no
    // step event is raised again.
    if (step->isFinished) return true;
    CompleteStep(step);
    HideTaskWaypoint(self(), item);
    return true;
}

bool Task::CheckTaskInteractionStep(ItemType item, InteractionTarget target) {
    auto it = std::find_if(taskData.begin(), taskData.end(), [&](const std::shared_ptr<TaskData>& s) {
        return s && s->taskType == TaskType::Interact && s->interactionItem == item &&
               s->interactionTarget == target;
    });
    if (it == taskData.end()) return false;
    auto step = *it;
    // There is no isFinished check as in the pick-up match: a repeated use raises the step event
    // again.
    CompleteStep(step);
    HideTaskWaypoint(self(), target);
    return true;
}

void Task::CheckTaskStepDropReset(ItemType item) {
    if (taskData.empty()) return;
    // Copied: handlers of the reset notifications must not invalidate the walk.
    auto steps = taskData;
    const auto& last = steps.back();
    for (const auto& step : steps) {
        // Tested on each pass because a reset handler may finish the last step meanwhile. A null
        // last entry guards nothing.
        if (last && last->isFinished) return;
        if (!step || step->taskType == TaskType::Interact || step->interactionItem != item) continue;
        ResetPreviousWaypoints();
        ResetTaskStep(step);
    }
}

void Task::ResetPreviousWaypoints() {
    auto me = self();
    for (const auto& step : taskData) {
        if (!step) continue;
        if (step->taskType == TaskType::PickUp)
            HideTaskWaypoint(me, step->interactionItem);
        else
            HideTaskWaypoint(me, step->interactionTarget);
    }
}

void Task::ResetTaskStep(const std::shared_ptr<TaskData>& step) {
    if (!step) return;
    auto me = self();
    // Each step once: steps shared by several previous-step lists, or a looping graph made in code,
    // would otherwise be reset repeatedly or forever.
    std::unordered_set<const TaskData*> visited;
    std::vector<std::shared_ptr<TaskData>> pending{step};
    // Depth first in list order, the order a recursive walk would take.
    while (!pending.empty()) {
        auto current = pending.back();
        pending.pop_back();
        if (!current || !visited.insert(current.get()).second) continue;
        current->isFinished = false;
        EventManager::Tasks::OnTaskStepReset.Raise(me, current);
        ShowTaskWaypoint(me, current->interactionItem);
        // Pushed in reverse because the stack pops from the back: for previous steps A, B the
        // pushes are B, A, so A's branch is walked first.
        for (auto it = current->previousSteps.rbegin(); it != current->previousSteps.rend(); ++it)
            pending.push_back(*it);
    }
}

void Task::CompleteTaskForcefully() {
    auto me = self();
    auto steps = taskData;
    for (const auto& step : steps) {
        // Steps are finished here directly and not through CompleteStep, so Complete runs once,
        // after the whole walk.
        if (!step || step->isFinished) continue;
        step->isFinished = true;
        EventManager::Tasks::OnTaskStepCompleted.Raise(me, step);
        if (step->completionSound)
            EventManager::Sounds::PlaySoundOneShotClip.Raise(step->completionSound, 1.f);
    }
    Complete();
}

void Task::ClearTaskDataOnCompletion() {
    for (const auto& step : taskData)
        if (step) step->isFinished = false;
    _currentTaskStep = 0;
}

std::vector<TaskCharacter> Task::GetAllCharactersInvolved() const {
    std::vector<TaskCharacter> out;
    out.reserve(taskCharacters.size());
    for (const auto& entry : taskCharacters)
        out.push_back(entry.character);
    return out;
}

std::shared_ptr<AIData> Task::GetAIDataFor(TaskCharacter character) const {
    // With a mini game the first entry for the character decides. Without one the character
    // argument is ignored, and the first step that has data answers for everyone.
    if (taskMiniGameType != TaskMiniGameType::None) {
        for (const auto& entry : taskCharacters)
            if (entry.character == character) return entry.aiData;
        return nullptr;
    }
    for (const auto& step : taskData)
        if (step && step->aiData) return step->aiData;
    return nullptr;
}

void ShowTaskWaypoint(const std::shared_ptr<Task>& task, ItemType item) {
    EventManager::Waypoints::ShowPickUpWaypoint.Raise(item);
    EventManager::Waypoints::ShowPickUpWaypointTaskBased.Raise(task, item);
}

void ShowTaskWaypoint(const std::shared_ptr<Task>& task, InteractionTarget target) {
    EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(target);
    EventManager::Waypoints::ShowInteractionTargetWaypointTaskBased.Raise(task, target);
}

void HideTaskWaypoint(const std::shared_ptr<Task>& task, ItemType item) {
    EventManager::Waypoints::HidePickUpWaypoint.Raise(item);
    EventManager::Waypoints::HidePickUpWaypointTaskBased.Raise(task, item);
}

void HideTaskWaypoint(const std::shared_ptr<Task>& task, InteractionTarget target) {
    EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(target);
    EventManager::Waypoints::HideInteractionTargetWaypointTaskBased.Raise(task, target);
}

}  // namespace game
