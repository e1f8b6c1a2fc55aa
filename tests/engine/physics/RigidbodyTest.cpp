/*
 * Steps small scenes and compares how bodies move with values worked out from the laws of motion,
 * at the fixture's 0.02 s per step. Between them the tests cover forces, constraints and drag,
 * kinematic bodies, sleeping, materials, and whether a run can be repeated exactly. Most use the
 * fixture's world and renew it for each table row, while the repeat test builds two separate
 * worlds. Tolerances are part of the reasoning, since stepped motion differs a little from the
 * continuous formulas.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace eng::test {
namespace {

TEST_F(PhysicsTest, ThrownProp_LandsWhereTheProjectileFormulaSays) {
    Floor();
    SceneObject* prop = Object("Prop", {0, 1, 0});
    prop->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* rb = prop->AddComponent<Rigidbody>();
    rb->mass = 2.f;
    auto* log = prop->AddComponent<EventLog>();
    const Vector3 v0{3.f, 4.f, 0.f};
    // An impulse changes velocity by impulse / mass, so multiplying by the mass makes the prop
    // leave at v0 whatever it weighs.
    rb->AddForce(v0 * rb->mass, ForceMode::Impulse);

    Vector3 landedAt{0.f};
    // Ends at the first collision, or after 200 steps (4 s) if none comes. The flight takes about
    // 1 s.
    for (int i = 0; i < 200 && log->collisions.empty(); ++i) {
        tw().Step();
        landedAt = prop->transform().position();
    }
    ASSERT_EQ(log->events.front(), "CollisionEnter Floor");
    // Centre falls from 1 m to the radius: 0.1 = 1 + vy t - g t^2 / 2.
    const float g = 9.81f;
    // The later root of that equation, with 0.9 as the drop from 1 m to the radius: (4 + sqrt(16 +
    // 17.66)) / 9.81 = 1.0 s, so the prop lands about 3 m along x.
    float t = (v0.y + std::sqrt(v0.y * v0.y + 2.f * g * 0.9f)) / g;
    EXPECT_NEAR(landedAt.x, v0.x * t, 0.1f);
    // Contacts are found at the start of the step after the shapes meet, so it may have sunk one step's fall.
    float impactSpeed = std::sqrt(v0.y * v0.y + 2.f * g * 0.9f);
    // At 5.8 m/s one step covers 0.116 m, which is the slack allowed here.
    EXPECT_NEAR(landedAt.y, 0.1f, impactSpeed * 0.02f);

    const Collision& c = log->collisions.front();
    EXPECT_EQ(c.collider, world().Find("Floor")->GetComponent<BoxCollider>());
    // The floor has a collider but no Rigidbody, so there is none to report.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    // Seen from the prop, the normal points up out of the floor and towards the prop itself.
    EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-3f);
    // The floor is still, so seen from the prop it approaches upward at the impact speed.
    EXPECT_NEAR(c.relativeVelocity.y, impactSpeed, 0.3f);
}

// Force and Acceleration are spread over the step, Impulse and VelocityChange act at once, and
// only Force and Impulse are divided by the mass. Hence 2 / 2 * 0.02 = 0.02, 2 * 0.02 = 0.04, 2 /
// 2 = 1 and 2.
TEST_F(PhysicsTest, AddForce_ModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedVx;
    };
    // 2 N (or its counterpart) along X on a 2 kg body for one 0.02 s step.
    const Case cases[] = {
        {ForceMode::Force, 0.02f},
        {ForceMode::Acceleration, 0.04f},
        {ForceMode::Impulse, 1.f},
        {ForceMode::VelocityChange, 2.f},
    };
    for (const Case& c : cases) {
        FreshWorld();
        SceneObject* o = Object("Body", {0, 0, 0});
        o->AddComponent<BoxCollider>();
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = 2.f;
        rb->useGravity = false;
        rb->AddForce({2, 0, 0}, c.mode);
        tw().Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << EnumName(c.mode);
        // A second step with no new call must leave the velocity alone; a force that was kept
        // would add to it again.
        tw().Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << "forces last one step: " << EnumName(c.mode);
    }
}

TEST_F(PhysicsTest, Constraints_DragAndGravitySwitchShapeTheMotion) {
    SceneObject* o = Object("Body", {0, 10, 0});
    o->AddComponent<SphereCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    rb->SetVelocity({1, 0, 1});
    rb->AddTorque({0, 5, 0}, ForceMode::Impulse);
    // Half a second: z moves 0.5 m at 1 m/s, while the frozen x axis and the frozen rotation must
    // swallow the velocity and torque given above.
    tw().Step(25);
    Vector3 p = o->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_NEAR(p.z, 0.5f, 0.01f);
    // Bullet moves a body with the velocity it has just updated, so 25 steps fall 9.81 * 0.0004 *
    // 325 = 1.275 m instead of the formula's 1.226. The difference of 0.049 fits just inside the
    // tolerance, so a longer run would need a wider one.
    EXPECT_NEAR(p.y, 10.f - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.f, 1e-6f);

    rb->useGravity = false;
    rb->drag = 1.f;
    // Also clears the fall speed gathered so far, so the check on y below shows that gravity is
    // really off.
    rb->SetVelocity({0, 0, 1});
    tw().Step(50);
    // Each step scales velocity by 1 / (1 + drag * dt).
    EXPECT_NEAR(rb->velocity().z, std::pow(1.f / 1.02f, 50.f), 0.01f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 1e-5f);
}

TEST_F(PhysicsTest, SwitchingKinematic_HoldsThenReleasesTheBody) {
    SceneObject* o = Object("Body", {0, 10, 0});
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    tw().Step(10);
    float y = o->transform().position().y;
    EXPECT_LT(y, 10.f);
    rb->isKinematic = true;
    tw().Step(10);
    // The body was falling when it became kinematic, and it must stop there without drifting on.
    EXPECT_FLOAT_EQ(o->transform().position().y, y);
    rb->MovePosition({0, 20, 0});
    tw().Step();
    EXPECT_FLOAT_EQ(o->transform().position().y, 20.f);
    rb->isKinematic = false;
    // A kinematic body takes on the velocity of its last move, and the jump to y = 20 was a large
    // upward one. Starting from zero makes sure the body falls from there.
    rb->SetVelocity({0, 0, 0});
    tw().Step(10);
    EXPECT_LT(o->transform().position().y, 20.f);
}

// An asleep crate, alone in the world with nothing awake that moves by itself, is woken by the push.
TEST_F(PhysicsTest, KinematicBody_PushesDynamicBodyItMovesInto) {
    for (bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "crate asleep" : "crate awake");
        FreshWorld();
        Floor();
        SceneObject* crate = Object("Crate", {0, 0.5f, 0});
        crate->AddComponent<BoxCollider>();
        auto* crateBody = crate->AddComponent<Rigidbody>();
        if (asleep) {
            // Four seconds of rest let the crate fall asleep before the pusher exists, so nothing
            // but the push can wake it.
            tw().Step(200);
            ASSERT_TRUE(crateBody->IsSleeping());
        }
        SceneObject* pusher = Object("Pusher", {-2, 0.5f, 0});
        // At 0.8 m high and centred at y = 0.5, the pusher keeps 0.1 m clear of the floor. Its 2 m
        // depth is wider than the crate, so it meets the whole side.
        pusher->AddComponent<BoxCollider>()->size = {1, 0.8f, 2};
        auto* rb = pusher->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        // Moves 50 * 0.05 = 2.5 m, from x = -2 to 0.5. The faces start 1 m apart, so contact comes
        // after about 20 steps and the rest is pushing.
        for (int i = 0; i < 50; ++i) {
            rb->MovePosition(pusher->transform().position() + Vector3{0.05f, 0, 0});
            tw().Step();
        }
        EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4f);
        // The pusher's front face ends at x = 1, which puts a crate pushed squarely near 1.5; 0.9
        // leaves room for contact softness.
        EXPECT_GT(crate->transform().position().x, 0.9f);
    }
}

// Bullet gives a kinematic body the velocity of its last move, which is what it pushes with; the physics
// world skips working it out again while the body stands still.
TEST_F(PhysicsTest, KinematicBody_VelocityFollowsEachMoveAfterStandingStill) {
    BoxCollider* box = Box("Pusher", {0, 0, 0});
    auto* rb = box->gameObject().AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    // Velocities are what Bullet should report after the one step that follows act, in m/s and
    // rad/s.
    struct Step {
        const char* what;
        std::function<void()> act;
        Vector3 linear, angular;
    };
    const Vector3 none{0.f};
    // The entries run in order on one box and build on each other: each move is followed by a
    // still step, which must bring the velocity back to zero. A move of 0.1 in a 0.02 s step gives
    // 0.1 / 0.02 = 5.
    const Step steps[] = {
        {"stands", [] {}, none, none},
        {"moves 0.1 m along x",
         [&] {
             rb->MovePosition(box->transform().position() + Vector3{0.1f, 0, 0});
         },
         {5.f, 0, 0},
         none},
        {"stops", [] {}, none, none},
        {"stands on", [] {}, none, none},
        {"moves again",
         [&] {
             rb->MovePosition(box->transform().position() + Vector3{0, 0, -0.1f});
         },
         {0, 0, -5.f},
         none},
        {"stops again", [] {}, none, none},
        {"turns 0.1 rad about y",
         [&] {
             // Multiplied on the left, the turn is about the world's y axis, the frame in which
             // the angular velocity is checked.
             rb->MoveRotation(glm::angleAxis(0.1f, Vector3{0, 1, 0}) * box->transform().rotation());
         },
         none,
         {0, 5.f, 0}},
        {"stands after turning", [] {}, none, none},
        {"placed by its transform",
         [&] {
             // Writing the transform instead of calling MovePosition must give the body its
             // velocity just the same.
             box->transform().SetPosition(box->transform().position() + Vector3{0, 0.1f, 0});
         },
         {0, 5.f, 0},
         none},
        {"stands after being placed", [] {}, none, none},
    };
    // Lets the body settle into standing still first, so the table begins in the state where the
    // velocity is not worked out again.
    tw().Step(5);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        tw().Step();
        // Looked up again on each pass, so the test does not rely on the world keeping the same
        // Bullet object.
        const btRigidBody* body = btRigidBody::upcast(world().System<PhysicsWorld>().ObjectOf(*box));
        ASSERT_NE(body, nullptr);
        Vector3 v{body->getLinearVelocity().x(), body->getLinearVelocity().y(),
                  body->getLinearVelocity().z()};
        Vector3 w{body->getAngularVelocity().x(), body->getAngularVelocity().y(),
                  body->getAngularVelocity().z()};
        EXPECT_LT(glm::length(v - s.linear), 1e-2f) << v.x << " " << v.y << " " << v.z;
        EXPECT_LT(glm::length(w - s.angular), 1e-2f) << w.x << " " << w.y << " " << w.z;
    }
}

TEST_F(PhysicsTest, RestingBody_FallsAsleepAndWakesOnDemand) {
    Floor();
    SceneObject* o = Object("Crate", {0, 0.5f, 0});
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    tw().Step(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    // Waking takes effect at once, and the step after it must not send the body straight back to
    // sleep.
    EXPECT_FALSE(rb->IsSleeping());
    tw().Step();
    EXPECT_FALSE(rb->IsSleeping());

    o->transform().SetPosition({0, 5, 0});
    // Asleep in mid-air, the body must hang at y = 5: gravity does not move a sleeping body.
    rb->Sleep();
    tw().Step(10);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_FLOAT_EQ(o->transform().position().y, 5.f);
    rb->AddForce({0, 1, 0}, ForceMode::Impulse);
    // Ten steps matter here. If the mass is 1, the push gives 1 m/s and a rise of 0.2 m, against a
    // stepped fall of 9.81 * 0.0004 * 55 = 0.216 m, which ends just below 5. After nine steps the
    // body would still be above it.
    tw().Step(10);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(o->transform().position().y, 5.f);
}

TEST_F(PhysicsTest, PhysicsMaterial_BouncinessOfBothSidesDecidesHowHighADroppedBallComesBack) {
    struct Case {
        float ball, floor;
    };
    // Dropped with its bottom 0.9 m above the floor, a ball comes back up 0.9 m times the square of the
    // product of the two bouncinesses; a side left at 0 takes the bounce away.
    const Case cases[] = {{0.f, 1.f}, {0.8f, 0.f}, {0.5f, 1.f}, {0.8f, 1.f}, {0.9f, 1.f}};
    for (const Case& c : cases) {
        FreshWorld();
        Floor()->gameObject().AddComponent<PhysicsMaterial>()->bounciness = c.floor;
        SceneObject* ball = Object("Ball", {0, 1.f, 0});
        ball->AddComponent<SphereCollider>()->radius = 0.1f;
        ball->AddComponent<PhysicsMaterial>()->bounciness = c.ball;
        ball->AddComponent<Rigidbody>()->collisionDetectionMode = CollisionDetectionMode::Continuous;
        // Down, then the highest point of the way back up.
        float peak = -1.f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            tw().Step();
            const float y = ball->transform().position().y - 0.1f;
            if (y < 0.02f) landed = true;
            // Later bounces are lower than the first, so running on for the full 3 s does not
            // change the maximum.
            if (landed) peak = std::max(peak, y);
        }
        ASSERT_TRUE(landed) << c.ball << " " << c.floor;
        const float e = c.ball * c.floor;
        // For 0.8 on 1 the ball should return to 0.9 * 0.64 = 0.576 m. Speed after the bounce is e
        // times the speed before, and height goes with the square of speed.
        EXPECT_NEAR(peak, 0.9f * e * e, 0.05f) << c.ball << " " << c.floor;
    }
}

TEST_F(PhysicsTest, PhysicsMaterial_FrictionDecidesHowMuchASlidingBoxSlows) {
    struct Case {
        bool material;
        float friction;
        float minSpeed, maxSpeed;
    };
    // A box resting on the floor, pushed to 2 m/s and left to slide for half a second.
    const Case cases[] = {{false, 0.f, 0.f, 1.f}, {true, 0.6f, 0.f, 1.f}, {true, 0.f, 1.95f, 2.05f}};
    // Both bounds are strict: with friction the box must have lost more than half its speed yet
    // still be sliding. The row without a material checks that a default friction applies.
    for (const Case& c : cases) {
        FreshWorld();
        Floor();
        SceneObject* box = Object("Box", {0, 0.5f, 0});
        box->AddComponent<BoxCollider>();
        if (c.material) box->AddComponent<PhysicsMaterial>()->friction = c.friction;
        auto* rb = box->AddComponent<Rigidbody>();
        // Without this, friction at the bottom face could tip the box and change how it slides.
        rb->constraints = RigidbodyConstraints::FreezeRotation;
        // Lets the contact with the floor settle before the push.
        tw().Step(10);
        rb->SetVelocity({2.f, 0.f, 0.f});
        tw().Step(25);
        EXPECT_GT(rb->velocity().x, c.minSpeed) << c.material << " " << c.friction;
        EXPECT_LT(rb->velocity().x, c.maxSpeed) << c.material << " " << c.friction;
    }
}

// A small pile: five pins, a ball thrown into them, the event log of every pin.
std::vector<float> RunPile(std::vector<std::string>& events) {
    // A world of its own, separate from the fixture's, so two calls share no bodies. It ends with
    // the function, which is why the results leave as plain numbers and strings.
    TestWorld tw;
    tw.frameSeconds = 0.02f;
    World& w = tw.world();
    SceneObject* floor = w.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 5; ++i) {
        SceneObject* pin = w.CreateObject("Pin" + std::to_string(i));
        // Three pins stand at z = 3 with x = 0, 0.3 and 0.6. Integer division puts pins 3 and 4 in
        // a second row at z = 3.3, behind the first two.
        pin->transform().SetPosition({(i % 3) * 0.3f, 0.6f, 3.f + (i / 3) * 0.3f});
        pin->AddComponent<CapsuleCollider>()->radius = 0.1f;
        pin->AddComponent<Rigidbody>()->mass = 0.5f;
        pin->AddComponent<EventLog>();
        bodies.push_back(pin);
    }
    SceneObject* ball = w.CreateObject("Ball");
    ball->transform().SetPosition({0.2f, 0.3f, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->mass = 5.f;
    rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
    // 40 / 5 kg = 8 m/s along z, which brings the ball to the pins in well under half a second of
    // the 3 s run.
    rb->AddForce({0, 0, 40}, ForceMode::Impulse);
    bodies.push_back(ball);
    tw.Step(150);
    std::vector<float> state;
    for (SceneObject* b : bodies) {
        Vector3 p = b->transform().position();
        Quaternion q = b->transform().rotation();
        // Seven numbers per body, pins first and the ball last, so equal positions in two results
        // mean the same quantity.
        state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        // The ball has no EventLog, so it contributes an empty list; the events come from the pins
        // alone.
        for (auto& e :
             b->GetComponent<EventLog>() ? b->GetComponent<EventLog>()->events : std::vector<std::string>{})
            events.push_back(b->name + ": " + e);
    }
    return state;
}

TEST_F(PhysicsTest, SameInputs_GiveBitIdenticalResults) {
    std::vector<std::string> eventsA, eventsB;
    std::vector<float> a = RunPile(eventsA);
    std::vector<float> b = RunPile(eventsB);
    // Compares the floats exactly, with no tolerance, so the smallest difference in order or
    // rounding between the runs fails the test.
    EXPECT_EQ(a, b);
    EXPECT_EQ(eventsA, eventsB);
    // Two empty logs would also be equal, so this makes sure there was something to compare.
    EXPECT_FALSE(eventsA.empty());
    // The ball did reach the pins.
    EXPECT_GT(std::count_if(eventsA.begin(), eventsA.end(),
                            [](auto& e) { return e.find("Ball") != std::string::npos; }),
              0);
}

}  // namespace
}  // namespace eng::test
