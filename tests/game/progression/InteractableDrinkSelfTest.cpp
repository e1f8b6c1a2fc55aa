/*
 * Checks how InteractableDrinkSelf turns an activated task into a timed act of drinking or eating.
 * A test raises OnTaskActivated to arm the component, then calls PickUp, which stores the item in
 * `held` and raises the pick-up event, as the component may ask for the held item while it
 * responds. The outcome is read from recorders of the input switches and of
 * CompleteTaskForcefully, and from the state of the arm rig. The order matters: a pick-up made
 * before the task arrives must start nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/time/Time.h"
#include "game/interaction/EdibleCookie.h"
#include "game/progression/DayData.h"
#include "game/progression/InteractableDrinkSelf.h"
#include "game/progression/ProgressionTypes.h"
#include "tests/game/interaction/InteractionTestSupport.h"
#include "tests/game/progression/TaskTestSupport.h"

namespace game::test {
namespace {

class InteractableDrinkSelfTest : public InteractionTest {
public:
    InteractableDrinkSelfTest() {
        RegisterProgressionTypes();
        eng::SceneObject* o = world().CreateObject("DrinkSelf", nullptr);
        // The object stays inactive until interactionTarget is set, so the component wakes up with
        // its target already in place.
        o->SetActive(false);
        self = o->AddComponent<InteractableDrinkSelf>();
        self->interactionTarget = InteractionTarget::Player;
        o->SetActive(true);
        // The player's arm rig, reached through the game manager.
        MakePlayer({0.f, 0.f, 0.f});
        // MakePlayer has to come first, because the lookup below is dereferenced without a null
        // check.
        eng::SceneObject* rig = world().CreateObject("Rig", nullptr);
        auto* refs = world().FindObjectOfType<PlayerReferenceManager>();
        refs->playerRigBuilder = rig->AddComponent<eng::RigBuilder>();
        refs->twoBoneIKConstraint = rig->AddComponent<eng::TwoBoneIKConstraint>();
        EventManager::Items::GetCurrentHeldItem.Attach(this, [this]() { return held; });
        completed.Listen(EventManager::Tasks::CompleteTaskForcefully);
        inputOn.Listen(EventManager::InputEvents::EnableInput);
        inputOff.Listen(EventManager::InputEvents::DisableInput);
    }
    // The handler captures `this`, and the event outlives the fixture, so it must be detached
    // before `held` goes away.
    ~InteractableDrinkSelfTest() override { EventManager::Items::GetCurrentHeldItem.DetachOwner(this); }

    // Builds one Self step per item, in the given order and all for the same target, so {Cookie,
    // FilledMug} gives a two-step task.
    std::shared_ptr<Task> SelfTask(std::vector<ItemType> items,
                                   InteractionTarget target = InteractionTarget::Player) {
        std::vector<std::shared_ptr<TaskData>> steps;
        for (ItemType i : items)
            steps.push_back(MakeStep(TaskType::Self, i, target));
        return MakeTask(steps);
    }

    /// Holds `p` and reports the pick-up as the hands do.
    void PickUp(BasePickableObject* p) {
        // Set before the raise, so that a listener asking for the held item during the event gets
        // this one.
        held = p;
        EventManager::Interactions::ItemPickUpEvent.Raise(p->ItemType());
    }

    InteractableDrinkSelf* self = nullptr;
    BasePickableObject* held = nullptr;
    Recorder<std::shared_ptr<Task>> completed;
    Recorder<> inputOn, inputOff;
};

TEST_F(InteractableDrinkSelfTest, Arming_FollowsTheTasksOwnStepsForThisTarget) {
    struct Case {
        const char* what;
        std::shared_ptr<Task> task;
        bool drink, eat;
    };
    // Drink and eat are armed independently: the mug sets canDrink, the cookie and burger set
    // canEat, and a task with both kinds sets both. The last two rows show that the step's target
    // and its type must match as well as the item.
    const Case cases[] = {
        {"a mug to drink", SelfTask({ItemType::FilledMug}), true, false},
        {"a cookie, then a mug", SelfTask({ItemType::Cookie, ItemType::FilledMug}), true, true},
        {"a burger", SelfTask({ItemType::Burger}), false, true},
        {"another target's mug", SelfTask({ItemType::FilledMug}, InteractionTarget::Dad), false, false},
        {"a mug to put down",
         MakeTask({MakeStep(TaskType::Interact, ItemType::FilledMug, InteractionTarget::Player)}), false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tasks here are never completed, so the day start clears what the previous case
        // armed.
        EventManager::Day::OnDayStart.Raise(nullptr);
        EventManager::Tasks::OnTaskActivated.Raise(c.task);
        EXPECT_EQ(self->canDrink, c.drink);
        EXPECT_EQ(self->canEat, c.eat);
        // The armed task must be this case's task exactly when one of the flags is expected; in
        // the last two cases it must not be.
        EXPECT_EQ(self->armedTask() == c.task, c.drink || c.eat);
    }
}

TEST_F(InteractableDrinkSelfTest, Drinking_TakesThreeAndAHalfSecondsThenTheMugIsGoneAndTheTaskDone) {
    auto* mug = MakeProp("Mug", ItemType::FilledMug);
    auto task = SelfTask({ItemType::FilledMug});
    PickUp(mug);
    // Four seconds is longer than a whole drink, so one that had wrongly begun would have finished
    // by now.
    tw.StepSeconds(4.f);
    EXPECT_TRUE(inputOff.calls.empty()) << "picked up before its task, the mug is just held";

    EventManager::Tasks::OnTaskActivated.Raise(task);
    PickUp(mug);
    EXPECT_EQ(inputOff.calls.size(), 1u);
    tw.StepSeconds(1.f);
    auto* arm = world().FindObjectOfType<eng::TwoBoneIKConstraint>();
    EXPECT_NEAR(arm->weight, 1.f, 0.05f) << "the mug is at the mouth after a second";
    EXPECT_TRUE(world().FindObjectOfType<eng::RigBuilder>()->enabled());
    // The drink is now 3.3 s old and must still be running; the 0.3 s step below takes it to 3.6
    // s, so the end is pinned on both sides of 3.5 s.
    tw.StepSeconds(2.3f);
    EXPECT_TRUE(completed.calls.empty());
    tw.StepSeconds(0.3f);
    ASSERT_EQ(completed.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(completed.calls[0]), task);
    EXPECT_EQ(inputOn.calls.size(), 1u);
    EXPECT_FALSE(mug->gameObject().activeSelf());
    EXPECT_FALSE(world().FindObjectOfType<eng::RigBuilder>(true)->enabled());
    // The component disarms itself when it finishes: the test raises no OnTaskCompleted that could
    // have done it.
    EXPECT_FALSE(self->canDrink);
    EXPECT_EQ(self->armedTask(), nullptr);
}

TEST_F(InteractableDrinkSelfTest, Eating_TakesASecondABiteAndFoodWithoutBitesIsEatenAtOnce) {
    struct Case {
        const char* what;
        int bites;
        bool edible;
    };
    // The bite count is also the expected time in seconds: three pieces take 3 s, and food with
    // none takes 0 s.
    const Case cases[] = {{"a cookie of three bites", 3, true}, {"a burger without bite pieces", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorders live across cases, and the wait loop below runs only while `completed` is
        // empty, so a leftover entry would end it at once.
        completed.calls.clear();
        inputOn.calls.clear();
        BasePickableObject* food = nullptr;
        if (c.edible) {
            auto* cookie = MakeProp<EdibleCookie>("Cookie", ItemType::Cookie);
            for (int i = 0; i < c.bites; ++i)
                cookie->bitePieces.emplace_back(world().CreateObject("Piece", &cookie->transform()));
            food = cookie;
        } else {
            food = MakeProp("Burger", ItemType::Burger);
        }
        EventManager::Tasks::OnTaskActivated.Raise(SelfTask({food->ItemType()}));
        PickUp(food);
        // Taken after the pick-up, so food that is eaten at once leaves the loop unentered and
        // measures 0 s.
        const float start = eng::Time::time();
        // The ten-second limit turns a completion that never comes into a failed time check
        // instead of an endless loop.
        while (completed.calls.empty() && eng::Time::time() - start < 10.f)
            tw.Step();
        EXPECT_NEAR(eng::Time::time() - start, static_cast<float>(c.bites), 0.05f);
        EXPECT_EQ(inputOn.calls.size(), 1u) << "input comes back";
        EXPECT_FALSE(food->gameObject().activeSelf());
        EXPECT_FALSE(self->canEat);
    }
}

TEST_F(InteractableDrinkSelfTest, Arming_EndsWithItsTaskAndAtEveryDayStart) {
    // Three ways to disarm. The first two name the task that ends; the day start ignores the task
    // and must disarm whatever is armed.
    const std::function<void(const std::shared_ptr<Task>&)> ends[] = {
        [](const std::shared_ptr<Task>& t) { EventManager::Tasks::OnTaskCompleted.Raise(t); },
        [](const std::shared_ptr<Task>& t) { EventManager::Tasks::DeActivateEmergencyTask.Raise(t); },
        [](const std::shared_ptr<Task>&) { EventManager::Day::OnDayStart.Raise(nullptr); },
    };
    auto* mug = MakeProp("Mug", ItemType::FilledMug);
    for (const auto& end : ends) {
        auto task = SelfTask({ItemType::FilledMug});
        EventManager::Tasks::OnTaskActivated.Raise(task);
        // This is a different Task object, so the armed one must be matched by identity and not
        // just by any completion arriving.
        EventManager::Tasks::OnTaskCompleted.Raise(SelfTask({ItemType::Cookie}));
        EXPECT_TRUE(self->canDrink) << "another task's end leaves it armed";
        end(task);
        EXPECT_FALSE(self->canDrink);
        // The flags alone don't prove that it is disarmed, so the mug is picked up again and given
        // longer than a drink. It must survive, which also lets the next pass reuse it.
        PickUp(mug);
        tw.StepSeconds(4.f);
        EXPECT_TRUE(completed.calls.empty());
        EXPECT_TRUE(mug->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace game::test
