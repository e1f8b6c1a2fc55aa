/*
 * Drives BaseStateMachine through direct state changes, authored transitions, freeze events and a
 * patrol on a real navigation mesh. Tests build state assets, hand one to a machine as its initial
 * state, and step the world; the machine runs its own copies, whose actions write to a log the
 * fixture shares with them. PatrolTest adds a floor, four waypoints and an optional area manager,
 * and reads the running patrol action back. Machines are configured on inactive objects, since
 * activation is what wakes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "game/framework/EventManager.h"
#include "game/interaction/AreaItemHooks.h"
#include "game/player/Area.h"
#include "game/player/AreaManager.h"
#include "game/progression/AIData.h"
#include "game/progression/BaseStateMachine.h"
#include "game/progression/InteractableCharacter.h"
#include "game/progression/PatrolPoints.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/StateMachineActions.h"
#include "game/progression/StateMachineAssets.h"
#include "game/progression/StateMachineDecisions.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/engine/nav/BoxLevel.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

/// Writes "enter NAME" and "exit NAME" to a log shared by all its copies.
class RecordAction : public FSMAction {
public:
    GAME_FSM_COPY(RecordAction)
    std::string label;
    // Must be set before a machine runs the action, because Enter and Exit use it unchecked.
    std::shared_ptr<std::vector<std::string>> log;
    void Enter(BaseStateMachine&) override { log->push_back("enter " + label); }
    void Exit(BaseStateMachine&) override { log->push_back("exit " + label); }
};

/// A decision fixed when authored.
class FixedDecision : public Decision {
public:
    GAME_FSM_COPY(FixedDecision)
    bool answer = true;
    bool Decide(BaseStateMachine&) override { return answer; }
};

class CharacterStateMachineTest : public ::testing::Test {
protected:
    // Component types are registered before any object is built, and the fixed seed keeps random
    // choices the same from run to run.
    CharacterStateMachineTest() {
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
        eng::Random::InitState(3);
    }
    ~CharacterStateMachineTest() override { eng::EventBase::ResetAll(); }

    // Builds a state whose single action logs its label, so entering and leaving can be read from
    // the log. The fixture keeps a reference to it until the test ends.
    std::shared_ptr<State> MakeState(AIStates value, const std::string& label) {
        auto s = std::make_shared<State>();
        s->state = value;
        auto a = std::make_shared<RecordAction>();
        a->label = label;
        a->log = log;
        s->Action.push_back(a);
        states.push_back(s);
        return s;
    }
    // Pairs a fixed answer with its two targets: true leads to onTrue, false to onFalse. A null
    // target is allowed and stands for a field left unset.
    std::shared_ptr<Transition> MakeTransition(bool answer, std::shared_ptr<BaseState> onTrue,
                                               std::shared_ptr<BaseState> onFalse) {
        auto d = std::make_shared<FixedDecision>();
        d->answer = answer;
        auto t = std::make_shared<Transition>();
        t->decision = d;
        t->TrueState.state = onTrue;
        t->FalseState.state = onFalse;
        return t;
    }
    /// A machine on a fresh object, awake with `initial`.
    BaseStateMachine* MakeMachine(std::shared_ptr<BaseState> initial, TaskCharacter who = TaskCharacter::Dad,
                                  const char* name = "Dad") {
        eng::SceneObject* o = tw.world().CreateObject(name);
        // Kept inactive while it is set up, because the machine takes its initial state on waking.
        // Setting _initialState after activation would be too late.
        o->SetActive(false);
        auto* m = o->AddComponent<BaseStateMachine>();
        m->_initialState = std::move(initial);
        m->character = who;
        o->SetActive(true);
        return m;
    }

    eng::test::TestWorld tw;
    // Copied actions hold this by shared pointer, so the log stays valid for them even though this
    // member is destroyed before tw.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::vector<std::shared_ptr<BaseState>> states;
};

TEST_F(CharacterStateMachineTest, ChangeState_KeepsOneCopyPerValueAndRefusesStrayFallBacks) {
    auto patrol = MakeState(AIStates::Patrol, "patrol");
    auto otherPatrol = MakeState(AIStates::Patrol, "other patrol");
    auto move = MakeState(AIStates::MoveToTask, "move");
    auto task = MakeState(AIStates::Task, "task");
    BaseStateMachine* m = MakeMachine(patrol);
    // The initial state is entered here, so the table starts from Patrol with one copy in the
    // pool.
    tw.Step();
    ASSERT_EQ(*log, std::vector<std::string>{"enter patrol"});
    // Rows run in order on one machine, each starting where the last ended. A fall-back to Task is
    // refused while the previous state is Patrol, and changes nothing; later, from Task, a
    // fall-back to Patrol matches the previous state and goes through. Asking for the current
    // value without a fall-back leaves and enters it again.
    struct Step {
        std::shared_ptr<State> target;
        bool fallBack;
        AIStates now;
        AIStates previous;
        size_t pool;
        std::vector<std::string> log;
    } steps[] = {
        {move, false, AIStates::MoveToTask, AIStates::Patrol, 2, {"exit patrol", "enter move"}},
        // A second asset of a value already pooled reuses the first copy.
        {otherPatrol, false, AIStates::Patrol, AIStates::MoveToTask, 2, {"exit move", "enter patrol"}},
        {patrol, false, AIStates::Patrol, AIStates::Patrol, 2, {"exit patrol", "enter patrol"}},
        {task, true, AIStates::Patrol, AIStates::Patrol, 2, {}},
        {task, false, AIStates::Task, AIStates::Patrol, 3, {"exit patrol", "enter task"}},
        {patrol, true, AIStates::Patrol, AIStates::Task, 3, {"exit task", "enter patrol"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(ToString(s.target->state) + (s.fallBack ? " as fall-back" : ""));
        // Cleared so that a row is compared with its own entries alone; a refused change must
        // leave the log empty.
        log->clear();
        m->ChangeState(s.target, s.fallBack);
        EXPECT_EQ(m->CurrentState()->state, s.now);
        EXPECT_EQ(m->PreviousState(), s.previous);
        EXPECT_EQ(m->Pool().size(), s.pool);
        EXPECT_EQ(*log, s.log);
        EXPECT_NE(m->CurrentState(), s.target) << "the machine runs copies, never the authored asset";
    }
    // The result is a position in the pool, or -1 for a value never entered. Copies were added in
    // the order Patrol, MoveToTask, Task, so Task is at 2.
    EXPECT_EQ(m->CheckStatesPool(AIStates::Idle), -1);
    EXPECT_EQ(m->CheckStatesPool(AIStates::Task), 2);
}

TEST_F(CharacterStateMachineTest, Transitions_AllRunInOneStepAndTheMarkerOrAnUnsetTargetStays) {
    auto start = MakeState(AIStates::Patrol, "patrol");
    auto first = MakeState(AIStates::MoveToTask, "first");
    auto second = MakeState(AIStates::Task, "second");
    auto stay = std::make_shared<RemainInState>();
    // The list is worked through to its end even after a change of state: the first moves to
    // MoveToTask, the second answers false and moves on to Task, and the third lands on the marker
    // and stays. Stopping after the first would leave the machine in MoveToTask.
    start->Transitions = {MakeTransition(true, first, stay), MakeTransition(false, stay, second),
                          MakeTransition(true, stay, first)};
    BaseStateMachine* m = MakeMachine(start);
    tw.Step(2);
    EXPECT_EQ(m->CurrentState()->state, AIStates::Task);
    EXPECT_EQ(*log, (std::vector<std::string>{"enter patrol", "exit patrol", "enter first", "exit first",
                                              "enter second"}));

    auto lonely = MakeState(AIStates::Patrol, "lonely");
    // The first transition hits the marker. The second answers false with no target set, which
    // must keep the state and log a message instead of failing.
    lonely->Transitions = {MakeTransition(true, stay, first), MakeTransition(false, first, nullptr)};
    BaseStateMachine* unset = MakeMachine(lonely, TaskCharacter::Mom, "Mom");
    tw.StepSeconds(0.5f);
    EXPECT_EQ(unset->CurrentState()->state, AIStates::Patrol);
    // The transition comes up again and again during the half second, yet the message appears
    // once.
    EXPECT_EQ(tw.log().Count("has no FalseState state; ignored"), 1);
}

TEST_F(CharacterStateMachineTest, MissingInitialState_IsLoggedAndAnEmptyStateRuns) {
    BaseStateMachine* m = MakeMachine(nullptr);
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("Clone: missing BaseState asset"));
    // A missing asset must still leave a state to run, with the value None; the next line reads
    // through this pointer.
    ASSERT_NE(m->CurrentState(), nullptr);
    EXPECT_EQ(m->CurrentState()->state, AIStates::None);
}

TEST_F(CharacterStateMachineTest, FreezeAndRelease_ReachOnlyTheNamedCharacter) {
    BaseStateMachine* dad = MakeMachine(MakeState(AIStates::Patrol, "dad"));
    BaseStateMachine* son = MakeMachine(MakeState(AIStates::Patrol, "son"), TaskCharacter::Son, "Son");
    // The events are shared by all machines and carry the character they are meant for, so Dad's
    // machine must ignore one raised for Son.
    BaseStateMachine::DisableMovement.Raise(TaskCharacter::Son);
    EXPECT_FALSE(dad->isIdle);
    EXPECT_TRUE(son->isIdle);
    // Releasing Dad must not free Son, who was frozen by name.
    BaseStateMachine::EnableMovement.Raise(TaskCharacter::Dad);
    EXPECT_TRUE(son->isIdle);
    BaseStateMachine::EnableMovement.Raise(TaskCharacter::Son);
    EXPECT_FALSE(son->isIdle);
}

/// A 20 x 20 m floor and a character patrolling four corners, one area each.
class PatrolTest : public CharacterStateMachineTest {
protected:
    PatrolTest() {
        eng::NavMeshBuildSource src;
        // Centred 0.1 m below zero and 0.2 m thick, the box has its top at height 0, where the
        // waypoints lie.
        eng::test::AppendBox(src, {0.f, -0.1f, 0.f}, {20.f, 0.2f, 20.f});
        std::string error;
        mesh = eng::NavMeshBuilder::Build(src, eng::NavMeshBuildSettings{}, error);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // build is reported here and the constructor goes on.
        EXPECT_TRUE(mesh) << error;
        tw.world().System<eng::NavigationSystem>().AddNavMesh(this, mesh);
    }

    BaseStateMachine* MakePatroller(float stay = 0.2f, std::shared_ptr<State> initial = nullptr) {
        // Areas and corners are matched by index: waypoint 2 is corner (3, 0, 3) in Bakyard.
        const AreaName areas[] = {AreaName::LivingRoom_1, AreaName::Kitchen_Area1, AreaName::Bakyard,
                                  AreaName::BathRoom};
        const eng::Vector3 corners[] = {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
        eng::SceneObject* o = tw.world().CreateObject("Dad");
        o->SetActive(false);
        auto* agent = o->AddComponent<eng::NavMeshAgent>();
        // Neighbouring corners are 6 m apart, so at 4 m/s a side takes about 1.5 s plus the stay.
        agent->speed = 4.f;
        agent->acceleration = 40.f;
        agent->stoppingDistance = 0.1f;
        auto* points = o->AddComponent<PatrolPoints>();
        for (int i = 0; i < 4; ++i) {
            eng::SceneObject* p = tw.world().CreateObject("P" + std::to_string(i));
            p->transform().SetPosition(corners[i]);
            points->waypoints.push_back(
                {eng::Ref<eng::Transform>(&p->transform()), "Idle", stay, areas[i], false});
        }
        auto* m = o->AddComponent<BaseStateMachine>();
        auto state = initial;
        // Without a state from the caller, the machine gets a lone patrol state with no
        // transitions and so never leaves it.
        if (!state) {
            state = std::make_shared<State>();
            state->state = AIStates::Patrol;
            state->Action.push_back(std::make_shared<ActionPatrol>());
            states.push_back(state);
        }
        m->_initialState = state;
        o->SetActive(true);
        return m;
    }
    /// The home's area manager on day 1, with the kitchen's first half and the bathroom still shut.
    eng::SceneObject* MakeHome() {
        eng::SceneObject* home = tw.world().CreateObject("AreaManager");
        // Inactive until allAreas is filled, so the manager wakes with the full list.
        home->SetActive(false);
        auto* manager = home->AddComponent<AreaManager>();
        // On day 1 the areas with unlock day 1 are open. They belong to waypoints 0 and 2, which
        // are the ones the patrol test accepts.
        const std::pair<AreaName, int> areas[] = {{AreaName::LivingRoom_1, 1},
                                                  {AreaName::Kitchen_Area1, 2},
                                                  {AreaName::Bakyard, 1},
                                                  {AreaName::BathRoom, 3}};
        for (auto [name, day] : areas) {
            auto* area =
                tw.world().CreateObject(game::ToString(name), &home->transform())->AddComponent<Area>();
            area->areaName = name;
            area->unlockDay = day;
            manager->allAreas.push_back(area);
        }
        home->SetActive(true);
        return home;
    }
    ActionPatrol& Patrol(BaseStateMachine* m) {
        // The casts are unchecked, so call it only while the current state has an ActionPatrol as
        // its first action. Look it up anew after stepping, as the machine may have changed state.
        return *std::static_pointer_cast<ActionPatrol>(
            std::static_pointer_cast<State>(m->CurrentState())->ActionsList[0]);
    }
    /// The waypoints it heads for, in order, over `seconds`.
    std::vector<int> Targets(BaseStateMachine* m, float seconds) {
        std::vector<int> out;
        // Counts 60 frames to a second, which matches the real time only at a frame length of 1/60
        // s.
        for (int f = 0; f < static_cast<int>(seconds * 60.f); ++f) {
            tw.Step();
            int now = Patrol(m)._currentPoint;
            // Recorded on change only, so a waypoint it walks to for many frames appears once.
            if (out.empty() || out.back() != now) out.push_back(now);
        }
        return out;
    }

    std::shared_ptr<eng::NavMeshData> mesh;
};

TEST_F(PatrolTest, LockedAreas_AreSkippedAsStartAndNextWhenTheQueryAnswers) {
    for (bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered by the area manager" : "unanswered");
        // Removes the area manager's answer left by the first round; otherwise the second round
        // would not be unanswered.
        eng::EventBase::ResetAll();
        eng::SceneObject* home = answered ? MakeHome() : nullptr;
        // Several seeds are tried so that the result does not rest on one random start.
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            eng::Random::InitState(seed);
            BaseStateMachine* m = MakePatroller();
            std::vector<int> targets = Targets(m, 20.f);
            ASSERT_GE(targets.size(), 4u);
            for (size_t i = 1; i < targets.size(); ++i) {
                if (answered) {
                    EXPECT_TRUE(targets[i] == 0 || targets[i] == 2) << "went for " << targets[i];
                    EXPECT_NE(targets[i], targets[i - 1]);
                } else {
                    // With nobody answering, no area counts as locked and the patrol takes the
                    // waypoints in turn, going from 3 back to 0.
                    EXPECT_EQ(targets[i], (targets[i - 1] + 1) % 4);
                }
            }
            if (answered) {
                EXPECT_TRUE(targets[0] == 0 || targets[0] == 2);
            }
            // Stops the old patroller before the next seed adds another to the same world.
            m->gameObject().SetActive(false);
        }
        if (home) home->SetActive(false);
    }
}

TEST_F(PatrolTest, EveryAreaLocked_LogsOnceAndStandsStill) {
    // Answers the query with "locked" for any area, so there is neither a start nor a next
    // waypoint to choose.
    AreaItemHooks::CheckAreaUnlocked.Attach(this, [](AreaName) { return false; });
    BaseStateMachine* m = MakePatroller();
    eng::Vector3 start = m->transform().position();
    tw.StepSeconds(3.f);
    EXPECT_EQ(tw.log().Count("every patrol point lies in a locked area"), 1);
    EXPECT_LT(glm::length(m->transform().position() - start), 0.01f);
}

/// Records, every physics step after the machine's, whether the patrol waits.
class WaitProbe : public eng::Behaviour {
public:
    // Set it before the first physics step; calling an empty std::function throws.
    std::function<bool()> waiting;
    std::vector<bool> steps;

protected:
    void FixedUpdate() override { steps.push_back(waiting()); }
};

TEST_F(PatrolTest, StayDuration_IsCountedInPhysicsStepsWhateverTheFrameRate) {
    for (float fps : {30.f, 60.f, 144.f}) {
        SCOPED_TRACE(fps);
        // Changes the frame length only. The wait is counted in fixed 0.02 s steps, so the result
        // must be the same at 30, 60 and 144 frames a second.
        tw.frameSeconds = 1.f / fps;
        // Not a multiple of 0.02: five steps leave 0.01 s and the sixth goes below zero, so small
        // rounding errors cannot shift the count.
        BaseStateMachine* m = MakePatroller(0.11f);
        auto* probe = tw.world().CreateObject("Probe")->AddComponent<WaitProbe>();
        probe->waiting = [this, m] { return Patrol(m)._wait; };
        tw.StepSeconds(8.f);
        // The first stop's run of waiting steps: 0.11 s drains below zero on the sixth 0.02 s step.
        auto first = std::find(probe->steps.begin(), probe->steps.end(), true);
        // Without a waiting step there is no run to measure, and the search below must start from
        // a real element.
        ASSERT_NE(first, probe->steps.end());
        auto end = std::find(first, probe->steps.end(), false);
        EXPECT_EQ(end - first, 6);
        // Both are switched off, since the probe would otherwise keep asking a machine that is
        // done.
        m->gameObject().SetActive(false);
        probe->gameObject().SetActive(false);
    }
}

TEST_F(PatrolTest, Graph_SendsACharacterToItsTaskAndBackToPatrol) {
    auto stay = std::make_shared<RemainInState>();
    auto patrol = std::make_shared<State>();
    patrol->state = AIStates::Patrol;
    patrol->Action = {std::make_shared<ActionPatrol>()};
    auto move = std::make_shared<State>();
    move->state = AIStates::MoveToTask;
    move->Action = {std::make_shared<ActionPositionForTask>()};
    auto inPlace = std::make_shared<State>();
    inPlace->state = AIStates::Task;
    inPlace->Action = {std::make_shared<ActionTaskStart>()};
    // Builds a transition that moves to target on a true answer and stays put on a false one.
    auto to = [&](std::shared_ptr<Decision> d, std::shared_ptr<BaseState> target) {
        auto t = std::make_shared<Transition>();
        t->decision = std::move(d);
        t->TrueState.state = target;
        t->FalseState.state = stay;
        return t;
    };
    // Closes a loop: an assigned task leads from patrol to walking, arrival leads to the task, and
    // a request to patrol leads back to the start.
    patrol->Transitions = {to(std::make_shared<DecisionTaskAssigned>(), move)};
    move->Transitions = {to(std::make_shared<DecisionTaskStart>(), inPlace)};
    inPlace->Transitions = {to(std::make_shared<DecisionPatrol>(), patrol)};
    states = {stay, patrol, move, inPlace};

    BaseStateMachine* m = MakePatroller(0.2f, patrol);
    eng::SceneObject& o = m->gameObject();
    auto* dad = o.AddComponent<InteractableCharacter>();
    dad->character = TaskCharacter::Dad;
    auto data = std::make_shared<AIData>();
    // Outside the patrol square, which ends at 3 m, but still on the floor, which reaches 10 m.
    // Standing here cannot be a by-product of patrolling.
    data->taskPosition = {6.f, 0.f, 6.f};
    auto task = std::make_shared<Task>();
    task->taskCharacters.push_back({TaskCharacter::Dad, data});
    // Outside mini-games the place comes from the step that involves a character.
    task->taskData.push_back(std::make_shared<TaskData>());
    task->taskData[0]->aiData = data;
    tw.StepSeconds(1.f);

    EventManager::Tasks::AIAddTask.Raise(task);
    // Optional, so an event never raised can be told apart from one raised with a null task.
    std::optional<std::shared_ptr<Task>> activated;
    EventManager::Tasks::AIActivateTask.Attach(this, [&](std::shared_ptr<Task> t) { activated = t; });
    // The farthest corner is about 12.7 m from the task, a little over 3 s at 4 m/s, so 8 s leaves
    // ample room to arrive.
    tw.StepSeconds(8.f);
    EXPECT_EQ(dad->CurrentState(), AIStates::Task);
    EXPECT_EQ(m->CurrentState()->state, AIStates::Task);
    ASSERT_TRUE(activated.has_value());
    EXPECT_EQ(*activated, task);
    // The agent may halt 0.1 m short of its goal, so 0.2 m is accepted.
    EXPECT_LT(glm::length(o.transform().position() - data->taskPosition), 0.2f);

    dad->StartPatrol();
    tw.StepSeconds(0.1f);
    EXPECT_EQ(m->CurrentState()->state, AIStates::Patrol);
    eng::Vector3 there = o.transform().position();
    // The state alone does not prove that it walks; after 2 s it must also have left the task
    // position by more than 1 m.
    tw.StepSeconds(2.f);
    EXPECT_GT(glm::length(o.transform().position() - there), 1.f);
}

}  // namespace
}  // namespace game::test
