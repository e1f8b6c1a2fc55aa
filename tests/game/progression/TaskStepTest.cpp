/*
 * Checks the rules by which a task's steps finish, reset and complete the task, first on steps
 * built in code and then on assets loaded from a fixture folder. Tests call the task directly,
 * then compare the step flags with the events a log object collected from the hub. A finished last
 * step does not complete the task at once: it starts a one-second wait on game time, so tests step
 * the world to either side of that second. Steps are shared objects linked through their previous
 * steps, which is why much of the code is about visiting shared or looping links the right number
 * of times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/AssetPaths.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/interaction/ItemManager.h"
#include "game/progression/DayData.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/progression/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using StepPtr = std::shared_ptr<TaskData>;
using TaskPtr = std::shared_ptr<Task>;

/// Counts what the step logic tells the hub.
struct HubLog {
    std::vector<const TaskData*> completedSteps;
    std::vector<const TaskData*> resetSteps;
    int taskCompletions = 0;
    HubLog() {
        EventManager::Tasks::OnTaskStepCompleted.Attach(
            this, [this](TaskPtr, StepPtr s) { completedSteps.push_back(s.get()); });
        EventManager::Tasks::OnTaskStepReset.Attach(
            this, [this](TaskPtr, StepPtr s) { resetSteps.push_back(s.get()); });
        EventManager::Tasks::OnTaskCompleted.Attach(this, [this](TaskPtr) { ++taskCompletions; });
    }
    // The handlers capture this object, so they have to be detached before it goes. A later event
    // would otherwise write into a dead log.
    ~HubLog() {
        EventManager::Tasks::OnTaskStepCompleted.DetachOwner(this);
        EventManager::Tasks::OnTaskStepReset.DetachOwner(this);
        EventManager::Tasks::OnTaskCompleted.DetachOwner(this);
    }
    // A copy would have no handlers of its own, and its destructor would detach nothing of the
    // original's, so copying is ruled out.
    HubLog(const HubLog&) = delete;
    HubLog& operator=(const HubLog&) = delete;
    int Resets(const StepPtr& s) const {
        return static_cast<int>(std::count(resetSteps.begin(), resetSteps.end(), s.get()));
    }
};

class TaskStepTest : public ::testing::Test {
protected:
    TaskStepTest() {
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
    }
    eng::test::TestWorld tw;
    HubLog hub;
};

// ---- Matching table

enum class Act { Pick, Use, Drop };
// The target is read for Use only, and the expected match for Pick and Use only. A drop returns
// nothing that could be compared.
struct Action {
    Act act;
    ItemType item;
    InteractionTarget target = InteractionTarget::None;
    bool matched = false;  // expected result of Pick and Use
};

// The flags in finishedAfter follow step order and need one entry per step: one for a single-step
// case and two for a multi-step case. The field completes covers both the pending state and the
// later event.
struct MatchCase {
    const char* name;
    bool multiStep;  // false: one PickUp step; true: PickUp bottle, then Interact bottle on baby
    std::vector<Action> actions;
    std::vector<bool> finishedAfter;
    int resets;
    bool completes;
};

constexpr auto Bottle = ItemType::MilkFilledBottle;
constexpr auto Pacifier = ItemType::Pacifier;
constexpr auto BabyTarget = InteractionTarget::Baby;
constexpr auto MomTarget = InteractionTarget::Mom;

// Each case plays its actions on a new task. A drop announces a reset even when the pick-up was
// never finished, which is why the third case expects one. Once the last step is finished, a drop
// no longer undoes anything.
TEST_F(TaskStepTest, MatchingTable_PickUpUseAndDropAgainstOneAndMultiStepTasks) {
    const std::vector<MatchCase> cases = {
        {"one-step pick-up completes", false, {{Act::Pick, Bottle, {}, true}}, {true}, 0, true},
        {"other item does not match", false, {{Act::Pick, Pacifier, {}, false}}, {false}, 0, false},
        {"drop before the last step resets the pick-up", false, {{Act::Drop, Bottle}}, {false}, 1, false},
        {"pick-up then drop in a multi-step task undoes it",
         true,
         {{Act::Pick, Bottle, {}, true}, {Act::Drop, Bottle}},
         {false, false},
         1,
         false},
        {"use completes the step and its unfinished previous step",
         true,
         {{Act::Use, Bottle, BabyTarget, true}},
         {true, true},
         0,
         true},
        {"use on the wrong target does not match",
         true,
         {{Act::Pick, Bottle, {}, true}, {Act::Use, Bottle, MomTarget, false}},
         {true, false},
         0,
         false},
        {"drop after the last step is finished changes nothing",
         true,
         {{Act::Pick, Bottle, {}, true}, {Act::Use, Bottle, BabyTarget, true}, {Act::Drop, Bottle}},
         {true, true},
         0,
         true},
        {"drop of an unrelated item leaves the task alone",
         true,
         {{Act::Pick, Bottle, {}, true}, {Act::Drop, Pacifier}},
         {true, false},
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pick = MakeStep(TaskType::PickUp, Bottle);
        std::vector<StepPtr> steps{pick};
        // The interact step names the pick-up as its previous step. Using the bottle without a
        // recorded pick-up therefore finishes both.
        if (c.multiStep) steps.push_back(MakeStep(TaskType::Interact, Bottle, BabyTarget, {pick}));
        auto task = MakeTask(steps);
        // A separate log per case starts its counts at zero, while the fixture's log keeps adding
        // up over all cases.
        HubLog log;
        for (const auto& a : c.actions) {
            if (a.act == Act::Pick) {
                EXPECT_EQ(task->CheckTaskPickStep(a.item), a.matched);
            } else if (a.act == Act::Use) {
                EXPECT_EQ(task->CheckTaskInteractionStep(a.item, a.target), a.matched);
            } else {
                task->CheckTaskStepDropReset(a.item);
            }
        }
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i]->isFinished, c.finishedAfter[i]) << "step " << i;
        EXPECT_EQ(static_cast<int>(log.resetSteps.size()), c.resets);
        // Read before any time passes: the completion is already pending although its event is
        // still a second away.
        EXPECT_EQ(task->IsCompletionPending(), c.completes);
        tw.StepSeconds(1.1f);
        EXPECT_EQ(log.taskCompletions, c.completes ? 1 : 0);
    }
}

// The search stops at the first pick-up step with the item, finished or not. It reports a match
// but raises no event, and the later step stays unreachable through this call.
TEST_F(TaskStepTest, PickUp_AlreadyFinishedFirstMatchHidesLaterStepWithSameItem) {
    auto first = MakeStep(TaskType::PickUp, Bottle);
    auto later = MakeStep(TaskType::PickUp, Bottle);
    auto task = MakeTask({first, later});
    first->isFinished = true;
    EXPECT_TRUE(task->CheckTaskPickStep(Bottle));
    EXPECT_FALSE(later->isFinished);
    EXPECT_TRUE(hub.completedSteps.empty());
}

TEST_F(TaskStepTest, CompletingAStep_CompletesEachUnfinishedPreviousStepOnceWithItsOwnNotification) {
    auto a = MakeStep(TaskType::MoveTo, ItemType::None);
    auto b = MakeStep(TaskType::PickUp, Pacifier, InteractionTarget::None, {a});
    auto done = MakeStep(TaskType::Talk, ItemType::None);
    done->isFinished = true;
    auto top = MakeStep(TaskType::Interact, Bottle, BabyTarget, {b, a, done});
    auto task = MakeTask({a, b, done, top});
    task->CompleteTaskStep(top);
    // The step itself is announced first, then its links are followed in depth. From the list b,
    // a, done, b leads on to a, so the second mention of a finds it finished and is skipped, as is
    // the step that was finished from the start.
    EXPECT_EQ(hub.completedSteps, (std::vector<const TaskData*>{top.get(), b.get(), a.get()}));
    EXPECT_TRUE(task->IsTaskComplete());
}

// A drop starts a separate walk from each matching step that is not an Interact step. The direct
// reset in the second half is a single walk from the top, so the two count the bottom step
// differently.
TEST_F(TaskStepTest, DropReset_ResetsNonInteractStepsWithTheItemAndEveryPreviousStepOnce) {
    // Two routes share one bottom step; it must be reset once, not once per route.
    auto bottom = MakeStep(TaskType::PickUp, ItemType::MilkBox);
    auto left = MakeStep(TaskType::PickUp, Bottle, InteractionTarget::None, {bottom});
    auto right = MakeStep(TaskType::MoveTo, Bottle, InteractionTarget::None, {bottom});
    auto use = MakeStep(TaskType::Interact, Bottle, BabyTarget, {left, right});
    auto task = MakeTask({bottom, left, right, use});
    bottom->isFinished = left->isFinished = true;
    task->CheckTaskStepDropReset(Bottle);
    // left and right each reset their shared bottom step in their own walk.
    EXPECT_EQ(hub.Resets(left), 1);
    // This step was never finished, yet its reset is announced as well. Listeners must accept a
    // reset for a step that is already open.
    EXPECT_EQ(hub.Resets(right), 1);
    EXPECT_EQ(hub.Resets(bottom), 2);
    EXPECT_EQ(hub.Resets(use), 0);
    EXPECT_FALSE(bottom->isFinished);
    EXPECT_FALSE(left->isFinished);

    hub.resetSteps.clear();
    // One walk reaches the bottom step by two routes but remembers where it has been, so four
    // steps give four resets.
    task->ResetTaskStep(use);
    EXPECT_EQ(hub.Resets(use), 1);
    EXPECT_EQ(hub.Resets(left), 1);
    EXPECT_EQ(hub.Resets(right), 1);
    EXPECT_EQ(hub.Resets(bottom), 1);
}

// Here a needs b and b needs a, so following the links without a stop would never return. Each of
// the two must be handled once per walk.
TEST_F(TaskStepTest, ResetAndCompletion_EndOnALoopMadeInCode) {
    auto a = MakeStep(TaskType::PickUp, Bottle);
    auto b = MakeStep(TaskType::MoveTo, Bottle, InteractionTarget::None, {a});
    a->previousSteps = {b};
    auto task = MakeTask({a, b});
    task->CompleteTaskStep(a);
    EXPECT_TRUE(a->isFinished && b->isFinished);
    task->ResetTaskStep(a);
    EXPECT_EQ(hub.Resets(a), 1);
    EXPECT_EQ(hub.Resets(b), 1);
    a->previousSteps.clear();  // lets the shared pointers go
}

// ---- Completion timing and the double-completion guard

TEST_F(TaskStepTest, Completion_Comes1SecondAfterTheLastStepWithFlagsAlreadyCleared) {
    auto step = MakeStep(TaskType::PickUp, Bottle);
    auto task = MakeTask({step});
    bool clearedWhenRaised = false;
    EventManager::Tasks::OnTaskCompleted.Attach(this, [&](TaskPtr t) {
        clearedWhenRaised = t == task && !step->isFinished && task->CurrentTaskStep() == 0;
    });
    // Moved away from 0 so that finding 0 inside the handler proves a reset and not just an
    // untouched default.
    task->SetCurrentTaskStep(1);
    task->CheckTaskPickStep(Bottle);
    tw.StepSeconds(0.95f);
    EXPECT_EQ(hub.taskCompletions, 0);
    tw.StepSeconds(0.1f);
    EXPECT_EQ(hub.taskCompletions, 1);
    EXPECT_TRUE(clearedWhenRaised);
    EXPECT_FALSE(task->IsCompletionPending());
}

// The one-second wait uses game time. Three seconds at scale 0 add nothing, and the full second is
// still due after the pause.
TEST_F(TaskStepTest, Completion_WaitsWhileGameTimeIsPaused) {
    auto task = MakeTask({MakeStep(TaskType::PickUp, Bottle)});
    task->CheckTaskPickStep(Bottle);
    eng::Time::SetTimeScale(0.f);
    tw.StepSeconds(3.f);
    EXPECT_EQ(hub.taskCompletions, 0);
    eng::Time::SetTimeScale(1.f);
    tw.StepSeconds(1.05f);
    EXPECT_EQ(hub.taskCompletions, 1);
}

// While a completion is pending, further matches and a forced completion must not start a second
// one.
TEST_F(TaskStepTest, Completion_RepeatsWhilePendingAreIgnored) {
    auto use = MakeStep(TaskType::Interact, Bottle, BabyTarget);
    auto task = MakeTask({use});
    EXPECT_TRUE(task->CheckTaskInteractionStep(Bottle, BabyTarget));
    tw.StepSeconds(0.5f);
    // A finished Interact step still matches and is marked again, but the task completes once.
    EXPECT_TRUE(task->CheckTaskInteractionStep(Bottle, BabyTarget));
    task->CompleteTaskForcefully();
    // The two interactions account for both entries. The forced completion adds none, because the
    // step was already finished.
    EXPECT_EQ(hub.completedSteps.size(), 2u);
    // Timed from the first completion, not pushed back by the repeats.
    tw.StepSeconds(0.55f);
    // The total is 0.5 + 0.55 = 1.05 s from the first completion. Had the repeat restarted the
    // wait, the event would come only after 1.5 s.
    EXPECT_EQ(hub.taskCompletions, 1);
    tw.StepSeconds(2.f);
    EXPECT_EQ(hub.taskCompletions, 1);
}

// Unlike completing a single step, forcing goes through the task's own list only. A previous step
// outside that list stays open, and a step that is already finished is not announced again.
TEST_F(TaskStepTest, ForcedCompletion_FinishesRemainingStepsWithoutFollowingPreviousLinks) {
    auto outside = MakeStep(TaskType::MoveTo, ItemType::None);
    auto a = MakeStep(TaskType::Self, ItemType::Cookie, InteractionTarget::None, {outside});
    auto b = MakeStep(TaskType::PickUp, Bottle);
    b->isFinished = true;
    auto task = MakeTask({a, b});
    task->CompleteTaskForcefully();
    EXPECT_EQ(hub.completedSteps, (std::vector<const TaskData*>{a.get()}));
    EXPECT_FALSE(outside->isFinished);
    tw.StepSeconds(1.05f);
    EXPECT_EQ(hub.taskCompletions, 1);
}

// With no steps there is nothing left to finish, so the task counts as complete from the start.
// The checks match nothing, but a forced completion still raises the event once after the usual
// wait.
TEST_F(TaskStepTest, TaskWithoutSteps_IsCompleteAndSurvivesDropsAndForcedCompletion) {
    auto task = MakeTask({});
    EXPECT_TRUE(task->IsTaskComplete());
    EXPECT_FALSE(task->CheckTaskPickStep(Bottle));
    EXPECT_FALSE(task->CheckTaskInteractionStep(Bottle, BabyTarget));
    task->CheckTaskStepDropReset(Bottle);
    task->CompleteTaskForcefully();
    tw.StepSeconds(1.05f);
    EXPECT_EQ(hub.taskCompletions, 1);
}

// Cancelling drops the pending event and also lifts the guard against repeats. Without the second
// part, the later Complete call would be ignored.
TEST_F(TaskStepTest, CancelledCompletion_NeverArrivesAndTheTaskCanCompleteLater) {
    auto step = MakeStep(TaskType::PickUp, Bottle);
    auto task = MakeTask({step});
    task->CheckTaskPickStep(Bottle);
    task->CancelPendingCompletion();
    tw.StepSeconds(2.f);
    EXPECT_EQ(hub.taskCompletions, 0);
    // Starts a new full wait of one second and does not pick up what was left of the cancelled
    // one.
    task->Complete();
    tw.StepSeconds(1.05f);
    EXPECT_EQ(hub.taskCompletions, 1);
}

// Without a mini-game the requested character does not matter: Baby is not in the list and still
// gets the data of the first step that has some. With a mini-game only the character list counts,
// so Baby gets null and there is no fallback to a step.
TEST_F(TaskStepTest, CharacterData_FromTheMatchingCharacterForMiniGamesElseFromTheFirstStepWithOne) {
    auto momData = std::make_shared<AIData>();
    auto stepData = std::make_shared<AIData>();
    auto withData = MakeStep(TaskType::Talk, ItemType::None);
    withData->aiData = stepData;
    auto task = MakeTask({MakeStep(TaskType::PickUp, Bottle), withData});
    task->taskCharacters = {{TaskCharacter::Dad, nullptr}, {TaskCharacter::Mom, momData}};
    EXPECT_EQ(task->GetAIDataFor(TaskCharacter::Baby), stepData);
    task->taskMiniGameType = TaskMiniGameType::PencilSharp;
    EXPECT_EQ(task->GetAIDataFor(TaskCharacter::Mom), momData);
    EXPECT_EQ(task->GetAIDataFor(TaskCharacter::Baby), nullptr);
    // Characters come back in list order, including Dad, whose data is null.
    EXPECT_EQ(task->GetAllCharactersInvolved(),
              (std::vector<TaskCharacter>{TaskCharacter::Dad, TaskCharacter::Mom}));
}

// ---- Authored data

class TaskAssetTest : public TaskStepTest {
protected:
    TaskAssetTest() {
        eng::Assets::SetRoot(eng::test::FixturePath("progression/tasks"));
        eng::AssetDatabase::Clear();
    }
    ~TaskAssetTest() override {
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::AssetDatabase::Clear();
    }
};

// Covers a loop through other steps, a step that names itself, and a task that reaches a loop
// through its steps. All three must load as null and not as a partly linked object.
TEST_F(TaskAssetTest, LoopingPreviousSteps_AreRejectedWithAnErrorNamingTheAsset) {
    for (const char* path : {"steps/LoopA", "steps/SelfLoop", "tasks/LoopingTask"}) {
        SCOPED_TRACE(path);
        eng::AssetDatabase::Clear();
        std::vector<std::string> errors;
        EXPECT_EQ(eng::AssetDatabase::Load(path, errors), nullptr);
        bool named = false;
        // Other errors may be listed too, but a single message has to hold both the reason and a
        // step path. For the task case this means the error points at the step and not just at the
        // task being loaded.
        for (const auto& e : errors)
            named |= e.find("lead back to themselves") != std::string::npos &&
                     e.find("steps/") != std::string::npos;
        EXPECT_TRUE(named) << (errors.empty() ? "no error" : errors.front());
    }
}

// The name says "Day 1" while the number is 4, so the two fields are read independently and
// neither is derived from the other.
TEST_F(TaskAssetTest, DayWithSharedSteps_LoadsWithEveryField) {
    auto day = eng::AssetDatabase::Load<DayData>("days/FeedDay");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->dayNumber, 4);
    EXPECT_EQ(day->maximumActiveTasks, 1);
    EXPECT_EQ(day->finishScene, CutScene::Cooking);
    EXPECT_EQ(day->dayName, "Day 1");
    ASSERT_EQ(day->tasks.size(), 1u);
    const auto& task = day->tasks[0];
    EXPECT_EQ(task->taskTitle, "Feed the baby");
    EXPECT_EQ(task->startExpression, Expression::Smile);
    ASSERT_EQ(task->taskData.size(), 4u);
    EXPECT_EQ(task->taskData[3]->taskType, TaskType::Interact);
    EXPECT_EQ(task->taskData[3]->interactionTarget, InteractionTarget::Baby);
    // One asset per step: both routes name the same bottom step.
    EXPECT_EQ(task->taskData[1]->previousSteps[0], task->taskData[0]);
    EXPECT_EQ(task->taskData[2]->previousSteps[0], task->taskData[0]);
    EXPECT_EQ(task->GetAllCharactersInvolved(), std::vector<TaskCharacter>{TaskCharacter::Baby});
}

// Only pick-up steps with a real item count, in step order. The interact and move steps name items
// too but are left out, as is the pick-up of None, so five steps yield two items.
TEST_F(TaskStepTest, ItemRegistry_LearnsTheItemsATaskAsksToPickUp) {
    ASSERT_TRUE(ItemManager::pickUpItemsOfTask) << "installed with the progression types";
    std::vector<StepPtr> steps;
    steps.push_back(MakeStep(TaskType::PickUp, ItemType::EmptyMug));
    steps.push_back(MakeStep(TaskType::Interact, ItemType::EmptyMug, InteractionTarget::DiningTable));
    steps.push_back(MakeStep(TaskType::MoveTo, ItemType::Book));
    steps.push_back(MakeStep(TaskType::PickUp, ItemType::None));
    steps.push_back(MakeStep(TaskType::PickUp, ItemType::Book));
    auto task = MakeTask(std::move(steps));
    EXPECT_EQ(ItemManager::pickUpItemsOfTask(*task),
              (std::vector<ItemType>{ItemType::EmptyMug, ItemType::Book}));
}

}  // namespace
}  // namespace game::test
