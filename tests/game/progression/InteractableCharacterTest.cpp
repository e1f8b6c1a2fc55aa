/*
 * Checks how a character moves between patrolling, walking to a task, waiting at it and performing
 * it. The fixture builds one character, Mom, with a navigation agent and a hidden book prop, and
 * records the events she raises. Tests send orders through the task events, call
 * PositionedForTask() in place of a real walk, then hand over an item or tap with empty hands, and
 * step time past the delays. Tasks are compared by pointer, so two tasks with equal content still
 * count as different.
 */
#include "game/progression/InteractableCharacter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/Event.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIManager.h"
#include "game/progression/AIDialogues.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/CutsceneManager.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/StudentDialogueSounds.h"
#include "tests/game/progression/CharacterTestSupport.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using E = EventManager;
using TaskPtr = std::shared_ptr<Task>;
using C = InteractableCharacter;

// One character in its own world, with recorders for activated tasks, emergency offers, one-shot
// sounds and item uses. Tests clear the recorder they look at before the action they measure.
class InteractableCharacterTest : public ::testing::Test {
protected:
    InteractableCharacterTest() {
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
        // The open panel count and the cutscene flag are static, so a value from an earlier test
        // is cleared before Mom exists.
        UIManager::ResetOpenCount();
        CutsceneManager::isCutSceneActive = false;
        E::Tasks::AIActivateTask.Attach(this, [this](TaskPtr t) { activations.push_back(t); });
        E::Tasks::ShowEmergencyTaskPopup.Attach(this, [this](TaskCharacter c) { popups.push_back(c); });
        E::Sounds::PlaySoundOneShotClip.Attach(
            this, [this](std::shared_ptr<eng::AudioClip> clip, float volume) {
                sounds.push_back((clip ? clip->name : std::string("null")) + "@" +
                                 std::to_string(volume).substr(0, 4));
            });
        E::Interactions::ItemUseEvent.Attach(
            this, [this](ItemType item, InteractionTarget target) { uses.emplace_back(item, target); });

        body = tw.world().CreateObject("Mom");
        body->AddComponent<eng::NavMeshAgent>();
        items = body->AddComponent<AI_ItemRefrences>();
        prop = tw.world().CreateObject("HeldBook");
        prop->SetActive(false);
        // Ties the Book item to the hidden prop, which lets a test see Mom show her own book when
        // she is handed one.
        items->_itemsData.push_back({ItemType::Book, eng::Ref<eng::SceneObject>(prop), {}, false, {}});
        mom = body->AddComponent<InteractableCharacter>();
        mom->character = TaskCharacter::Mom;
        mom->interactableType = InteractionTarget::Mom;
        mom->hasIdleAction = true;
        data = MakeAIData({3.f, 0.f, 1.f});
        task = MakeCharacterTask(TaskCharacter::Mom, InteractionTarget::Mom, ItemType::Book, data);
        // Same content as `task` but another object. It stands for work she had before, so a test
        // can see whether a new order replaced it.
        earlier = MakeCharacterTask(TaskCharacter::Mom, InteractionTarget::Mom, ItemType::Book, data);
        dads = MakeCharacterTask(TaskCharacter::Dad, InteractionTarget::Dad, ItemType::Book, data);
    }
    // The static events hold handlers that capture this fixture. They are cleared here, before the
    // members are destroyed, so nothing raised while the world is torn down can reach them.
    ~InteractableCharacterTest() override { eng::EventBase::ResetAll(); }

    eng::test::TestWorld tw;
    eng::SceneObject* body = nullptr;
    eng::SceneObject* prop = nullptr;
    AI_ItemRefrences* items = nullptr;
    C* mom = nullptr;
    std::shared_ptr<AIData> data;
    TaskPtr task, earlier, dads;
    std::vector<TaskPtr> activations;
    std::vector<TaskCharacter> popups;
    std::vector<std::string> sounds;
    std::vector<std::pair<ItemType, InteractionTarget>> uses;
};

// The order a row sends: MoveOrder raises AIMoveToTaskPos, and the other two raise AIAddTask, with
// Mom's task or with Dad's. A failure trace prints the value as a number, 0 to 2.
enum class Order { MoveOrder, HandOver, OtherCharactersHandOver };

