/*
 * Drives MovementController on a flat floor by writing its input fields and stepping frames, then
 * reads back its velocity, position and the sounds it played. It covers the speed table,
 * acceleration, landing, jumping, the input switches, the per-body speed boost and walls. Input is
 * written before the step that should act on it, and most speed checks first step long enough for
 * the body to finish accelerating. At the asset's acceleration of 10, the walking speed of 5 takes
 * half a second.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "game/framework/EventManager.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

class MovementControllerTest : public PlayerTest {
public:
    // The floor is laid while the fixture is built, so it is there before a test creates its first
    // body.
    MovementControllerTest() { Ground(); }
};

TEST_F(MovementControllerTest, Speed_FollowsInputAndModeTable) {
    struct Case {
        const char* name;
        eng::Vector2 input;
        bool sprint, crouch;
        // The second component holds the z speed, since Horizontal flattens the velocity to x and
        // z.
        eng::Vector2 velocityXZ;
    };
    const Case cases[] = {
        {"walk forward", {0.f, 1.f}, false, false, {0.f, 5.f}},
        {"half deflection right", {0.5f, 0.f}, false, false, {2.5f, 0.f}},
        {"crouch", {0.f, 1.f}, false, true, {0.f, 0.5f}},
        {"crouch wins over sprint", {0.f, 1.f}, true, true, {0.f, 0.5f}},
        {"sprint is slower than walking", {0.f, 1.f}, true, false, {0.f, 3.f}},
        {"sprint with no input runs ahead", {0.f, 0.f}, true, false, {0.f, 3.f}},
        {"no input stands", {0.f, 0.f}, false, false, {0.f, 0.f}},
    };
    float x = 0.f;
    for (const Case& c : cases) {
        MovementController& m = Body({x, 0.f, 0.f});
        // Bodies of earlier rows stay in the world, so each new one starts 10 units further along
        // x.
        x += 10.f;
        m.External_Input_Movement = c.input;
        m.Input_Sprint = c.sprint;
        m.Input_Crouch = c.crouch;
        tw.StepSeconds(1.f);
        eng::Vector2 v = Horizontal(m.m_MovementDirection);
        EXPECT_NEAR(v.x, c.velocityXZ.x, 1e-3f) << c.name;
        EXPECT_NEAR(v.y, c.velocityXZ.y, 1e-3f) << c.name;
    }
}

// Input is relative to the body: after a yaw of 90 degrees, forward points along +x, so the full
// speed of 5 shows up in x and none in z.
TEST_F(MovementControllerTest, Speed_FollowsTheBodysFacing) {
    MovementController& m = Body();
    m.transform().SetEulerAngles({0.f, 90.f, 0.f});
    m.External_Input_Movement = {0.f, 1.f};
    tw.StepSeconds(1.f);
    EXPECT_NEAR(m.m_MovementDirection.x, 5.f, 1e-3f);
    EXPECT_NEAR(m.m_MovementDirection.z, 0.f, 1e-3f);
}

TEST_F(MovementControllerTest, Acceleration_ReachesHalfDeflectionSpeedInAQuarterSecond) {
    MovementController& m = Body();
    tw.Step(10);  // settle on the ground
    m.External_Input_Movement = {0.5f, 0.f};
    // Six frames of 1/60 second at an acceleration of 10 give 0.1 * 10 = 1. Nine more make 0.25
    // seconds and 2.5, the full speed for half deflection; the last five show that it does not
    // overshoot.
    tw.Step(6);
    EXPECT_NEAR(m.m_MovementDirection.x, 1.f, 1e-3f);
    tw.Step(9);
    EXPECT_NEAR(m.m_MovementDirection.x, 2.5f, 1e-3f);
    tw.Step(5);
    EXPECT_NEAR(m.m_MovementDirection.x, 2.5f, 1e-3f);
}

TEST_F(MovementControllerTest, Landing_OnlyAfterALongFallSlowsTheBodyAndRampsBack) {
    MovementController& shortFall = Body({0.f, 1.f, 0.f});
    MovementController& longFall = Body({10.f, 12.f, 0.f});
    // Long enough for the one-metre fall to end, while the body dropped from 12 is still in the
    // air, so a count of zero covers both.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(Plays("Land"), 0) << "a one-metre drop is no landing";
    EXPECT_FLOAT_EQ(shortFall.m_LandMomentum, 2.f);

    // Stops on the very frame of the landing, because the exact value of 0.3 can be read only
    // before the ramp adds to it. The limit of 200 frames keeps a missing landing from looping
    // forever.
    for (int i = 0; i < 200 && longFall.m_LandMomentum >= 2.f; ++i)
        tw.Step();
    EXPECT_EQ(Plays("Land"), 1);
    // The landing sets 0.3 and the same frame's ramp has not run yet; it grows by the frame time from then
    // on.
    EXPECT_NEAR(longFall.m_LandMomentum, 0.3f, 1e-4f);
    longFall.External_Input_Movement = {0.f, 1.f};
    tw.Step();
    EXPECT_NEAR(longFall.m_LandMomentum, 0.3f + 1.f / 60.f, 1e-4f);
    // 0.3 plus one frame plus 1.7 seconds would be about 2.017, so an exact 2 shows that the ramp
    // is capped.
    tw.StepSeconds(1.7f);
    EXPECT_FLOAT_EQ(longFall.m_LandMomentum, 2.f);
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(longFall.m_MovementDirection.z, 5.f, 1e-3f);
    EXPECT_EQ(Plays("Land"), 1);
}

TEST_F(MovementControllerTest, Jump_GivesJumpForceOnlyWhenGrounded) {
    MovementController& m = Body({0.f, 5.f, 0.f});
    // Jump stays pressed through the whole fall: it must do nothing in the air and then fire on
    // the ground.
    m.Input_Jump = true;
    tw.Step(5);
    EXPECT_EQ(Plays("Jump"), 0) << "no jump in the air";
    EXPECT_LT(m.m_MovementDirection.y, 0.f);
    // Leaves the loop on the frame that plays the jump, when the upward speed still equals
    // m_JumpForce. Input_Jump is then cleared so that coming down does not start a second jump.
    for (int i = 0; i < 120 && Plays("Jump") == 0; ++i)
        tw.Step();
    m.Input_Jump = false;
    EXPECT_EQ(Plays("Jump"), 1);
    EXPECT_FLOAT_EQ(m.m_MovementDirection.y, m.m_JumpForce);
    EXPECT_GT(m.transform().position().y, 0.f);
    tw.StepSeconds(1.f);
    EXPECT_EQ(Plays("Jump"), 1);
    EXPECT_NEAR(m.transform().position().y, 0.f, 0.1f);
}

TEST_F(MovementControllerTest, InputSwitches_StopEverythingIncludingGravityUntilEnabled) {
    MovementController& m = Body({0.f, 3.f, 0.f});
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::InputEvents::DisableMovement.Raise();
    m.External_Input_Movement = {0.f, 1.f};
    tw.StepSeconds(0.5f);
    // The body hangs at y = 3 with no floor under it, so an exactly unchanged position shows that
    // falling has stopped as well as walking.
    EXPECT_EQ(m.transform().position(), (eng::Vector3{0.f, 3.f, 0.f}));
    // A plain on/off switch: one enable undoes any number of disables.
    EventManager::InputEvents::EnableMovement.Raise();
    // Two different events switched things off, yet EnableMovement alone brings back both the fall
    // and the walk.
    tw.StepSeconds(0.5f);
    EXPECT_LT(m.transform().position().y, 3.f);
    EXPECT_GT(m.transform().position().z, 0.f);
}

TEST_F(MovementControllerTest, IsMoving_IsRaisedEachFrameWithTheInputState) {
    MovementController& m = Body();
    std::vector<bool> seen;
    EventManager::PlayerAnimations::IsMoving.Attach(&seen, [&seen](bool moving) { seen.push_back(moving); });
    tw.Step();
    m.External_Input_Movement = {0.2f, 0.f};
    tw.Step();
    EventManager::InputEvents::DisableInput.Raise();
    tw.Step();
    // Three frames were stepped but two values arrive: standing, then moving at a deflection of
    // 0.2. The frame after DisableInput raises nothing at all.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(MovementControllerTest, WalkSpeed_PowerUpChangesOnlyThisBodyNeverTheSharedAsset) {
    MovementController& boosted = Body();
    MovementController& other = Body({5.f, 0.f, 0.f});
    boosted.SetWalk_Speed(10.f);
    EXPECT_FLOAT_EQ(boosted.Walk_Speed(), 10.f);
    // The boost is kept as a factor over the asset's speed: 10 / 5 = 2. Setting the speed back to
    // 5 returns the factor to 1.
    EXPECT_FLOAT_EQ(boosted.walkSpeedMultiplier(), 2.f);
    EXPECT_FLOAT_EQ(data->walkSpeed, 5.f);
    EXPECT_FLOAT_EQ(other.Walk_Speed(), 5.f);
    boosted.SetAcceleration(100.f);
    EXPECT_FLOAT_EQ(data->acceleration, 10.f);
    EXPECT_FLOAT_EQ(other.Acceleration(), 10.f);

    boosted.External_Input_Movement = {0.f, 1.f};
    // Half a second at the shared acceleration of 10 would reach only 5, so arriving at 10 also
    // proves that this body's own acceleration of 100 is used.
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(boosted.m_MovementDirection.z, 10.f, 1e-3f);
    boosted.SetWalk_Speed(5.f);
    EXPECT_FLOAT_EQ(boosted.walkSpeedMultiplier(), 1.f);
}

TEST_F(MovementControllerTest, Walls_StopTheBody) {
    eng::SceneObject& wall = *tw.world().CreateObject("Wall");
    wall.transform().SetPosition({0.f, 1.5f, 3.f});
    wall.transform().SetLocalScale({10.f, 3.f, 0.2f});
    wall.AddComponent<eng::BoxCollider>();
    MovementController& m = Body();
    m.External_Input_Movement = {0.f, 1.f};
    tw.StepSeconds(2.f);
    // The wall is 0.2 thick around z = 3, so its near face is at 2.9, and the body's centre must
    // stay a further 0.3 away, below 2.6. Without the wall, two seconds would take it well past z
    // = 8.
    EXPECT_LT(m.transform().position().z, 3.f - 0.1f - 0.3f);
    EXPECT_GT(m.transform().position().z, 2.f);
}

}  // namespace
}  // namespace game::test
