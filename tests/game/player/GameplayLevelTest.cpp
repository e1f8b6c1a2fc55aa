/*
 * Plays through the loaded gameplay level and checks that it works as a whole: the player rig is
 * wired, the nav mesh joins the rooms, stairs and walls behave, and a dropped prop rests on
 * furniture. Each test calls Load first, which hands back the scene's MovementController; the
 * walking tests then pass a short text script to Run and read where the body ended up. End
 * positions are checked against windows instead of exact points, so a blocked player and a runaway
 * one both fail.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/interaction/BasePickableObject.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

class GameplayLevelTest : public PlayerLevelTest {
public:
    MovementController& Load() {
        MovementController* m = LoadLevel<MovementController>();
        EXPECT_NE(m, nullptr);
        return *m;
    }

    /// Runs a scenario script against the loaded scene, a frame at a time.
    void Run(const std::string& text) {
        // A script that does not parse ends Run here, but ASSERT leaves only this function, so the
        // calling test still goes on to its position checks.
        eng::ScenarioScript script;
        std::string error;
        ASSERT_TRUE(script.LoadText(text, "walk", error)) << error;
        RunFrames(script, 60 * 30);
        // RunFrames returning is no proof that the script got to its end, so the status must be
        // Done; if not, the script's own failure text is printed.
        EXPECT_EQ(script.status(), eng::ScenarioScript::Status::Done) << script.failure();
    }
};

TEST_F(GameplayLevelTest, Level_LoadsWithThePlayerRigAndAWalkableNavMesh) {
    MovementController& m = Load();
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    auto* refs = m.gameObject().GetComponent<PlayerReferenceManager>();
    ASSERT_NE(refs, nullptr);
    EXPECT_EQ(refs->playerMovement.Get(), &m);
    ASSERT_NE(eng::Camera::main(), nullptr);
    EXPECT_EQ(refs->mainCamera.Get(), eng::Camera::main());
    EXPECT_TRUE(refs->anim);
    EXPECT_TRUE(m.m_Joystick);

    const eng::Vector3 home{-10.f, 0.f, 4.f}, classroom{38.f, 0.f, -7.f}, babyRoom{10.f, 1.5f, 12.f};
    for (eng::Vector3 p : {home, classroom, babyRoom}) {
        eng::NavMeshHit hit;
        EXPECT_TRUE(eng::NavMesh::SamplePosition(p, hit, 1.f, eng::NavMesh::AllAreas)) << p.x << " " << p.z;
    }
    eng::NavMeshPath path;
    // A true result is not enough: the status must also be PathComplete, so a path that stops
    // short of the room fails.
    ASSERT_TRUE(eng::NavMesh::CalculatePath(home, classroom, eng::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, eng::NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(eng::NavMesh::CalculatePath(home, babyRoom, eng::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, eng::NavMeshPathStatus::PathComplete) << "up the stairs";
}

TEST_F(GameplayLevelTest, Scenario_WalksFromTheLivingRoomThroughTheDoorwayIntoTheKitchen) {
    MovementController& m = Load();
    // The player starts facing east, towards the kitchen doorway at x = 0, z = 4.
    Run("teleport -2 0 4\nwait 0.2\naxis 0 1 1.5\nwait 1.6\n");
    eng::Vector3 p = m.transform().position();
    // At 5 units a second, 1.5 seconds of walking covers at most 7.5 units, from x = -2 to 5.5,
    // which lies inside the window of 2 to 8.
    EXPECT_GT(p.x, 2.f) << "through the doorway";
    EXPECT_LT(p.x, 8.f);
    EXPECT_NEAR(p.z, 4.f, 0.2f);
    EXPECT_NEAR(p.y, 0.f, 0.1f);
}

TEST_F(GameplayLevelTest, Scenario_ClimbsTheStairsToTheRaisedWing) {
    MovementController& m = Load();
    m.transform().SetEulerAngles({0.f, 0.f, 0.f});  // face north, up the flight
    Run("teleport 2 0 8.4\nwait 0.2\naxis 0 1 2\nwait 2.1\n");
    eng::Vector3 p = m.transform().position();
    // 1.5 is the floor height of the raised wing, the same y as the babyRoom point in the nav mesh
    // test.
    EXPECT_NEAR(p.y, 1.5f, 0.1f);
    EXPECT_GT(p.z, 12.f);
    EXPECT_LT(p.z, 16.f);
}

TEST_F(GameplayLevelTest, Walls_StopThePlayer) {
    MovementController& m = Load();
    m.transform().SetEulerAngles({0.f, -90.f, 0.f});  // face the living room's west wall at x = -12
    Run("teleport -10 0 3\naxis 0 1 2\nwait 2.1\n");
    // The wall is 2 units from the start, so two seconds of walking would carry the body past it.
    // The lower bound catches passing through, the upper one a body that stopped early.
    EXPECT_GT(m.transform().position().x, -12.f + 0.1f);
    EXPECT_LT(m.transform().position().x, -11.f);
}

TEST_F(GameplayLevelTest, Drop_OverFurnitureRestsOnItsTopNotInsideIt) {
    Load();
    eng::SceneObject* mugObject = tw.world().FindIncludingInactive("DemoProps/Mug");
    ASSERT_NE(mugObject, nullptr);
    auto* mug = mugObject->GetComponent<BasePickableObject>();
    struct Case {
        const char* furniture;
        eng::Vector3 inside;
        float top;
    };
    // Let go with the hand sunk into the piece, as when the player stands close and looks down.
    const Case cases[] = {
        {"the dining table", {-9.2f, 0.6f, 5.f}, 0.8f},
        {"the bed in bedroom 1", {-10.5f, 0.35f, 13.8f}, 0.6f},
    };
    eng::SceneObject* hand = tw.world().CreateObject("TestHand", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.furniture);
        mug->OnPickUp(hand->transform());
        tw.Step(2);
        mug->transform().SetParent(nullptr, true);
        // Unparenting keeps the world pose, and this then sinks the mug into the piece: y 0.6 is
        // 0.2 below the table top at 0.8.
        mug->transform().SetPosition(c.inside);
        mug->OnDrop();
        tw.StepSeconds(1.f);
        const eng::Bounds b = mug->collider->bounds();
        // The collider's lowest point is compared, not the mug's pivot. The x and z checks below
        // make sure it was lifted straight up and not pushed out at the side.
        EXPECT_NEAR(b.min().y, c.top, 0.03f) << "it rests on the top";
        EXPECT_NEAR(b.center.x, c.inside.x, 0.05f);
        EXPECT_NEAR(b.center.z, c.inside.z, 0.05f);
    }
}

}  // namespace
}  // namespace game::test