// A hand-over lets her activate the task, while a move order alone does not. Patrolling, she sets
// off at once for either. Waiting at a task, she activates a handed one on the spot, but a move
// order makes her walk 7 s later. While performing, both kinds wait those 7 s. A task for Dad
// leaves her state, her task and her permission as they were.
TEST_F(InteractableCharacterTest, Protocol_MoveOrdersAndHandOversInEachState) {
    struct Case {
        AIStates before;
        Order order;
        AIStates after;
        bool activatesHandedTask;
        bool walksIn7s;
        bool mayActivate;
    } cases[] = {
        {AIStates::Patrol, Order::MoveOrder, AIStates::MoveToTask, false, false, false},
        {AIStates::MoveToTask, Order::MoveOrder, AIStates::MoveToTask, false, true, false},
        {AIStates::Task, Order::MoveOrder, AIStates::Task, false, true, false},
        {AIStates::PerformTask, Order::MoveOrder, AIStates::PerformTask, false, true, false},
        {AIStates::Patrol, Order::HandOver, AIStates::MoveToTask, false, false, true},
        {AIStates::MoveToTask, Order::HandOver, AIStates::MoveToTask, false, false, true},
        {AIStates::Task, Order::HandOver, AIStates::Task, true, false, true},
        {AIStates::PerformTask, Order::HandOver, AIStates::PerformTask, false, true, true},
        {AIStates::Patrol, Order::OtherCharactersHandOver, AIStates::Patrol, false, false, false},
        {AIStates::Task, Order::OtherCharactersHandOver, AIStates::Task, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.before) + " order " + std::to_string(static_cast<int>(c.order)));
        // Drops delayed calls left from the row before, which could otherwise change the state in
        // the middle of this one.
        mom->CancelInvoke();
        // The state is written directly, without the work that a real change of state would do, so
        // a row tests the order alone.
        mom->_currentState = c.before;
        mom->_currentTask = earlier;
        mom->canActivateTask = false;
        activations.clear();
        if (c.order == Order::MoveOrder) E::Tasks::AIMoveToTaskPos.Raise(task);
        if (c.order == Order::HandOver) E::Tasks::AIAddTask.Raise(task);
        if (c.order == Order::OtherCharactersHandOver) E::Tasks::AIAddTask.Raise(dads);

        EXPECT_EQ(mom->CurrentState(), c.after);
        EXPECT_EQ(mom->canActivateTask, c.mayActivate);
        bool ordered = c.order != Order::OtherCharactersHandOver;
        // Whatever it was doing, the task it was handed or sent for is the one it now serves.
        EXPECT_EQ(mom->_currentTask, ordered ? task : earlier);
        EXPECT_EQ(activations, c.activatesHandedTask ? std::vector<TaskPtr>{task} : std::vector<TaskPtr>{});
        EXPECT_EQ(mom->IsInvoking(&C::MoveToTarget), c.walksIn7s);
        if (c.walksIn7s) {
            // Brackets the 7 s delay: the state must hold at 6.9 s and have changed by 7.1 s.
            tw.StepSeconds(6.9f);
            EXPECT_EQ(mom->CurrentState(), c.after);
            tw.StepSeconds(0.2f);
            EXPECT_EQ(mom->CurrentState(), AIStates::MoveToTask);
        }
    }
}

