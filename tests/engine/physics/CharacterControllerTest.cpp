#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace eng::test {
namespace {

// A 2 m tall, 0.5 m radius controller standing on a floor whose top is y = 0.
class ControllerFixture : public PhysicsTest {
protected:
    void Spawn(Vector3 at) {
        cc = Object("Player", at)->AddComponent<CharacterController>();
        seenFlags = CollisionFlags::None;
    }
    // Walks at `speed` (m/s, horizontal) with gravity for `frames` frames, as a player script would.
    void Walk(Vector3 speed, int frames) {
        const float dt = 0.02f;
        for (int i = 0; i < frames; ++i) {
            tw().Step();
            fallSpeed = cc->isGrounded() ? -1.f : fallSpeed - 9.81f * dt;
            seenFlags |= cc->Move(Vector3{speed.x, fallSpeed, speed.z} * dt);
        }
    }
    Vector3 Position() const { return cc->transform().position(); }

    CharacterController* cc = nullptr;
    float fallSpeed = 0.f;
    CollisionFlags seenFlags = CollisionFlags::None;
};

TEST_F(ControllerFixture, Controller_SettlesGroundedOnAPlaneAtSkinHeight) {
    Floor();
    Spawn({0, 1.5f, 0});
    Walk({0, 0, 0}, 60);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasAny(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(Position().y, 1.f + cc->skinWidth, 0.01f);
    EXPECT_NEAR(cc->velocity().y, 0.f, 1e-3f);
}

TEST_F(ControllerFixture, Controller_ClimbsStepsUpToStepOffset) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {1.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepHeight);
        FreshWorld();
        Floor();
        // The step's face is at x = 1.5.
        Box("Step", {3.5f, c.stepHeight * 0.5f, 0}, {4, c.stepHeight, 4});
        Spawn({0, 1.08f, 0});
        Walk({2, 0, 0}, 90);
        if (c.climbs) {
            EXPECT_GT(Position().x, 3.f);
            EXPECT_NEAR(Position().y, 1.f + c.stepHeight + cc->skinWidth, 0.02f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // A step below the bottom sphere's centre meets the round part, a little nearer than its radius.
            float reach = cc->radius + cc->skinWidth;
            float below = reach - c.stepHeight;
            if (below > 0.f) reach = std::sqrt(reach * reach - below * below);
            EXPECT_NEAR(Position().x, 1.5f - reach, 0.02f);
            EXPECT_NEAR(Position().y, 1.f + cc->skinWidth, 0.02f);
            EXPECT_TRUE(HasAny(seenFlags, CollisionFlags::Sides));
        }
    }
}

TEST_F(ControllerFixture, Controller_StopsAtAWallAndSlidesAlongIt) {
    struct Case {
        Vector3 speed;
        float expectedZ;
    };
    // 1.8 s of walking; the wall's face is at x = 3.
    const Case cases[] = {{{2, 0, 0}, 0.f}, {{2, 0, 2}, 3.6f}, {{2, 0, -1}, -1.8f}};
    for (const Case& c : cases) {
        FreshWorld();
        Floor();
        Box("Wall", {3.5f, 2, 0}, {1, 4, 40});
        Spawn({0, 1.08f, 0});
        Walk(c.speed, 90);
        EXPECT_NEAR(Position().x, 3.f - cc->radius - cc->skinWidth, 0.02f);
        EXPECT_NEAR(Position().z, c.expectedZ, 0.02f);
        EXPECT_TRUE(HasAny(seenFlags, CollisionFlags::Sides));
        EXPECT_TRUE(cc->isGrounded());
    }
}

TEST_F(ControllerFixture, Controller_FallsOffALedge) {
    Floor(2.f);  // a 4 m platform: the ledge is at x = 2
    Spawn({0, 1.08f, 0});
    Walk({2, 0, 0}, 30);
    EXPECT_TRUE(cc->isGrounded());
    Walk({2, 0, 0}, 60);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(Position().y, -1.f);
    EXPECT_LT(cc->velocity().y, -5.f);
    EXPECT_GT(Position().x, 2.f + cc->radius);
}

TEST_F(ControllerFixture, Controller_HitsTheCeilingWhenMovingUp) {
    Floor();
    Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});
    Spawn({0, 1.08f, 0});
    CollisionFlags f = cc->Move({0, 2, 0});
    EXPECT_TRUE(HasAny(f, CollisionFlags::Above));
    EXPECT_NEAR(Position().y, 3.f - 1.f - cc->skinWidth, 0.02f);
}

}  // namespace
}  // namespace eng::test
