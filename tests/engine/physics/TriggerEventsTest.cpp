/*
 * Checks which trigger and collision events objects hear, and in what order, as bodies enter,
 * leave, vanish or change. An EventLog on an object gathers event names as strings, and most
 * checks compare the whole list, so a missing, repeated or misplaced event fails. Changes are made
 * between steps or from inside a handler, and the step that follows is expected to deliver the
 * events. Tests on TriggerFixture share one zone and one mover, while those on PhysicsTest build a
 * fresh world for each case in their tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace eng::test {
namespace {

using Events = std::vector<std::string>;

// A 2 m trigger zone at the origin, and a 1 m "Mover" box starting 5 m to its left.
class TriggerFixture : public PhysicsTest {
public:
    // The mover gets no collider or body here; each test adds the kind it needs, and until then it
    // cannot touch the zone.
    TriggerFixture() {
        zone = Box("Zone", {0, 0, 0}, Vector3{2.f}, true);
        zoneLog = zone->gameObject().AddComponent<EventLog>();
        mover = Object("Mover", {-5, 0, 0});
        moverLog = mover->AddComponent<EventLog>();
    }
    // These point into the world filled by the constructor, so tests on this fixture reset
    // positions and logs between cases instead of asking for a fresh world.
    BoxCollider* zone;
    EventLog* zoneLog;
    SceneObject* mover;
    EventLog* moverLog;
};

TEST_F(TriggerFixture, MovingThroughAZone_RaisesOneEnterAndOneExit) {
    struct Case {
        const char* how;
        std::function<void(SceneObject&)> setUp;
        std::function<void(SceneObject&)> stepBy;
    };
    const Vector3 step{0.25f, 0, 0};
    const Case cases[] = {
        {"kinematic MovePosition",
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>();
             o.AddComponent<Rigidbody>()->isKinematic = true;
         },
         [&](SceneObject& o) { o.GetComponent<Rigidbody>()->MovePosition(o.transform().position() + step); }},
        {"kinematic moved by its transform",
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>();
             o.AddComponent<Rigidbody>()->isKinematic = true;
         },
         [&](SceneObject& o) { o.transform().Translate(step); }},
        {"character controller", [](SceneObject& o) { o.AddComponent<CharacterController>()->height = 1.f; },
         [&](SceneObject& o) { o.GetComponent<CharacterController>()->Move(step); }},
        {"static zone moved over a kinematic body",
         [](SceneObject& o) {
             // Here the mover stands still at x = -5 and the zone travels from 0 to -10, which
             // gives the same relative path as the other rows.
             o.AddComponent<BoxCollider>();
             o.AddComponent<Rigidbody>()->isKinematic = true;
         },
         [&](SceneObject&) { world().Find("Zone")->transform().Translate(-step); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The previous case left the mover on the far side and both logs filled, so everything
        // goes back to the start before new components are added.
        zone->transform().SetPosition({0, 0, 0});
        mover->transform().SetPosition({-5, 0, 0});
        zoneLog->events.clear();
        moverLog->events.clear();
        c.setUp(*mover);
        for (int i = 0; i < 40; ++i) {
            c.stepBy(*mover);
            // One step per move: at 0.25 m a time the mover cannot jump across the 2 m zone
            // unseen.
            tw().Step();
        }
        EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Mover", "TriggerExit Mover"}));
        // Both sides of the pair are told, each with the other's name.
        EXPECT_EQ(moverLog->events, (Events{"TriggerEnter Zone", "TriggerExit Zone"}));
        // Strips what setUp added, so that the next row can fit a different collider or body. The
        // transform and the log stay because later rows still use them.
        for (auto& comp : mover->GetComponents<Component>())
            if (!dynamic_cast<Transform*>(comp) && !dynamic_cast<EventLog*>(comp))
                world().DestroyImmediate(comp);
    }
}

TEST_F(TriggerFixture, LeavingAZoneByDeactivationOrDestruction_RaisesExitAtTheNextStep) {
    struct Case {
        const char* how;
        std::function<void(TriggerFixture&)> leave;
        // Must restore the state that leave took away, since the next row starts from it: the
        // mover is set up once, before the loop.
        std::function<void(TriggerFixture&)> comeBack;
        // The side that stays active hears the exit.
        bool moverObserves;
    };
    const Case cases[] = {
        {"mover deactivated", [](TriggerFixture& f) { f.mover->SetActive(false); },
         [](TriggerFixture& f) { f.mover->SetActive(true); }, false},
        {"mover's collider disabled",
         [](TriggerFixture& f) { f.mover->GetComponent<BoxCollider>()->SetEnabled(false); },
         [](TriggerFixture& f) { f.mover->GetComponent<BoxCollider>()->SetEnabled(true); }, false},
        {"zone deactivated", [](TriggerFixture& f) { f.zone->gameObject().SetActive(false); },
         [](TriggerFixture& f) { f.zone->gameObject().SetActive(true); }, true},
        {"mover's rigidbody destroyed",
         [](TriggerFixture& f) { f.world().DestroyImmediate(f.mover->GetComponent<Rigidbody>()); },
         [](TriggerFixture& f) { f.mover->AddComponent<Rigidbody>()->isKinematic = true; }, false},
    };
    // The mover sits at the centre of the zone throughout; what begins and ends the overlap is the
    // state of the two objects, not a movement.
    mover->transform().SetPosition({0, 0, 0});
    mover->AddComponent<BoxCollider>();
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Lets the pair be established before the log is cleared, so that the list below starts
        // with the exit.
        tw().Step(2);
        EventLog* observer = c.moverObserves ? moverLog : zoneLog;
        std::string other = c.moverObserves ? "Zone" : "Mover";
        observer->events.clear();
        c.leave(*this);
        EXPECT_TRUE(observer->events.empty()) << "no handler runs inside the deactivation";
        tw().Step();
        EXPECT_EQ(observer->events, (Events{"TriggerExit " + other}));
        tw().Step(3);
        // Three more steps must not repeat the exit.
        EXPECT_EQ(observer->events, (Events{"TriggerExit " + other}));
        c.comeBack(*this);
        tw().Step();
        // The return counts as a new overlap and raises a second enter, although nothing has
        // changed place.
        EXPECT_EQ(observer->events, (Events{"TriggerExit " + other, "TriggerEnter " + other}));
    }
}

TEST_F(TriggerFixture, DestroyingTheMoverInsideAZone_RaisesExitBeforeItGoes) {
    mover->transform().SetPosition({0, 0, 0});
    mover->AddComponent<SphereCollider>();
    // A dynamic body this time; without gravity it stays inside the zone.
    mover->AddComponent<Rigidbody>()->useGravity = false;
    tw().Step();
    // Stops the test here if there was no enter, since an exit could not then be expected.
    ASSERT_EQ(zoneLog->events, (Events{"TriggerEnter Mover"}));
    world().Destroy(mover);
    tw().Step();
    // The exit still carries the mover's name. The mover pointer must not be used from here on.
    EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Mover", "TriggerExit Mover"}));
    tw().Step(2);
    EXPECT_EQ(zoneLog->events.size(), 2u);
}

// The overlap is the same at both steps, so comparing only the state at each step would report
// nothing; the interruption has to be remembered.
TEST_F(TriggerFixture, DeactivatedAndReactivatedBeforeTheStep_RaisesExitThenEnter) {
    mover->transform().SetPosition({0, 0, 0});
    mover->AddComponent<BoxCollider>();
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    tw().Step();
    mover->SetActive(false);
    mover->SetActive(true);
    // Neither call delivers an event by itself; both wait for the step.
    EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Mover"}));
    tw().Step();
    EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Mover", "TriggerExit Mover", "TriggerEnter Mover"}));
}

TEST_F(PhysicsTest, DisabledBehaviours_StillHearTriggersAndCollisions) {
    struct Case {
        const char* what;
        bool trigger;
        Events expected;
    };
    const Case cases[] = {
        {"trigger zone", true, {"TriggerEnter Ball", "TriggerExit Ball"}},
        {"solid floor", false, {"CollisionEnter Ball", "CollisionExit Ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        BoxCollider* floor = Floor();
        floor->isTrigger = c.trigger;
        auto* log = floor->gameObject().AddComponent<EventLog>();
        // Disabled before the ball exists, so whatever the log holds was heard while it was off.
        log->SetEnabled(false);
        // With a radius of 0.5 the ball starts 0.1 above its resting height, so it has to fall
        // before it touches the solid floor.
        SceneObject* ball = Object("Ball", {0, 0.6f, 0});
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>();
        tw().Step(20);
        // On the solid floor the ball is resting, so switching it off is what ends the contact;
        // the next step reports it.
        ball->SetActive(false);
        tw().Step();
        EXPECT_EQ(log->events, c.expected);
    }
}

// Does something to whatever enters its trigger, from inside the event.
class Bouncer : public Behaviour {
public:
    // Has to be set before the first step with an overlap, because calling an empty std::function
    // throws.
    std::function<void(SceneObject&)> act;
    void OnTriggerEnter(Collider& other) override { act(other.gameObject()); }
};

TEST_F(PhysicsTest, HandlerRemovingTheOtherObject_IsSafeAndStillEndsThePair) {
    struct Case {
        const char* how;
        std::function<void(World&, SceneObject&)> act;
        // The zone's log runs before the bouncer, so it hears each enter, and each exit when it comes.
        Events zoneEvents;
    };
    // In the first row the exit is raised inside the destroying call, so Mover is done with before
    // Second enters. In the second row both enters are handled first and the two exits follow at
    // the end.
    const Case cases[] = {
        {"destroyed at once: the exit comes before the object goes",
         [](World& w, SceneObject& o) { w.DestroyImmediate(&o); },
         {"TriggerEnter Mover", "TriggerExit Mover", "TriggerEnter Second", "TriggerExit Second"}},
        {"deactivated: the exits end the step",
         [](World&, SceneObject& o) { o.SetActive(false); },
         {"TriggerEnter Mover", "TriggerEnter Second", "TriggerExit Mover", "TriggerExit Second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FreshWorld();
        BoxCollider* zone = Box("Zone", {0, 0, 0}, Vector3{2.f}, true);
        auto* zoneLog = zone->gameObject().AddComponent<EventLog>();
        zone->gameObject().AddComponent<Bouncer>()->act = [&](SceneObject& o) { c.act(world(), o); };
        // Both start inside the zone, so the first step has two enters to deliver and the first
        // handler acts while the second is still to come.
        for (auto [name, x] : {std::pair{"Mover", 0.f}, std::pair{"Second", 0.2f}}) {
            SceneObject* o = Object(name, {x, 0, 0});
            o->AddComponent<BoxCollider>();
            o->AddComponent<Rigidbody>()->isKinematic = true;
        }
        tw().Step(3);
        // Find is expected to give null for a deactivated object as well as for a destroyed one,
        // so the same check serves both rows.
        EXPECT_EQ(world().Find("Mover"), nullptr);
        EXPECT_EQ(world().Find("Second"), nullptr);
        EXPECT_EQ(zoneLog->events, c.zoneEvents);
    }
}

// Edge to edge a few centimetres apart, a few centimetres in, centred, and apart again: a trigger hears
// exactly the overlap of the shapes as they stand, whatever the two shapes are.
TEST_F(PhysicsTest, ATriggerOverlapsExactlyWhatReachesIntoIt) {
    struct Case {
        const char* what;
        // Builds the zone at the origin; returns how far its surface reaches along +X.
        std::function<float(SceneObject& zone)> zone;
        // Builds the mover on a kinematic body; returns how far its surface reaches along -X from its origin.
        std::function<float(SceneObject& mover)> mover;
        // The name the zone should hear, which is that of the object holding the collider and not
        // necessarily that of the body.
        std::string heard = "Mover";
        // Where the mover comes closest, when not straight out along +X: off an edge, the two boxes of a
        // pair overlap while the shapes are still apart.
        Vector3 outward{1, 0, 0};
    };
    // A 2 m cube reaches 1 m from its centre whichever way it faces along x, so the same builder
    // serves as zone and as mover.
    auto box = [](SceneObject& o) {
        o.AddComponent<BoxCollider>()->size = Vector3{2.f};
        return 1.f;
    };
    auto sphere = [](float r) {
        // Captures the radius by value, because the returned lambda outlives this call.
        return [r](SceneObject& o) {
            o.AddComponent<SphereCollider>()->radius = r;
            return r;
        };
    };
    const Case cases[] = {
        {"sphere by a box", box, sphere(0.5f)},
        {"box by a sphere", sphere(1.f), box},
        {"capsule end on", box,
         [](SceneObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->radius = 0.3f;
             c->height = 1.5f;
             c->direction = 0;
             // Lying along x, the capsule reaches half its full height, 1.5 / 2 = 0.75; the height
             // includes the round ends and the radius plays no part.
             return 0.75f;
         }},
        {"cylinder side on", box,
         [](SceneObject& o) {
             auto* c = o.AddComponent<CylinderCollider>();
             c->radius = 0.4f;
             c->height = 1.f;
             // The cylinder stands upright, so its side faces the zone and the radius sets the
             // reach, not the height.
             return 0.4f;
         }},
        {"one child of a body's compound", box,
         [this](SceneObject& o) {
             // Near reaches 0.5 + 0.25 = 0.75 towards the zone. Far begins at 1.25 even when the
             // mover is centred, beyond the zone's face at 1, so it is not heard.
             for (auto [name, x] : {std::pair{"Near", -0.5f}, std::pair{"Far", 1.5f}}) {
                 // Object is given a world position, so the mover's own position is added before
                 // the part is put under it.
                 SceneObject* part = Object(name, o.transform().position() + Vector3{x, 0, 0});
                 part->transform().SetParent(&o.transform());
                 part->AddComponent<SphereCollider>()->radius = 0.25f;
             }
             return 0.75f;
         },
         "Near"},
        {"sphere off a box's edge", box, sphere(0.5f), "Mover", SafeNormalize(Vector3{1, 1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        SceneObject* zone = Object("Zone", {0, 0, 0});
        float reach = c.zone(*zone);
        zone->GetComponent<Collider>()->isTrigger = true;
        auto* log = zone->AddComponent<EventLog>();
        SceneObject* mover = Object("Mover", {5, 0, 0});
        float back = c.mover(*mover);
        mover->AddComponent<Rigidbody>()->isKinematic = true;
        // The point of the zone from which the gap is measured: the middle of its +X face, or the
        // edge at (reach, reach) when outward is diagonal.
        Vector3 nearest = c.outward.y == 0.f ? Vector3{reach, 0, 0} : Vector3{reach, reach, 0};
        auto placeAt = [&](std::optional<float> gap) {
            // For a sphere of 0.5 by the box, a gap of 0.03 gives x = 1 + 0.53 = 1.53. Off the
            // edge it gives x = y = 1 + 0.707 * 0.53, about 1.375, so the sphere's bounding box
            // starts near 0.875, inside the zone, while the sphere is still 0.03 away. No gap
            // means centred.
            mover->transform().SetPosition(gap ? nearest + c.outward * (back + *gap) : Vector3{0.f});
        };
        // Played in order on one log that is not cleared, so each list is the whole history up to
        // that point.
        const std::pair<std::optional<float>, Events> steps[] = {
            {0.03f, {}},
            {-0.03f, {"TriggerEnter " + c.heard}},
            {std::nullopt, {"TriggerEnter " + c.heard}},
            {0.03f, {"TriggerEnter " + c.heard, "TriggerExit " + c.heard}},
        };
        for (const auto& [gap, events] : steps) {
            placeAt(gap);
            tw().Step(2);
            // The centred step has no gap and is printed as -1.
            EXPECT_EQ(log->events, events) << "at a gap of " << gap.value_or(-1.f);
        }
    }
}

TEST_F(PhysicsTest, TriggerPairs_NeedAMovingPartyAndCollidingLayers) {
    struct Case {
        const char* what;
        bool rigidbody;
        bool kinematic;
        bool blockLayers;
        bool expectEvents;
    };
    // The first and last rows expect silence for different reasons: in one neither side has a
    // body, in the other the layers are kept apart.
    const Case cases[] = {
        {"static collider in a static zone", false, false, false, false},
        {"kinematic body in a zone", true, true, false, true},
        {"dynamic body in a zone", true, false, false, true},
        {"kinematic body on a layer the zone ignores", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        auto* zone = Box("Zone", {0, 0, 0}, Vector3{2.f}, true);
        auto* log = zone->gameObject().AddComponent<EventLog>();
        // Placed in the middle of the zone, so the shapes overlap in all rows and only the body
        // and the layers decide.
        auto* thing = Box("Thing", {0, 0, 0});
        if (c.rigidbody) {
            auto* rb = thing->gameObject().AddComponent<Rigidbody>();
            rb->isKinematic = c.kinematic;
            // Keeps the dynamic body from falling, so it stays inside the zone.
            rb->useGravity = false;
        }
        if (c.blockLayers) {
            thing->gameObject().SetLayer(8);
            zone->gameObject().SetLayer(9);
            // Set before the first step, so the pair is kept apart from the start.
            Layers::SetCollision(8, 9, false);
        }
        tw().Step(2);
        // Asks only whether anything was heard, not which events.
        EXPECT_EQ(!log->events.empty(), c.expectEvents);
    }
}

TEST_F(PhysicsTest, SwitchingTriggerOrLayerAtRunTime_LetsABodyFallThrough) {
    struct Case {
        const char* what;
        std::function<void(BoxCollider& floor, SceneObject& ball)> change;
        // Whole history of the floor: the landing, the end of that contact and, in the trigger
        // row, the ball entering and then dropping out below.
        Events floorEvents;
    };
    const Case cases[] = {
        {"floor becomes a trigger",
         [](BoxCollider& f, SceneObject&) { f.isTrigger = true; },
         {"CollisionEnter Ball", "CollisionExit Ball", "TriggerEnter Ball", "TriggerExit Ball"}},
        {"ball moves to a layer the floor ignores",
         [](BoxCollider&, SceneObject& b) {
             // Turns off the pair of layers 0 and 8 first, then moves the ball to 8; the floor
             // itself is not touched.
             Layers::SetCollision(0, 8, false);
             b.SetLayer(8);
         },
         {"CollisionEnter Ball", "CollisionExit Ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        BoxCollider* floor = Floor();
        auto* log = floor->gameObject().AddComponent<EventLog>();
        SceneObject* ball = Object("Ball", {0, 0.6f, 0});
        ball->AddComponent<SphereCollider>();
        auto* rb = ball->AddComponent<Rigidbody>();
        tw().Step(50);
        // Resting at its radius of 0.5 shows that the floor held the ball before the change.
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
        c.change(*floor, *ball);
        // After 50 steps the resting ball may have gone to sleep, and a sleeping body would stay
        // where it is even with nothing holding it up.
        rb->WakeUp();
        tw().Step(50);
        // Well below the resting height of 0.5, so the ball has passed through and not merely sunk
        // in.
        EXPECT_LT(ball->transform().position().y, -2.f);
        EXPECT_EQ(log->events, c.floorEvents);
    }
}

}  // namespace
}  // namespace eng::test