// Both ways lead to the same walk and placement; they differ in whether arrival activates the
// task. The handed round comes first, so the second also shows that its permission to activate
// does not linger.
TEST_F(InteractableCharacterTest, Arrival_PlacesItAtTheTaskPositionAndActivatesOnlyAHandedTask) {
    for (bool handed : {true, false}) {
        SCOPED_TRACE(handed ? "handed over" : "auto-queued");
        mom->transform().SetPosition({0.f, 0.f, 0.f});
        mom->_currentState = AIStates::Patrol;
        activations.clear();
        if (handed)
            E::Tasks::AIAddTask.Raise(task);
        else
            E::Tasks::OnTaskActivated.Raise(task);
        ASSERT_EQ(mom->CurrentState(), AIStates::MoveToTask);
        // Half a unit short of the task position {3, 0, 1}. Arrival must remember this spot as the
        // walkable one and then bring her the rest of the way.
        mom->transform().SetPosition({2.5f, 0.f, 1.f});
        mom->PositionedForTask();
        EXPECT_EQ(mom->CurrentState(), AIStates::Task);
        EXPECT_EQ(activations, handed ? std::vector<TaskPtr>{task} : std::vector<TaskPtr>{});
        EXPECT_TRUE(mom->_positionedForTask);
        // The agent is off while she stands at the task, since an active one would pull her back
        // onto the navigation mesh.
        EXPECT_FALSE(body->GetComponent<eng::NavMeshAgent>()->enabled());
        tw.StepSeconds(0.35f);
        EXPECT_NEAR(glm::length(mom->transform().position() - data->taskPosition), 0.f, 1e-3f);
        EXPECT_NEAR(glm::length(mom->_walkablePosition - eng::Vector3{2.5f, 0.f, 1.f}), 0.f, 1e-3f);
        // Ends the stay at the task, so the next round does not begin with the agent off and the
        // old placement in force.
        mom->StartPatrol();
    }
}

// The visible swap is between two objects: the book handed over is hidden and Mom's own prop
// appears until she patrols again. She then returns to {2, 0, 2}, where she stood on arrival, and
// not to the task position.
TEST_F(InteractableCharacterTest, ItemHandedOver_ReactsShowsItsPropAndPatrolsFromWhereItStood10sLater) {
    E::Tasks::AIAddTask.Raise(task);
    mom->transform().SetPosition({2.f, 0.f, 2.f});
    mom->PositionedForTask();
    tw.StepSeconds(0.5f);
    ASSERT_EQ(mom->requiredItems, std::vector<ItemType>{ItemType::Book});
    auto* book = tw.world().CreateObject("Book")->AddComponent<FakePickable>();
    // Drops whatever played up to the arrival, so the list below holds the sound of the hand-over
    // alone.
    sounds.clear();
    mom->Interact(book);

    EXPECT_EQ(
        uses,
        (std::vector<std::pair<ItemType, InteractionTarget>>{{ItemType::Book, InteractionTarget::Mom}}));
    EXPECT_EQ(sounds, std::vector<std::string>{"reaction@1.00"});
    EXPECT_EQ(mom->CurrentState(), AIStates::PerformTask);
    EXPECT_FALSE(book->gameObject().activeSelf());
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_TRUE(mom->requiredItems.empty());
    EXPECT_FALSE(mom->canActivateTask);
    EXPECT_FALSE(mom->reminderCalloutAllowed);
    EXPECT_TRUE(mom->isInteractionEndPoint);
    // The end point mark is brief: set during the interaction and gone 0.15 s later.
    tw.StepSeconds(0.15f);
    EXPECT_FALSE(mom->isInteractionEndPoint);

    // With the 0.15 s above this makes 9.85 s, still inside the 10 s. The next 0.2 s pass it.
    tw.StepSeconds(9.7f);
    EXPECT_EQ(mom->CurrentState(), AIStates::PerformTask);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(mom->CurrentState(), AIStates::Patrol);
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_NEAR(glm::length(mom->transform().position() - eng::Vector3{2.f, 0.f, 2.f}), 0.f, 1e-3f);
    EXPECT_TRUE(body->GetComponent<eng::NavMeshAgent>()->enabled());
}

// When the 10 s run out during a cutscene, she subscribes to its end instead of leaving. The raise
// then sends her back at once, with no step, and the handler count of 0 shows that the
// subscription removed itself.
TEST_F(InteractableCharacterTest, BackToPatrol_WaitsForARunningCutsceneToEnd) {
    E::Tasks::AIAddTask.Raise(task);
    mom->PositionedForTask();
    mom->InteractionAction();
    CutsceneManager::isCutSceneActive = true;
    tw.StepSeconds(10.5f);
    EXPECT_EQ(mom->CurrentState(), AIStates::PerformTask);
    // Cleared before the raise, so that the flag and the event agree when she reacts.
    CutsceneManager::isCutSceneActive = false;
    E::CutScene::OnCutSceneComplete.Raise();
    EXPECT_EQ(mom->CurrentState(), AIStates::Patrol);
    EXPECT_EQ(E::CutScene::OnCutSceneComplete.HandlerCount(), 0u);
}

