/*
 * Plays whole days through TaskManager using events alone. The fixture answers the day queries
 * from `day`, and its listeners record what the manager announces, with engine times where timing
 * is checked. A test fills day->tasks, calls StartDay, steps past the 1.5 s wait for the first
 * task, and then raises item events to finish steps. A finished task completes after a further
 * second, which may bring the next task from the queue or end the day. The static flags and hooks
 * outlive a test, so the fixture sets them before it and puts them back after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIManager.h"
#include "game/progression/DayData.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskManager.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreWrapper.h"
#include "tests/game/progression/TaskTestSupport.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using StepPtr = std::shared_ptr<TaskData>;
using TaskPtr = std::shared_ptr<Task>;
using E = EventManager;

constexpr auto Bottle = ItemType::MilkFilledBottle;
constexpr auto Pacifier = ItemType::Pacifier;

class TaskManagerTest : public ::testing::Test {
protected:
    TaskManagerTest() {
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
        GameManager::isDayCompleted = false;
        UIManager::ResetOpenCount();
        ZelkCoreWrapper::canShowSquareBanner = false;
        // A fixed reward makes the experience check exact: one completion must add 70.
        TaskManager::taskCompletionXP = [] { return 70; };
        day = std::make_shared<DayData>();
        // The handlers read `day` when asked, not when attached, so a test can put in a new
        // DayData halfway through.
        E::Day::GetCurrentDay.Attach(this, [this] { return day; });
        E::Day::GetDayNum.Attach(this, [this] { return day->dayNumber; });
        auto now = [] { return eng::Time::time(); };
        E::Tasks::OnTaskActivated.Attach(this, [this](TaskPtr t) { activated.push_back(t); });
        E::Tasks::AIAddTask.Attach(this, [this](TaskPtr t) { assigned.push_back(t); });
        E::Tasks::OnTaskCompleted.Attach(this, [this, now](TaskPtr t) { completed.emplace_back(t, now()); });
        E::Tasks::CompletedTasksNum.Attach(this, [this](int c, int total) { counts.emplace_back(c, total); });
        E::Experience::AddExperience.Attach(this, [this](int xp) { experience.push_back(xp); });
        E::Day::DayCompleted.Attach(this, [this, now] { dayCompletedAt.push_back(now()); });
        E::UI::HideBottomButtons.Attach(this, [this] { ++bottomButtonsHidden; });
        // The input and banner events share one list, so their order relative to each other can be
        // checked as well as their times.
        E::InputEvents::DisableInput.Attach(this, [this, now] { banner.emplace_back("input off", now()); });
        E::InputEvents::EnableInput.Attach(this, [this, now] { banner.emplace_back("input on", now()); });
        E::AdEvents::ShowSquareBanner.Attach(
            this, [this, now](BannerPosition) { banner.emplace_back("show", now()); });
        E::AdEvents::HideSquareBanner.Attach(this, [this, now] { banner.emplace_back("hide", now()); });
        // Created last, so the listeners and the current day are in place before the manager wakes
        // up.
        manager = tw.world().CreateObject("TaskManager")->AddComponent<TaskManager>();
    }
    ~TaskManagerTest() override {
        // The handlers capture `this`, so they are removed here, before the members they write to
        // are destroyed.
        eng::EventBase::ResetAll();
        TaskManager::taskCompletionXP = nullptr;
        ZelkCoreWrapper::canShowSquareBanner = false;
        GameManager::isDayCompleted = false;
    }

    void StartDay() { E::Day::OnDayStart.Raise(day); }
    /// Picks up the item and waits out the completion delay.
    void FinishByPickUp(ItemType item) {
        E::Interactions::ItemPickUpEvent.Raise(item);
        // The completion delay is 1 s; the extra 0.05 s makes sure that the step which ends it has
        // run.
        tw.StepSeconds(1.05f);
    }
    // Compares pointers, so two tasks built from equal steps still count as different.
    bool Active(const TaskPtr& t) const {
        return std::find(manager->activeTasks.begin(), manager->activeTasks.end(), t) !=
               manager->activeTasks.end();
    }

    eng::test::TestWorld tw;
    std::shared_ptr<DayData> day;
    TaskManager* manager = nullptr;
    std::vector<TaskPtr> activated, assigned;
    std::vector<std::pair<TaskPtr, float>> completed;
    std::vector<std::pair<int, int>> counts;
    std::vector<int> experience;
    std::vector<float> dayCompletedAt;
    int bottomButtonsHidden = 0;
    std::vector<std::pair<std::string, float>> banner;
};

TEST_F(TaskManagerTest, Timing_FirstTaskAfter1_5sNextAfterCompletionDayCompleted5_5sAfterTheLast) {
    auto a = MakeTask({MakeStep(TaskType::PickUp, Pacifier)});
    auto b = MakeTask({MakeStep(TaskType::PickUp, Bottle)});
    day->tasks = {a, b};
    StartDay();
    // Still waiting at 1.45 s, started by 1.55 s, which brackets the 1.5 s wait.
    tw.StepSeconds(1.45f);
    EXPECT_TRUE(activated.empty());
    tw.StepSeconds(0.1f);
    ASSERT_EQ(activated, std::vector<TaskPtr>{a});
    // The wait brings in one task only; the second stays queued until a completion or a
    // StartNextTask.
    EXPECT_EQ(manager->inQueueTasks, std::vector<TaskPtr>{b});

    E::Interactions::ItemPickUpEvent.Raise(Pacifier);
    float lastStep = eng::Time::time();
    // The same bracketing for the completion delay: not done at 0.95 s, done by 1.05 s.
    tw.StepSeconds(0.95f);
    EXPECT_EQ(activated.size(), 1u);
    tw.StepSeconds(0.1f);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_NEAR(completed[0].second - lastStep, 1.f, 0.02f);
    // The next task starts along with the completion; a second wait of 1.5 s would have left it
    // out here.
    EXPECT_EQ(activated, (std::vector<TaskPtr>{a, b}));
    EXPECT_EQ(experience, std::vector<int>{70});
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_FALSE(GameManager::isDayCompleted);

    FinishByPickUp(Bottle);
    float lastCompletion = completed.back().second;
    // The day is flagged as done at the last completion, while DayCompleted is raised only 5.5 s
    // later.
    EXPECT_TRUE(GameManager::isDayCompleted);
    EXPECT_EQ(bottomButtonsHidden, 1);
    EXPECT_EQ(counts.back(), std::make_pair(2, 2));
    tw.StepSeconds(5.3f);
    EXPECT_TRUE(dayCompletedAt.empty());
    tw.StepSeconds(0.3f);
    ASSERT_EQ(dayCompletedAt.size(), 1u);
    EXPECT_NEAR(dayCompletedAt[0] - lastCompletion, 5.5f, 0.02f);
    EXPECT_EQ(manager->GetActiveTaskCount(), 0);
}

TEST_F(TaskManagerTest, DayStart_RestartsAWaitThatIsStillPending) {
    day->tasks = {MakeTask({MakeStep(TaskType::PickUp, Pacifier)})};
    StartDay();
    tw.StepSeconds(1.f);
    StartDay();
    // This is 2.45 s after the first start but 1.45 s after the second. A first wait left running
    // would have fired at 1.5 s, so an empty list shows that it was replaced.
    tw.StepSeconds(1.45f);
    EXPECT_TRUE(activated.empty());
    tw.StepSeconds(0.1f);
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(TaskManagerTest, CompletionRepeats_AreIgnoredSoTheDayCannotEndEarly) {
    auto a = MakeTask({MakeStep(TaskType::Interact, Bottle, InteractionTarget::Baby)});
    auto b = MakeTask({MakeStep(TaskType::PickUp, Pacifier)});
    day->tasks = {a, b};
    StartDay();
    tw.StepSeconds(1.6f);
    E::Interactions::ItemUseEvent.Raise(Bottle, InteractionTarget::Baby);
    // The repeat comes halfway through the completion delay, when the task is finished but not yet
    // reported.
    tw.StepSeconds(0.5f);
    E::Interactions::ItemUseEvent.Raise(Bottle, InteractionTarget::Baby);
    tw.StepSeconds(1.f);
    // Once the task has completed, a stray second notification of it changes nothing.
    E::Tasks::OnTaskCompleted.Raise(a);
    // A notification without a task must be ignored too.
    E::Tasks::OnTaskCompleted.Raise(nullptr);
    tw.StepSeconds(1.f);
    EXPECT_EQ(manager->completedTasks, std::vector<TaskPtr>{a});
    EXPECT_EQ(experience.size(), 1u);
    // Had a repeat been counted, this would read 2 of 2 and the day would end with `b` still open.
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_FALSE(GameManager::isDayCompleted);
    EXPECT_TRUE(Active(b));
    FinishByPickUp(Pacifier);
    EXPECT_TRUE(GameManager::isDayCompleted);
}

TEST_F(TaskManagerTest, Characters_ABusyCharacterHoldsItsNextTaskBackUntilItsTaskCompletes) {
    auto momFirst = MakeTask({MakeStep(TaskType::PickUp, Pacifier)}, {TaskCharacter::Mom});
    auto momSecond = MakeTask({MakeStep(TaskType::PickUp, Bottle)}, {TaskCharacter::Dad, TaskCharacter::Mom});
    auto dad = MakeTask({MakeStep(TaskType::PickUp, ItemType::Cookie)}, {TaskCharacter::Dad});
    day->tasks = {momFirst, momSecond, dad};
    // With room for three tasks, only the characters can hold one back.
    day->maximumActiveTasks = 3;
    StartDay();
    tw.StepSeconds(1.6f);
    E::Tasks::StartNextTask.Raise();
    // The start passes over momSecond, whose Mom is busy, and takes the later `dad`. The skipped
    // task keeps its place in the queue.
    EXPECT_EQ(activated, (std::vector<TaskPtr>{momFirst, dad}));
    EXPECT_EQ(manager->inQueueTasks, std::vector<TaskPtr>{momSecond});
    E::Tasks::StartNextTask.Raise();
    EXPECT_EQ(activated.size(), 2u);
    FinishByPickUp(Pacifier);
    // Mom is free, but Dad still has a task: the queued Mom-and-Dad task waits on.
    EXPECT_EQ(manager->inQueueTasks, std::vector<TaskPtr>{momSecond});
    // This ends Dad's task as well, so both characters of momSecond are free and the completion
    // starts it.
    FinishByPickUp(ItemType::Cookie);
    EXPECT_TRUE(Active(momSecond));
}

TEST_F(TaskManagerTest, HandOver_ATaskForItsCharacterIsAssignedUntilTheCharacterActivatesIt) {
    // The final `false` has the task handed to its character through AIAddTask; it becomes active
    // only when AIActivateTask is raised for it.
    auto walk = MakeTask({MakeStep(TaskType::PickUp, Pacifier)}, {TaskCharacter::Dad}, false);
    auto next = MakeTask({MakeStep(TaskType::PickUp, Bottle)}, {TaskCharacter::Dad});
    auto free = MakeTask({MakeStep(TaskType::PickUp, ItemType::Cookie)});
    day->tasks = {walk, next, free};
    day->maximumActiveTasks = 1;
    StartDay();
    tw.StepSeconds(1.6f);
    EXPECT_EQ(assigned, std::vector<TaskPtr>{walk});
    EXPECT_TRUE(activated.empty());
    // The active count leaves out an assigned task, although activeAndAssignedTasks holds it.
    EXPECT_EQ(manager->GetActiveTaskCount(), 0);
    EXPECT_TRUE(manager->activeAndAssignedTasks.contains(walk));
    // An assigned task blocks its character and counts against the limit like an active one.
    E::Tasks::StartNextTask.Raise();
    // `next` needs Dad, who is taken by `walk`, so `free` starts instead. It does so with the
    // limit of 1 already reached, so an explicit StartNextTask is not held back by the limit.
    EXPECT_EQ(activated, std::vector<TaskPtr>{free});
    E::Tasks::AIActivateTask.Raise(walk);
    EXPECT_EQ(activated, (std::vector<TaskPtr>{free, walk}));
    FinishByPickUp(ItemType::Cookie);
    EXPECT_FALSE(Active(next));  // two were active or assigned, limit 1
    // Completing `walk` frees Dad and leaves no task active or assigned, so `next` fits within the
    // limit.
    FinishByPickUp(Pacifier);
    EXPECT_TRUE(Active(next));
}

TEST_F(TaskManagerTest, Routing_PickUpAdvancesEveryActiveTaskAndAnUnmatchedUseResetsLikeADrop) {
    auto aPick = MakeStep(TaskType::PickUp, Bottle);
    auto bPick = MakeStep(TaskType::PickUp, Bottle);
    auto a = MakeTask({aPick, MakeStep(TaskType::Interact, Bottle, InteractionTarget::Baby)});
    auto b = MakeTask({bPick, MakeStep(TaskType::Interact, Bottle, InteractionTarget::Mom)});
    day->tasks = {a, b};
    StartDay();
    tw.StepSeconds(1.6f);
    E::Tasks::StartNextTask.Raise();
    ASSERT_EQ(manager->GetActiveTaskCount(), 2);
    // With two tasks active, the query answers with the one activated first.
    EXPECT_EQ(E::Tasks::GetCurrentActiveTask.Raise(), std::optional<TaskPtr>(a));

    std::vector<InteractionTarget> pointedAt;
    // Attached only after both tasks have started, so the list holds just the waypoints that the
    // pick-up causes.
    E::Waypoints::ShowInteractionTargetWaypoint.Attach(this,
                                                       [&](InteractionTarget t) { pointedAt.push_back(t); });
    E::Interactions::ItemPickUpEvent.Raise(Bottle);
    EXPECT_TRUE(aPick->isFinished && bPick->isFinished);
    // One pick-up finishes the first step of both tasks, and each then points at the target of its
    // own second step, in order of activation.
    EXPECT_EQ(pointedAt, (std::vector<InteractionTarget>{InteractionTarget::Baby, InteractionTarget::Mom}));
    EXPECT_EQ(a->CurrentTaskStep(), 1);

    // Neither task waits for a use on Dad, so both lose their pick-up and go back to step 0.
    E::Interactions::ItemUseEvent.Raise(Bottle, InteractionTarget::Dad);
    EXPECT_FALSE(aPick->isFinished || bPick->isFinished);
    EXPECT_EQ(a->CurrentTaskStep(), 0);

    // The first matching task takes the use; the other keeps its state.
    E::Interactions::ItemPickUpEvent.Raise(Bottle);
    // Both tasks are at step 1, but `a` wants the Baby and `b` wants Mom, so only `b` can take
    // this use.
    E::Interactions::ItemUseEvent.Raise(Bottle, InteractionTarget::Mom);
    EXPECT_TRUE(b->IsCompletionPending());
    EXPECT_FALSE(a->IsCompletionPending());
    // Throws undo like drops; a reset of an unfinished step still counts down.
    E::Interactions::ItemThrowEvent.Raise(Bottle);
    E::Interactions::ItemDropEvent.Raise(Bottle);
    EXPECT_FALSE(aPick->isFinished);
    // Traced for `a`: the pick-up took it to 1, the use on Mom left it there, the throw undid the
    // pick-up and gave 0, and the drop lowered it once more to -1.
    EXPECT_EQ(a->CurrentTaskStep(), -1);
}

TEST_F(TaskManagerTest, ForcedCompletion_ReachesOnlyActiveTasks) {
    auto a = MakeTask({MakeStep(TaskType::Self, ItemType::Cookie)});
    auto queued = MakeTask({MakeStep(TaskType::Self, ItemType::Cookie)});
    day->tasks = {a, queued};
    StartDay();
    tw.StepSeconds(1.6f);
    // `queued` is not active yet, so this request must have no effect; the one for `a` still goes
    // through the usual one-second delay.
    E::Tasks::CompleteTaskForcefully.Raise(queued);
    E::Tasks::CompleteTaskForcefully.Raise(a);
    tw.StepSeconds(1.05f);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].first, a);
}

// One row of the banner conditions. `loaded` has three states, where nullopt means that no one
// answers the question, and an empty `expected` means that no banner or input event may occur.
struct BannerCase {
    const char* name;
    int dayNumber;
    bool allowed;
    std::optional<bool> loaded;
    bool aggressiveAd;
    std::vector<std::pair<std::string, float>> expected;  // seconds after the completion
};

TEST_F(TaskManagerTest, SquareBanner_ShowsFromDay2WhenAllowedLoadedAndNoInterstitialFollows) {
    // Input is blocked from the completion until the banner goes: the banner shows at 1.5 s, stays
    // for 2 s, and is hidden at 3.5 s, the moment input returns.
    const std::vector<std::pair<std::string, float>> full = {
        {"input off", 0.f}, {"show", 1.5f}, {"input on", 3.5f}, {"hide", 3.5f}};
    const std::vector<BannerCase> cases = {
        {"day 2, loaded", 2, true, true, false, full},
        {"nobody says whether it loaded", 3, true, std::nullopt, false, full},
        {"day 1", 1, true, true, false, {}},
        {"not allowed", 2, false, true, false, {}},
        {"not loaded", 2, true, false, false, {}},
        {"interstitial instead", 2, true, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves its second task active, so the old manager is destroyed at once and a
        // new one starts empty.
        tw.world().DestroyImmediate(&manager->gameObject());
        manager = tw.world().CreateObject("TaskManager")->AddComponent<TaskManager>();
        banner.clear();
        completed.clear();
        day = std::make_shared<DayData>();
        day->dayNumber = c.dayNumber;
        // Two tasks are needed so that the completion being measured is not the last one, which
        // would end the day.
        day->tasks = {MakeTask({MakeStep(TaskType::PickUp, Pacifier)}),
                      MakeTask({MakeStep(TaskType::PickUp, Bottle)})};
        ZelkCoreWrapper::canShowSquareBanner = c.allowed;
        // Its address is the owner key for this case's answers. They refer to `c`, so they are
        // detached at the end of the pass and cannot answer for the next row.
        int owner = 0;
        if (c.loaded) E::AdEvents::IsSquareBannerLoaded.Attach(&owner, [&] { return *c.loaded; });
        if (c.aggressiveAd) MenuAds::IsAggressiveAdReady.Attach(&owner, [] { return true; });
        StartDay();
        tw.StepSeconds(1.6f);
        FinishByPickUp(Pacifier);
        ASSERT_EQ(completed.size(), 1u);
        float at = completed[0].second;
        // Runs past the last expected event at 3.5 s, so a late or surplus event would show up in
        // the size check.
        tw.StepSeconds(4.f);
        ASSERT_EQ(banner.size(), c.expected.size());
        for (size_t i = 0; i < banner.size(); ++i) {
            EXPECT_EQ(banner[i].first, c.expected[i].first);
            EXPECT_NEAR(banner[i].second - at, c.expected[i].second, 0.03f) << banner[i].first;
        }
        E::AdEvents::IsSquareBannerLoaded.DetachOwner(&owner);
        MenuAds::IsAggressiveAdReady.DetachOwner(&owner);
    }
}

TEST_F(TaskManagerTest, Disable_ClearsTheRunTimeStateOfEveryListedTask) {
    auto step = MakeStep(TaskType::PickUp, Pacifier);
    auto other = MakeStep(TaskType::PickUp, Bottle);
    auto a = MakeTask({step, other});
    auto done = MakeTask({MakeStep(TaskType::PickUp, ItemType::Cookie)});
    day->tasks = {a, done};
    StartDay();
    tw.StepSeconds(1.6f);
    // Both steps are finished by these two pick-ups, so the task is inside its completion delay
    // when the manager is switched off.
    E::Interactions::ItemPickUpEvent.Raise(Pacifier);
    E::Interactions::ItemPickUpEvent.Raise(Bottle);
    ASSERT_TRUE(a->IsCompletionPending());
    manager->gameObject().SetActive(false);
    // Switching off clears the step flags, the step index and the pending completion, so shared
    // task data carries no progress over to a later start.
    EXPECT_FALSE(step->isFinished || other->isFinished);
    EXPECT_EQ(a->CurrentTaskStep(), 0);
    EXPECT_FALSE(a->IsCompletionPending());
    // Longer than the one-second delay, so a completion that had survived the switch-off would
    // have arrived.
    tw.StepSeconds(1.5f);
    EXPECT_TRUE(completed.empty());
}

TEST_F(TaskManagerTest, EmptyAuthoredLists_AreLoggedAndSkippedAndTheDayStillEnds) {
    day->tasks = {};
    StartDay();
    tw.StepSeconds(1.6f);
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(tw.log().Saw("has no tasks"));
    EXPECT_TRUE(GameManager::isDayCompleted) << "a day with nothing to do is done";
    // The 5.5 s run from the end of the first-task wait, at about 1.5 s. The clock already stands
    // at 1.6 s, so this passes the mark by about 0.1 s.
    tw.StepSeconds(5.5f);
    EXPECT_EQ(dayCompletedAt.size(), 1u);

    // The first half left the static flag true, so it must be cleared for the check at the end to
    // mean something.
    GameManager::isDayCompleted = false;
    auto empty = MakeTask({});
    // The two kinds of empty are treated differently: the null entry is logged and dropped, while
    // the task without steps is logged but still activated.
    day->tasks = {nullptr, empty};
    StartDay();
    tw.StepSeconds(1.6f);
    EXPECT_EQ(activated, std::vector<TaskPtr>{empty});
    EXPECT_TRUE(tw.log().Saw("lists an empty task"));
    EXPECT_TRUE(tw.log().Saw("has no steps"));
    // With no steps there is nothing to reset, so the drop must pass harmlessly; only the forced
    // completion below can finish this task.
    E::Interactions::ItemDropEvent.Raise(Bottle);
    E::Tasks::CompleteTaskForcefully.Raise(empty);
    tw.StepSeconds(1.05f);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(counts.back(), std::make_pair(1, 1)) << "the empty entry is not a task to wait for";
    EXPECT_TRUE(GameManager::isDayCompleted);
    tw.StepSeconds(5.5f);
    // The second day ends with its own DayCompleted, so the total is now two.
    EXPECT_EQ(dayCompletedAt.size(), 2u);
}

TEST_F(TaskManagerTest, CharacterActivation_OnlyStartsATaskHandedOverAndNotYetActive) {
    auto handed = MakeTask({MakeStep(TaskType::PickUp, Pacifier)}, {TaskCharacter::Mom}, false);
    // `stray` is not in the day's list, so the manager has never handed it to Dad.
    auto stray = MakeTask({MakeStep(TaskType::PickUp, Bottle)}, {TaskCharacter::Dad}, false);
    day->tasks = {handed};
    StartDay();
    tw.StepSeconds(1.6f);
    ASSERT_EQ(assigned, std::vector<TaskPtr>{handed});
    EXPECT_TRUE(activated.empty());

    // A task that was not handed over is refused and logged, and does not become active.
    E::Tasks::AIActivateTask.Raise(stray);
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(tw.log().Saw("activation of task"));
    E::Tasks::AIActivateTask.Raise(handed);
    // The second activation of the same task must add neither an announcement nor a duplicate in
    // activeTasks.
    E::Tasks::AIActivateTask.Raise(handed);
    EXPECT_EQ(activated, std::vector<TaskPtr>{handed});
    EXPECT_EQ(manager->activeTasks, std::vector<TaskPtr>{handed});
}

}  // namespace
}  // namespace game::test
