/*
 * Drives the state machine directly with stub states, then the baby and pet controllers built on
 * it, inside a simulated world with a small nav mesh. A controller is assembled on an inactive
 * object, activated, and then started with EnableAI or by putting the baby down. Tests advance
 * time in steps and read the current state's type name, its timer and the captured log. Most
 * timing checks pin a random range by giving its minimum and maximum the same value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/PickableBaby.h"
#include "game/interaction/PickableItemData.h"
#include "game/progression/BabyAIController.h"
#include "game/progression/BabyStateConfig.h"
#include "game/progression/PatrolPoints.h"
#include "game/progression/PetController.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/StateMachine.h"
#include "tests/engine/nav/BoxLevel.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

/// Counts its enters and exits; allows what its validator allows.
class CountingState : public IState {
public:
    // Left empty it permits any target. Once a type is added, types that were not added are
    // refused.
    StateValidator validator;
    int enters = 0, exits = 0;
    void Enter() override { ++enters; }
    void Update() override {}
    void Exit() override { ++exits; }
    bool CanTransitionTo(IState* s) override { return validator.CanTransitionTo(s); }
    const char* TypeName() const override { return "CountingState"; }
};
// Derives from CountingState, yet a validator that allows CountingState must still refuse it. The
// test below therefore holds the validator to exact types; a check that accepted derived classes
// would let this state through.
class OtherState : public CountingState {
    const char* TypeName() const override { return "OtherState"; }
};

TEST(StateMachineTest, ChangeState_RefusesMissingAndDisallowedTargetsAndResetSkipsExit) {
    eng::test::TestWorld tw;
    StateMachine machine;
    CountingState a, b;
    OtherState other;
    a.validator.AddAllowedTransition<CountingState>();

    machine.ChangeState(nullptr);
    EXPECT_TRUE(tw.log().Saw("Attempted to transition to null state"));
    machine.ChangeState(&a);
    machine.ChangeState(&other);
    EXPECT_TRUE(tw.log().Saw("Invalid transition from CountingState to OtherState"));
    // A refused change leaves the current state in place. The single exit counted on a further
    // down comes from the accepted move to b, so the refused attempt did not call Exit either.
    EXPECT_EQ(machine.currentState, &a);
    machine.ChangeState(&b);
    EXPECT_EQ(machine.currentState, &b);
    EXPECT_EQ(a.exits, 1);
    // An empty set allows every state, its own type included.
    machine.ChangeState(&other);
    EXPECT_EQ(machine.currentState, &other);
    // ResetState drops the current state without telling it, so other.exits stays 0. Code that
    // relies on Exit for cleanup cannot count on it here.
    machine.ResetState();
    EXPECT_EQ(machine.currentState, nullptr);
    EXPECT_EQ(other.exits, 0);
}

/// A floor, and a baby or a pet on it with four points at the corners of a 6 m square.
class CreatureTest : public ::testing::Test {
protected:
    CreatureTest() {
        eng::RegisterEngineTypes();
        RegisterProgressionTypes();
        // A fixed seed makes the random choices repeat from run to run, which the statistical test
        // on crawling and crying depends on.
        eng::Random::InitState(5);
        eng::NavMeshBuildSource src;
        eng::test::AppendBox(src, {0.f, -0.1f, 0.f}, {20.f, 0.2f, 20.f});
        std::string error;
        mesh = eng::NavMeshBuilder::Build(src, eng::NavMeshBuildSettings{}, error);
        // EXPECT is used because gtest's fatal ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(mesh) << error;
        tw.world().System<eng::NavigationSystem>().AddNavMesh(this, mesh);
        for (eng::Vector3 p : {eng::Vector3{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}}) {
            eng::SceneObject* o = tw.world().CreateObject("Point");
            o->transform().SetPosition(p);
            points.emplace_back(&o->transform());
        }
    }
    // Events are global, so handlers left attached would reach into the next test. The destructor
    // body runs before the members are destroyed, so the world still exists at this point.
    ~CreatureTest() override { eng::EventBase::ResetAll(); }

    // The object stays inactive until config and paths are set, so activation already sees them.
    // With withPaths false the list stays empty, which is logged before the AI is started. The
    // returned baby has no state until EnableAI.
    BabyAIController* MakeBaby(std::shared_ptr<BabyStateConfig> config, bool withPaths = true) {
        eng::SceneObject* o = tw.world().CreateObject("Baby");
        o->SetActive(false);
        auto* agent = o->AddComponent<eng::NavMeshAgent>();
        agent->speed = 3.f;
        agent->acceleration = 30.f;
        agent->stoppingDistance = 0.1f;
        auto* baby = o->AddComponent<BabyAIController>();
        baby->config = std::move(config);
        if (withPaths) baby->paths = points;
        o->SetActive(true);
        return baby;
    }
    // The route is never handed to the controller. It is found on the same object, and tests reach
    // it afterwards through pet->patrolPoints.
    PetController* MakePet() {
        eng::SceneObject* o = tw.world().CreateObject("Dog");
        o->SetActive(false);
        auto* agent = o->AddComponent<eng::NavMeshAgent>();
        agent->speed = 4.f;
        agent->acceleration = 40.f;
        agent->stoppingDistance = 0.2f;
        auto* route = o->AddComponent<PatrolPoints>();
        // Each point gets its own stay, 1, 2, 3 and 4 seconds for indexes 0 to 3, so a duration
        // taken from the wrong waypoint shows up in a test.
        for (size_t i = 0; i < points.size(); ++i)
            route->waypoints.push_back(
                {points[i], "Sniff", 1.f + static_cast<float>(i), AreaName::Bakyard, false});
        auto* pet = o->AddComponent<PetController>();
        o->SetActive(true);
        return pet;
    }
    // Returns "none" for an empty machine because callers build a std::string from the result,
    // which must not be done from a null pointer.
    const char* Name(const StateMachine& m) { return m.currentState ? m.currentState->TypeName() : "none"; }

    // Declared first and so destroyed last: the references in points go away while the world that
    // owns the transforms is still alive.
    eng::test::TestWorld tw;
    std::shared_ptr<eng::NavMeshData> mesh;
    std::vector<eng::Ref<eng::Transform>> points;
};

TEST_F(CreatureTest, Baby_PutDownRestartsIdleUnlessAlreadyIdle) {
    auto config = std::make_shared<BabyStateConfig>();
    // Ten seconds is longer than the seated time simulated below, so the baby cannot leave idle by
    // itself.
    config->minIdleTime = config->maxIdleTime = 10.f;
    BabyAIController* baby = MakeBaby(config);
    EXPECT_EQ(baby->stateMachine.currentState, nullptr);
    baby->EnableAI();
    EXPECT_STREQ(Name(baby->stateMachine), "IdleState");
    tw.StepSeconds(4.f);
    baby->DisableAI();
    tw.StepSeconds(4.f);
    // Four seconds ran with the AI on and four with it off. A timer that kept counting while
    // disabled would read about 8.
    EXPECT_NEAR(baby->idleState->stateTimer, 4.f, 0.05f) << "the carried baby's timers stand still";
    baby->EnableAI();
    // EnableAI asks for idle again and the machine refuses, as idle may not follow itself. The old
    // state therefore carries on and its timer stays at 4 instead of returning to 0.
    EXPECT_TRUE(tw.log().Saw("Invalid transition from IdleState to IdleState"));
    EXPECT_NEAR(baby->idleState->stateTimer, 4.f, 0.05f);

    // Coming from crying or crawling, the same EnableAI call is a real change to idle, so the
    // timer does restart. Each round already begins in idle, so the TransitionToIdle call is
    // refused there without harm.
    for (auto to : {&BabyAIController::TransitionToCrying, &BabyAIController::TransitionToCrawling}) {
        baby->TransitionToIdle();
        (baby->*to)();
        ASSERT_STRNE(Name(baby->stateMachine), "IdleState");
        tw.StepSeconds(0.5f);
        baby->DisableAI();
        baby->EnableAI();
        EXPECT_STREQ(Name(baby->stateMachine), "IdleState");
        EXPECT_LT(baby->idleState->stateTimer, 0.01f);
    }
}

// The carried baby is a prop of the interaction library, which cannot see the behaviour above it.
TEST_F(CreatureTest, Baby_PickedUpItStopsAndPutDownItStartsAgain) {
    // Layers are shared by the whole process, so they are reset at the end. The test uses no fatal
    // assertions, so a failed check does not skip that reset.
    eng::Layers::Load(std::string(HOMEDAY_ASSETS_DIR) + "/layers.json");
    auto config = std::make_shared<BabyStateConfig>();
    // Half a second of sitting, a certain choice to crawl and a 60 second crawl mean that one
    // simulated second after a put-down the baby is about half a second into crawling.
    config->minIdleTime = config->maxIdleTime = 0.5f;
    config->idleToCrawlChance = 1.f;
    config->minCrawlTime = config->maxCrawlTime = 60.f;
    eng::SceneObject* o = tw.world().CreateObject("Baby");
    o->SetActive(false);
    o->AddComponent<eng::BoxCollider>();
    o->AddComponent<eng::Rigidbody>();
    auto* pickable = o->AddComponent<PickableBaby>();
    pickable->pickableData = std::make_shared<PickableItemData>();
    auto* agent = o->AddComponent<eng::NavMeshAgent>();
    // Starts disabled so that the later check proves the drop switched the agent on.
    agent->SetEnabled(false);
    agent->speed = 3.f;
    agent->acceleration = 30.f;
    auto* baby = o->AddComponent<BabyAIController>();
    baby->config = config;
    baby->paths = points;
    o->SetActive(true);
    eng::Transform& hand = tw.world().CreateObject("Hand")->transform();
    hand.SetPosition({0.f, 1.5f, 0.f});
    tw.StepSeconds(1.f);
    EXPECT_EQ(baby->stateMachine.currentState, nullptr) << "it waits to be put down first";

    pickable->OnPickUp(hand);
    pickable->OnDrop();
    EXPECT_TRUE(baby->isOnGround);
    EXPECT_TRUE(agent->enabled());
    tw.StepSeconds(1.f);
    EXPECT_STREQ(Name(baby->stateMachine), "CrawlingState");

    pickable->OnPickUp(hand);
    EXPECT_FALSE(baby->isOnGround);
    EXPECT_FALSE(agent->enabled());
    // Compared for exact equality after another second, since a state that gets no update must not
    // change its timer at all.
    const float crawled = baby->crawlingState->stateTimer;
    tw.StepSeconds(1.f);
    EXPECT_EQ(baby->crawlingState->stateTimer, crawled) << "the carried baby does not crawl on";

    pickable->OnDrop();
    EXPECT_TRUE(baby->isOnGround);
    EXPECT_TRUE(agent->enabled());
    EXPECT_STREQ(Name(baby->stateMachine), "IdleState");
    eng::Layers::Reset();
}

TEST_F(CreatureTest, Baby_TransitionTableAndItsWarnings) {
    BabyAIController* baby = MakeBaby(std::make_shared<BabyStateConfig>());
    baby->EnableAI();
    // Each row enters a state with from, tries to, and names the state expected afterwards. A null
    // warning means that no invalid transition may be logged.
    struct Case {
        void (BabyAIController::*from)();
        void (BabyAIController::*to)();
        const char* after;
        const char* warning;
    } cases[] = {
        {&BabyAIController::TransitionToIdle, &BabyAIController::TransitionToCrawling, "CrawlingState",
         nullptr},
        {&BabyAIController::TransitionToIdle, &BabyAIController::TransitionToCrying, "CryingState", nullptr},
        {&BabyAIController::TransitionToCrawling, &BabyAIController::TransitionToIdle, "IdleState", nullptr},
        {&BabyAIController::TransitionToCrawling, &BabyAIController::TransitionToCrying, "CryingState",
         nullptr},
        {&BabyAIController::TransitionToCrying, &BabyAIController::TransitionToIdle, "IdleState", nullptr},
        {&BabyAIController::TransitionToCrying, &BabyAIController::TransitionToCrawling, "CryingState",
         "Invalid transition from CryingState to CrawlingState"},
        {&BabyAIController::TransitionToCrawling, &BabyAIController::TransitionToCrawling, "CrawlingState",
         "Invalid transition from CrawlingState to CrawlingState"},
    };
    for (const Case& c : cases) {
        // Without the reset, from could itself be refused because of what the previous row left
        // behind. The sixth row ends in crying, and the seventh needs to enter crawling, which
        // crying does not allow.
        baby->stateMachine.ResetState();
        (baby->*c.from)();
        // Cleared after from, so the log checks below judge the second transition alone.
        tw.log().Clear();
        (baby->*c.to)();
        SCOPED_TRACE(c.after);
        EXPECT_STREQ(Name(baby->stateMachine), c.after);
        if (c.warning) {
            EXPECT_TRUE(tw.log().Saw(c.warning));
        } else {
            EXPECT_EQ(tw.log().Count("Invalid transition"), 0);
        }
    }
}

TEST_F(CreatureTest, Baby_SitsThenCrawlsAboutSixTimesInTenAndAlwaysSitsAfterCrying) {
    auto config = std::make_shared<BabyStateConfig>();
    config->minIdleTime = config->maxIdleTime = 0.1f;
    config->minCryTime = config->maxCryTime = 0.1f;
    BabyAIController* baby = MakeBaby(config);
    baby->EnableAI();
    int crawls = 0, cries = 0, afterCrying = 0, sitsAfterCrying = 0;
    std::string last = Name(baby->stateMachine);
    // Runs until 300 seated decisions are counted. The limit of 12000 frames, or 200 seconds at 60
    // frames per second, keeps a baby that gets stuck from hanging the test.
    for (int f = 0; f < 60 * 200 && crawls + cries < 300; ++f) {
        tw.Step();
        std::string now = Name(baby->stateMachine);
        if (now == last) continue;
        // Only a change out of idle is a decision. With 300 samples at 0.6 the standard deviation
        // is about 0.028, so the tolerance of 0.08 is nearly three of them.
        if (last == "IdleState") (now == "CrawlingState" ? crawls : cries)++;
        if (last == "CryingState") {
            ++afterCrying;
            sitsAfterCrying += now == "IdleState";
        }
        // Cut the crawl short so the next seated decision comes soon.
        if (now == "CrawlingState") {
            baby->TransitionToIdle();
            // Read again so that the next frame is compared with the forced idle state, not with
            // the crawl that was just cut off.
            now = Name(baby->stateMachine);
        }
        last = now;
    }
    ASSERT_GE(crawls + cries, 300);
    EXPECT_NEAR(static_cast<float>(crawls) / static_cast<float>(crawls + cries), 0.6f, 0.08f);
    EXPECT_EQ(sitsAfterCrying, afterCrying);
}

TEST_F(CreatureTest, Baby_CrawlReachingAPointEarlyGoesOnAndDecidesOnlyAtALaterArrival) {
    auto config = std::make_shared<BabyStateConfig>();
    config->minCrawlTime = config->maxCrawlTime = 4.f;
    // A certain choice of idle makes the first decision visible as a state change; with a lower
    // chance the baby could decide to crawl on unnoticed.
    config->crawlToIdleChance = 1.f;
    BabyAIController* baby = MakeBaby(config);
    baby->EnableAI();
    baby->TransitionToCrawling();
    eng::NavMeshAgent* agent = baby->Agent();
    // Starts with the destination chosen on entering the crawl; the loop adds one entry for each
    // change of target.
    std::vector<eng::Vector3> destinations{agent->destination()};
    float decidedAt = 0.f;
    // Zero means undecided. Recording f + 1 keeps a decision in the very first frame from looking
    // like none.
    for (int f = 0; f < 60 * 12 && decidedAt == 0.f; ++f) {
        tw.Step();
        if (glm::length(agent->destination() - destinations.back()) > 0.01f)
            destinations.push_back(agent->destination());
        if (std::string(Name(baby->stateMachine)) == "IdleState")
            decidedAt = static_cast<float>(f + 1) / 60.f;
    }
    EXPECT_GE(destinations.size(), 2u) << "a point reached before the crawl time is up leads to the next";
    EXPECT_GE(decidedAt, 4.f);
    // Each round of points visits every point once.
    for (size_t i = 0; i + 1 < destinations.size() && i < 3; ++i)
        for (size_t j = i + 1; j < destinations.size() && j < 4; ++j)
            EXPECT_GT(glm::length(destinations[i] - destinations[j]), 0.5f);
}

TEST_F(CreatureTest, Baby_WithoutCrawlPointsIsLoggedAndCrawlsOnTheSpot) {
    auto config = std::make_shared<BabyStateConfig>();
    config->minCrawlTime = config->maxCrawlTime = 1.f;
    config->crawlToIdleChance = 1.f;
    BabyAIController* baby = MakeBaby(config, false);
    EXPECT_TRUE(tw.log().Saw("the baby has no crawl points"));
    baby->EnableAI();
    baby->TransitionToCrawling();
    // With no point to arrive at, the crawl has to end on time alone: 1.2 seconds is just past the
    // fixed crawl time of 1.
    tw.StepSeconds(1.2f);
    EXPECT_STREQ(Name(baby->stateMachine), "IdleState");
}

TEST_F(CreatureTest, Pet_IdlesRunsToEachPointAndActsForItsStay) {
    PetController* pet = MakePet();
    pet->EnableAI();
    EXPECT_STREQ(Name(pet->stateMachine), "IdleState");
    // The steps of 2.9 and 0.2 seconds bracket an idle time of 3 seconds: still idle at 2.9,
    // running at 3.1.
    tw.StepSeconds(2.9f);
    EXPECT_STREQ(Name(pet->stateMachine), "IdleState");
    tw.StepSeconds(0.2f);
    ASSERT_STREQ(Name(pet->stateMachine), "RunState");
    const WaypointInfo* first = pet->CurrentWaypoint();
    float ran = 0.f;
    // The 10 second limit turns a pet that never arrives into a failed assertion below instead of
    // an endless loop.
    while (std::string(Name(pet->stateMachine)) == "RunState" && ran < 10.f) {
        tw.Step();
        ran += 1.f / 60.f;
    }
    ASSERT_STREQ(Name(pet->stateMachine), "ActionState");
    // The agent may stop 0.2 m short of its target, so the tolerance leaves another 0.1 m.
    EXPECT_LT(glm::length(pet->transform().position() - first->point->position()), 0.3f);
    EXPECT_EQ(pet->actionState->stateDuration, first->stayDuration);
    tw.StepSeconds(first->stayDuration + 0.05f);
    EXPECT_STREQ(Name(pet->stateMachine), "RunState");
    EXPECT_EQ(pet->currentWaypointIndex, 1);
    EXPECT_NE(pet->CurrentWaypoint(), first);
}

TEST_F(CreatureTest, Pet_EnableRestartsInIdleAndDisableForgetsItsState) {
    PetController* pet = MakePet();
    pet->EnableAI();
    tw.StepSeconds(3.1f);
    ASSERT_STREQ(Name(pet->stateMachine), "RunState");
    pet->EnableAI();
    EXPECT_STREQ(Name(pet->stateMachine), "IdleState");
    tw.StepSeconds(1.f);
    // Unlike the baby, a pet already in idle starts over: the timer returns to 0 and no refused
    // transition is logged.
    pet->EnableAI();
    EXPECT_STREQ(Name(pet->stateMachine), "IdleState");
    EXPECT_LT(pet->idleState->stateTimer, 0.01f);
    EXPECT_EQ(tw.log().Count("Invalid transition"), 0);
    pet->DisableAI();
    EXPECT_EQ(pet->stateMachine.currentState, nullptr);
    EXPECT_FALSE(pet->Agent()->enabled());
}

TEST_F(CreatureTest, Pet_WithoutPatrolPointsIsLoggedAndStaysIdle) {
    PetController* pet = MakePet();
    // The points are removed after activation, so the warning shows that the route is checked
    // again later than that.
    pet->patrolPoints->waypoints.clear();
    pet->EnableAI();
    EXPECT_TRUE(tw.log().Saw("the pet has no patrol points"));
    // Seven seconds covers the usual 3 second idle time twice over, so a pet that would start
    // running has had its chance.
    tw.StepSeconds(7.f);
    EXPECT_STREQ(Name(pet->stateMachine), "IdleState");
}

}  // namespace
}  // namespace game::test