// The offer needs both canGiveTask and no current task, so one row in four makes it. The spoken
// line plays in all four.
TEST_F(InteractableCharacterTest, EmptyHandTap_ChatsAndOffersAnEmergencyOnlyBeforeItsFirstTask) {
    auto lines = std::make_shared<StudentDialogueSounds>();
    lines->dialogueClips = {eng::AudioClip::Tone("line", 0.1f)};
    auto* chatter = body->AddComponent<AIDialogues>();
    chatter->dialogueSounds = lines;
    mom->aiDialogues = chatter;
    struct Case {
        bool canGiveTask;
        bool servedATask;
        bool offers;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "canGiveTask " << c.canGiveTask << " served " << c.servedATask);
        mom->canGiveTask = c.canGiveTask;
        mom->_currentTask = c.servedATask ? earlier : nullptr;
        popups.clear();
        sounds.clear();
        // Taps closer than a second are ignored, so each row waits a little longer before its own.
        tw.StepSeconds(1.1f);
        mom->Interact(nullptr);
        EXPECT_EQ(popups,
                  c.offers ? std::vector<TaskCharacter>{TaskCharacter::Mom} : std::vector<TaskCharacter>{});
        EXPECT_EQ(sounds, std::vector<std::string>{"line@1.50"});
    }
    // Taps closer together than a second stay quiet.
    sounds.clear();
    mom->Interact(nullptr);
    EXPECT_TRUE(sounds.empty());
}

// With an interval of 30, nothing plays after 29 ticks and one reminder has played after 31. The
// finished step then falls 20 ticks later, so 20 more stay quiet and 11 more bring the second.
// Without the restart, those 40 ticks would already have produced it.
TEST_F(InteractableCharacterTest, Reminder_PlaysOnTicksEveryIntervalUntilItsFirstReaction) {
    mom->reminderCallout = {eng::AudioClip::Tone("remind", 0.1f)};
    mom->reminderCalloutAllowed = true;
    mom->reminderCalloutInterval = 30;
    // Steps the world and raises the tick together, so engine time and the tick count move on at
    // the same pace.
    auto tickFor = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            tw.StepSeconds(1.f);
            E::Timer::OnTickGameTime.Raise();
        }
    };
    tickFor(29);
    EXPECT_TRUE(sounds.empty());
    tickFor(2);
    EXPECT_EQ(sounds, std::vector<std::string>{"remind@0.75"});
    // A finished step of any task restarts the wait.
    tickFor(20);
    E::Tasks::OnTaskStepCompleted.Raise(dads, dads->taskData[0]);
    tickFor(20);
    EXPECT_EQ(sounds.size(), 1u);
    tickFor(11);
    EXPECT_EQ(sounds.size(), 2u);
    mom->InteractionAction();
    sounds.clear();
    tickFor(40);
    // Looks for the reminder alone, because other sounds may still play after the reaction.
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), "remind@0.75") == sounds.end());
}

// Sends Dad's version of four events that Mom also hears. Her task is still null because the
// fixture does not give her one, so a handler that skips the character check would show up here.
TEST_F(InteractableCharacterTest, TaskOfAnotherCharacter_ChangesNothing) {
    mom->_currentState = AIStates::Patrol;
    E::Tasks::OnTaskActivated.Raise(dads);
    E::Tasks::StartTaskMiniGame.Raise(dads);
    E::Character::ForceMoveCharacter.Raise(dads);
    E::Character::OnCharacterItemUse.Raise(InteractionTarget::Dad);
    EXPECT_EQ(mom->CurrentState(), AIStates::Patrol);
    EXPECT_EQ(mom->_currentTask, nullptr);
    EXPECT_TRUE(mom->requiredItems.empty());
}

}  // namespace
}  // namespace game::test
