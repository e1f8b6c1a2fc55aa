/*
 * Checks the build-mode tutorial that a task can start. An activated task whose first step targets
 * build mode hides the waypoints at once and, after kStartDelay, disables input and starts the
 * tutorial; the next completed task undoes this. The fixture writes the names of the events
 * involved into one list, so the tests can compare their order as well as their presence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/EventManager.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/rewards/BuildModeTestSupport.h"

namespace game::test {
namespace {

// Builds a task with one Interact step per target, in the given order. An empty list gives a task
// without steps.
std::shared_ptr<Task> TaskWithSteps(std::vector<InteractionTarget> targets) {
    auto task = std::make_shared<Task>();
    for (InteractionTarget t : targets) {
        auto step = std::make_shared<TaskData>();
        step->taskType = TaskType::Interact;
        step->interactionTarget = t;
        task->taskData.push_back(step);
    }
    return task;
}

class BuildModeTaskTest : public BuildModeTest {
public:
    BuildModeTaskTest() {
        world().CreateObject("BuildModeTask", nullptr)->AddComponent<BuildModeTask>();
        using E = EventManager;
        // All five events append to the same vector. Separate recorders would lose the order
        // between them.
        for (auto* entry : {&E::TutorialOnboarding::StartBuildModeTut,
                            &E::TutorialOnboarding::CompleteBuildModeTut, &E::TutorialOnboarding::HidePointer,
                            &E::InputEvents::DisableInput, &E::InputEvents::EnableInput})
            entry->Attach(this, [this, entry] { seen.push_back(entry->name()); });
    }
    std::vector<std::string> seen;
};

TEST_F(BuildModeTaskTest, BuildModeTask_PointsAtTheButtonFourSecondsAfterActivationAndEndsOnAnyCompletion) {
    EventManager::Tasks::OnTaskActivated.Raise(TaskWithSteps({InteractionTarget::BuildMode}));
    EXPECT_FALSE(!eng::WaypointIndicator::allHidden());
    // Stops 0.1 seconds short of the delay; the 0.2 seconds added below then crosses it.
    tw.StepSeconds(BuildModeTask::kStartDelay - 0.1f);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(BuildModeTask::buildModeTaskActive);
    tw.StepSeconds(0.2f);
    // The order is part of the check: input is disabled before the tutorial starts.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"InputEvents.DisableInput", "TutorialOnboarding.StartBuildModeTut"}));
    EXPECT_TRUE(BuildModeTask::buildModeTaskActive);

    // Whichever task completes next ends the tutorial; a later completion finds nothing to end.
    seen.clear();
    // This task targets the dining table, so completion is not matched against the task that
    // started the tutorial.
    EventManager::Tasks::OnTaskCompleted.Raise(TaskWithSteps({InteractionTarget::DiningTable}));
    EXPECT_FALSE(BuildModeTask::buildModeTaskActive);
    EXPECT_TRUE(!eng::WaypointIndicator::allHidden());
    EXPECT_EQ(seen, (std::vector<std::string>{"TutorialOnboarding.HidePointer",
                                              "TutorialOnboarding.CompleteBuildModeTut",
                                              "InputEvents.EnableInput"}));
    seen.clear();
    EventManager::Tasks::OnTaskCompleted.Raise(TaskWithSteps({InteractionTarget::BuildMode}));
    EXPECT_TRUE(seen.empty());
}

TEST_F(BuildModeTaskTest, BuildModeTask_IgnoresTasksWhoseFirstStepIsNotBuildMode) {
    // Covers three ways of not qualifying: build mode as the second step only, no steps at all,
    // and a null task.
    for (auto task : {TaskWithSteps({InteractionTarget::DiningTable, InteractionTarget::BuildMode}),
                      TaskWithSteps({}), std::shared_ptr<Task>()})
        EventManager::Tasks::OnTaskActivated.Raise(task);
    // Waits a full second past the delay, so a tutorial started by mistake would have shown
    // itself.
    tw.StepSeconds(BuildModeTask::kStartDelay + 1.f);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(BuildModeTask::buildModeTaskActive);
    EXPECT_TRUE(!eng::WaypointIndicator::allHidden());
}

}  // namespace
}  // namespace game::test
