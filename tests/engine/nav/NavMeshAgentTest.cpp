/*
 * Walks agents over a mesh of two rooms joined by a door, and checks where they end up, what they
 * report on the way, and how they take stops, teleports and the loss of the mesh. The mesh is
 * built once from the box fixture and shared by the whole suite, so no test may alter it. Each
 * test has its own world, in which SetUp registers the mesh before an agent is made.
 * SetDestination only places a request; the path and the motion come as the world is stepped. The
 * wall between the rooms stands at x = 0, with the door around z = 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/engine/nav/BoxLevel.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

class NavMeshAgentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        s_mesh = NavMeshBuilder::Build(
            test::BoxLevelSource(test::LoadBoxLevel(test::FixturePath("nav/two_rooms.json"))),
            NavMeshBuildSettings{}, error);
        ASSERT_TRUE(s_mesh) << error;
    }
    static void TearDownTestSuite() { s_mesh.reset(); }
    void SetUp() override {
        RegisterNavTypes();
        // The fixture's address is the key for this mesh; removing it takes the same key.
        tw.world().System<NavigationSystem>().AddNavMesh(this, s_mesh);
    }
    NavMeshAgent* MakeAgent(Vector3 at, const char* name = "Walker") {
        SceneObject* o = tw.world().CreateObject(name);
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    // Steps until the agent has stood still for a while, recording whether it crossed the wall at the door.
    void WalkUntilStill(NavMeshAgent* agent, float maxSeconds = 15.f) {
        // Thirty frames in a row without movement, half a second, count as still, so a brief pause
        // does not end the walk. Running out of time is not reported here: the caller's own checks
        // on the position have to catch it.
        int still = 0;
        Vector3 last = agent->transform().position();
        for (int f = 0; f < static_cast<int>(maxSeconds * 60.f) && still < 30; ++f) {
            tw.Step(1);
            Vector3 p = agent->transform().position();
            // A change of sign in x marks the frame that passed the wall. A later crossing
            // overwrites an earlier one.
            if ((last.x < 0.f) != (p.x < 0.f)) crossingZ = p.z;
            still = glm::distance(p, last) < 1e-5f ? still + 1 : 0;
            last = p;
        }
    }
    test::TestWorld tw;
    // NaN fails every comparison, so a test that expects a crossing also fails if there was none.
    float crossingZ = NAN;
    static inline std::shared_ptr<NavMeshData> s_mesh;
};

TEST_F(NavMeshAgentTest, StopsWithinItsStoppingDistanceAfterWalkingThroughTheDoor) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    } cases[] = {{0.f, true}, {1.f, true}, {2.5f, true}, {1.f, false}};
    const Vector3 destination{5, 0, -3};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stoppingDistance " << c.stoppingDistance << " autoBraking " << c.autoBraking);
        NavMeshAgent* agent = MakeAgent({-5, 0, -3});
        agent->stoppingDistance = c.stoppingDistance;
        agent->autoBraking = c.autoBraking;
        // Cleared so that the last case's crossing cannot pass for this one's.
        crossingZ = NAN;
        ASSERT_TRUE(agent->SetDestination(destination));
        WalkUntilStill(agent);
        Vector3 p = agent->transform().position();
        // Height is left out, since the destination is given at y = 0 while the agent stands at
        // the height of the mesh.
        float flat = glm::distance(Vector3{p.x, 0, p.z}, destination);
        EXPECT_LE(flat, c.stoppingDistance + 0.05f);
        // It walks up to the stopping distance rather than stopping well short of it.
        if (c.autoBraking) {
            // Asked only of braking agents; without braking one may come to rest further in.
            EXPECT_GE(flat, c.stoppingDistance - 0.3f);
        }
        EXPECT_LE(agent->remainingDistance(), c.stoppingDistance + 0.05f);
        EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
        EXPECT_TRUE(agent->hasPath());
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_LT(std::fabs(crossingZ), 1.f) << "crossed the wall outside the door";
        // Turned toward where it walked (east) at the end.
        EXPECT_GT(agent->transform().forward().x, 0.7f);
        // Destroyed at once so that the next case has the mesh to itself.
        tw.world().DestroyImmediate(&agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, APathIsPendingUntilTheNextMoveAndThenMeasured) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -3});
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    ASSERT_TRUE(agent->SetDestination({5, 0, -3}));
    EXPECT_TRUE(agent->pathPending());
    // While the path is pending its length is unknown. Infinity keeps a check such as "remaining
    // less than 1" from reading as arrival, whereas an agent with no path at all reports 0.
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    EXPECT_EQ(agent->destination(), (Vector3{5, 0, -3}));
    tw.Step(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    NavMeshPath path;
    s_mesh->CalculatePath({-5, 0, -3}, {5, 0, -3}, NavMesh::AllAreas, path);
    EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.1f);
    EXPECT_GT(glm::length(agent->desiredVelocity()), 0.f);
    // Acceleration limits the first frames.
    EXPECT_NEAR(glm::length(agent->velocity()), agent->acceleration / 60.f, 1e-3f);

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);
}

// Measured frame by frame against a fresh path from where the agent stands: through the door, round its
// corner, and on a new errand given halfway.
TEST_F(NavMeshAgentTest, TheRemainingDistanceFollowsThePathAsTheAgentWalksAndIsSentElsewhere) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -3});
    // The second errand leads to the other side of the starting room and is given after at most
    // 150 frames, 2.5 s, of the first.
    const Vector3 errands[] = {{5, 0, -3}, {-5, 0, 3}};
    int checked = 0;
    for (Vector3 destination : errands) {
        ASSERT_TRUE(agent->SetDestination(destination));
        for (int f = 0; f < 150; ++f) {
            tw.Step(1);
            // Stops short of the goal, so each comparison is made while there is still a way to
            // walk.
            if (!agent->hasPath() || agent->remainingDistance() < 0.5f) break;
            NavMeshPath path;
            ASSERT_TRUE(s_mesh->CalculatePath(agent->nextPosition(), destination, NavMesh::AllAreas, path));
            ASSERT_NEAR(agent->remainingDistance(), path.Length(), 0.1f) << "frame " << f;
            ++checked;
        }
    }
    // The loops can break early, and without this the test could pass having compared almost
    // nothing. At most 300 checks are possible.
    EXPECT_GT(checked, 200);
}

TEST_F(NavMeshAgentTest, AnUnreachableDestinationGivesAPartialPathToTheNearestPoint) {
    NavMeshAgent* agent = MakeAgent({-5, 0, 2});
    // The request is accepted even though the point cannot be reached; the shortfall shows only in
    // the path status. The agent then walks to the closest point it can get to, near x = 9.5.
    ASSERT_TRUE(agent->SetDestination({16, 0, 0}));
    WalkUntilStill(agent, 20.f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    Vector3 p = agent->transform().position();
    EXPECT_NEAR(p.x, 9.5f, 0.2f);
    EXPECT_NEAR(p.z, 0.f, 0.3f);
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshCannotTakeADestination) {
    NavMeshAgent* agent = MakeAgent({50, 0, 50});
    tw.Step(1);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(tw.log().Saw("not close enough to the navigation mesh"));
    EXPECT_TRUE(tw.log().Saw("SetDestination needs an active agent placed on a navigation mesh"));

    // Warp brings it onto the mesh; warping off it fails and leaves it off.
    EXPECT_TRUE(agent->Warp({-5, 0.3f, 0}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().x, -5.f, 1e-3f);
    EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    // The failed warp also drops the path that was set just before it.
    EXPECT_FALSE(agent->hasPath());

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
}

TEST_F(NavMeshAgentTest, StoppingHaltsOnThePathAndResumingFinishesIt) {
    NavMeshAgent* agent = MakeAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    tw.StepSeconds(1.f);
    agent->SetIsStopped(true);
    // This second lets the agent slow to a halt. The position is read only afterwards, so the next
    // second must not shift it at all.
    tw.StepSeconds(1.f);
    Vector3 held = agent->transform().position();
    tw.StepSeconds(1.f);
    EXPECT_EQ(agent->transform().position(), held);
    EXPECT_LT(glm::length(agent->velocity()), 1e-4f);
    EXPECT_TRUE(agent->hasPath());
    // Stopping kept the path, so no new SetDestination is needed to finish the walk.
    agent->SetIsStopped(false);
    WalkUntilStill(agent);
    EXPECT_NEAR(agent->transform().position().x, 5.f, 0.05f);
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionTheTransformStaysAndNextPositionWalks) {
    NavMeshAgent* agent = MakeAgent({-5, 0, 0});
    tw.Step(1);
    agent->updatePosition = false;
    agent->updateRotation = false;
    Vector3 start = agent->transform().position();
    agent->SetDestination({5, 0, 0});
    tw.StepSeconds(1.f);
    EXPECT_EQ(agent->transform().position(), start);
    // The agent's own position walks on while the transform is left alone, for a caller that moves
    // the object itself.
    EXPECT_GT(agent->nextPosition().x, start.x + 1.f);
    EXPECT_EQ(agent->transform().rotation(), QuaternionIdentity());
}

TEST_F(NavMeshAgentTest, MoveSlidesAlongEdgesAndATeleportedTransformIsFollowed) {
    NavMeshAgent* agent = MakeAgent({-5, 0, -3});
    tw.Step(1);
    // Twenty moves of 0.5 ask for 10 units, which would end at x = 5 in the other room. At z = -3
    // the wall is in the way, so the agent stops just short of x = 0, and z must not drift.
    for (int i = 0; i < 20; ++i)
        agent->Move({0.5f, 0, 0});
    EXPECT_NEAR(agent->transform().position().x, -0.65f, 0.15f);
    EXPECT_NEAR(agent->transform().position().z, -3.f, 1e-3f);

    // Moved by someone else (a cutscene, a spawn point): the agent carries on from there.
    agent->SetDestination({-5, 0, 3});
    // This step starts the walk from the old place, so the jump below happens with a path already
    // under way. From the far room the goal can only be reached back through the door.
    tw.Step(1);
    agent->transform().SetPosition({5, 0, 3});
    WalkUntilStill(agent);
    EXPECT_NEAR(glm::distance(agent->transform().position(), Vector3{-5, 0.05f, 3}), 0.f, 0.1f);
    EXPECT_LT(std::fabs(crossingZ), 1.f);
}

TEST_F(NavMeshAgentTest, TheSameInputsWalkTheSameWay) {
    // Each run gets a new world and new agents; only the mesh is shared between them.
    auto run = [this] {
        test::TestWorld other;
        other.world().System<NavigationSystem>().AddNavMesh(this, s_mesh);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = other.world().CreateObject("A");
            // The starts are (-6, -4), (-5, -1) and (-4, 2) in x and z, and the goals (6, 3), (5,
            // 1) and (4, -1), so all three agents must use the one door.
            o->transform().SetPosition({-6.f + i, 0, -4.f + 3.f * i});
            agents.push_back(o->AddComponent<NavMeshAgent>());
            agents.back()->SetDestination({6.f - i, 0, 3.f - 2.f * i});
        }
        other.StepSeconds(2.5f);
        std::vector<Vector3> out;
        for (auto* a : agents)
            out.push_back(a->transform().position());
        return out;
    };
    auto first = run();
    // Compared exactly, with no tolerance: the smallest difference in one float fails.
    EXPECT_EQ(first, run());
}

TEST_F(NavMeshAgentTest, RemovingTheMeshTakesAgentsOffAndANewOneTakesThemBack) {
    NavMeshAgent* agent = MakeAgent({-5, 0, 0});
    agent->SetDestination({5, 0, 0});
    tw.Step(1);
    auto& system = tw.world().System<NavigationSystem>();
    system.RemoveNavMesh(this);
    // The agent is off the mesh as soon as it is removed, before another step. Its path is looked
    // at only after one.
    EXPECT_FALSE(agent->isOnNavMesh());
    tw.Step(1);
    EXPECT_FALSE(agent->hasPath());
    system.AddNavMesh(this, s_mesh);
    tw.Step(1);
    // No Warp is needed: one step after the mesh returns, the agent has found its place on it
    // again.
    EXPECT_TRUE(agent->isOnNavMesh());
}

}  // namespace
}  // namespace eng
