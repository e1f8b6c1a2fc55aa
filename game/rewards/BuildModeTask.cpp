/*
 * Runs the build-mode tutorial around a task: activation hides the waypoints and schedules
 * StartTask, which blocks input and starts the tutorial, and a completion restores both. The
 * static flag buildModeTaskActive is up from StartTask until completion or disable.
 */
#include "game/rewards/BuildModeTask.h"

#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"

namespace game {

void BuildModeTask::OnEnable() {
    EventManager::Tasks::OnTaskActivated.Attach(this, &BuildModeTask::OnTaskActive);
    EventManager::Tasks::OnTaskCompleted.Attach(this, &BuildModeTask::OnTaskComplete);
}

void BuildModeTask::OnDisable() {
    EventManager::Tasks::OnTaskActivated.Detach(this, &BuildModeTask::OnTaskActive);
    EventManager::Tasks::OnTaskCompleted.Detach(this, &BuildModeTask::OnTaskComplete);
    // The flag outlives the scene; a tutorial left running must not reach the next one.
    CancelInvoke(&BuildModeTask::StartTask);
    buildModeTaskActive = false;
}

void BuildModeTask::OnTaskActive(std::shared_ptr<Task> task) {
    // Only the first taskData entry decides whether this is a build-mode task.
    if (!task || task->taskData.empty() || !task->taskData.front()) return;
    if (task->taskData.front()->interactionTarget != InteractionTarget::BuildMode) return;
    eng::WaypointIndicator::HideAll();
    Invoke(&BuildModeTask::StartTask, kStartDelay);
}

void BuildModeTask::StartTask() {
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::TutorialOnboarding::StartBuildModeTut.Raise();
    // Raised here, not on activation, so the flag stays down during the start delay.
    buildModeTaskActive = true;
}

void BuildModeTask::OnTaskComplete(std::shared_ptr<Task> /*task*/) {
    // The completed task itself is not examined; the flag alone keeps completions outside the
    // tutorial from enabling input or showing waypoints.
    if (!buildModeTaskActive) return;
    buildModeTaskActive = false;
    eng::WaypointIndicator::ShowAll();
    EventManager::TutorialOnboarding::HidePointer.Raise();
    EventManager::TutorialOnboarding::CompleteBuildModeTut.Raise();
    EventManager::InputEvents::EnableInput.Raise();
}

}  // namespace game
