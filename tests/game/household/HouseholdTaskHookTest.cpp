/*
 * Sends tasks through the global task events and checks how a household interactable follows them.
 * An activated task whose first step targets the zone switches its idle action on and is
 * remembered; the completion event switches it off again when it carries that very task object.
 * The second test covers input that cannot match, a task without steps and a zone without required
 * items, and expects a log line and a negative answer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/household/HouseholdInteractable.h"
#include "game/household/HouseholdTypes.h"
#include "game/household/TaskHooks.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

/// A zone that arms (turns its empty-hand action on) for tasks whose first step targets it.
class ArmedZone : public HouseholdInteractable {
public:
    ArmedZone() { hooksTasks = true; }
    // Counts Disarm calls, because hasIdleAction is already false after the first one and could
    // not reveal a second.
    int disarms = 0;

protected:
    bool ConcernsTask(const Task& task) override {
        return TaskHooks::FirstStepTargets(task, interactableType);
    }
    void Arm(const Task& /*task*/) override { hasIdleAction = true; }
    void Disarm() override {
        hasIdleAction = false;
        ++disarms;
    }
};

std::shared_ptr<Task> MakeTask(std::initializer_list<InteractionTarget> targets) {
    auto task = std::make_shared<Task>();
    for (InteractionTarget t : targets) {
        auto step = std::make_shared<TaskData>();
        step->interactionTarget = t;
        task->taskData.push_back(step);
    }
    return task;
}

class HouseholdTaskHookTest : public InteractionTest {
public:
    HouseholdTaskHookTest() { RegisterHouseholdTypes(); }

    ArmedZone* MakeZone() {
        eng::SceneObject* o = world().CreateObject("Zone", nullptr);
        // Stays inactive until interactableType is set, since ConcernsTask compares tasks against
        // that field.
        o->SetActive(false);
        auto* z = o->AddComponent<ArmedZone>();
        z->interactableType = InteractionTarget::ShoeRack;
        o->SetActive(true);
        return z;
    }
};

TEST_F(HouseholdTaskHookTest, ArmsForItsTaskAndDisarmsOnlyWhenThatSameTaskCompletes) {
    ArmedZone* zone = MakeZone();
    auto other = MakeTask({InteractionTarget::DiningTable});
    EventManager::Tasks::OnTaskActivated.Raise(other);
    EXPECT_FALSE(zone->hasIdleAction) << "a task for another object leaves it untouched";

    auto mine = MakeTask({InteractionTarget::ShoeRack, InteractionTarget::DiningTable});
    EventManager::Tasks::OnTaskActivated.Raise(mine);
    EXPECT_TRUE(zone->hasIdleAction);
    EXPECT_EQ(zone->ThisTask(), mine);

    // The zone ignored this task when it was activated, so its completion must pass by as well.
    // The lookalike below has the same two targets in a separate object, which would fool a
    // comparison by content.
    EventManager::Tasks::OnTaskCompleted.Raise(other);
    auto lookalike = MakeTask({InteractionTarget::ShoeRack, InteractionTarget::DiningTable});
    EventManager::Tasks::OnTaskCompleted.Raise(lookalike);
    EXPECT_TRUE(zone->hasIdleAction) << "only the remembered task disarms, not an equal one";

    EventManager::Tasks::OnTaskCompleted.Raise(mine);
    EXPECT_FALSE(zone->hasIdleAction);
    EXPECT_EQ(zone->ThisTask(), nullptr);
    // ThisTask is already null here, so the repeated completion finds nothing to disarm and the
    // count stays at 1.
    EventManager::Tasks::OnTaskCompleted.Raise(mine);
    EXPECT_EQ(zone->disarms, 1);

    zone->gameObject().SetActive(false);
    // This task armed the zone earlier, so silence now can only come from the object being
    // inactive.
    EventManager::Tasks::OnTaskActivated.Raise(mine);
    EXPECT_FALSE(zone->hasIdleAction) << "an inactive object hears no task";
}

TEST_F(HouseholdTaskHookTest, BadDataIsLoggedAndMatchesNothing) {
    ArmedZone* zone = MakeZone();
    auto empty = MakeTask({});
    EventManager::Tasks::OnTaskActivated.Raise(empty);
    EXPECT_FALSE(zone->hasIdleAction);
    EXPECT_TRUE(tw.log().Saw("a task without steps"));
    EXPECT_FALSE(TaskHooks::LastStepTargets(*empty, InteractionTarget::ShoeRack));
    EXPECT_FALSE(TaskHooks::AnyStepTargets(*empty, InteractionTarget::ShoeRack));

    auto task = MakeTask({InteractionTarget::ShoeRack});
    // With requiredItems empty there is no first entry to compare, so the answer is false. It
    // turns true once the zone's first required item and the step's item are both Shoes.
    EXPECT_FALSE(TaskHooks::FirstStepUsesFirstRequired(*task, *zone));
    EXPECT_TRUE(tw.log().Saw("Zone: accepts no item"));
    zone->requiredItems = {ItemType::Shoes};
    task->taskData[0]->interactionItem = ItemType::Shoes;
    EXPECT_TRUE(TaskHooks::FirstStepUsesFirstRequired(*task, *zone));
}

}  // namespace
}  // namespace game::test
