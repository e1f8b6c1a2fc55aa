#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

// The physics world keeps answers across steps (who listens to a collider, which body carries it, whether a
// pair of still objects needs its narrow phase again); these check that each is redone when it must be.
namespace eng::test {
namespace {

using Events = std::vector<std::string>;

// A still 2 m zone with a still kinematic "Sitter" inside and a "Mover" that starts outside it.
class StillPairFixture : public PhysicsTest {
public:
    StillPairFixture() {
        zone = Box("Zone", {0, 0, 0}, Vector3{2.f}, true);
        zoneLog = zone->gameObject().AddComponent<EventLog>();
        sitter = Box("Sitter", {0, 0, 0}, Vector3{0.5f});
        sitter->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
        sitterLog = sitter->gameObject().AddComponent<EventLog>();
    }
    BoxCollider* zone;
    EventLog* zoneLog;
    BoxCollider* sitter;
    EventLog* sitterLog;
};

TEST_F(StillPairFixture, StillPair_HearsOneEnterThenAStayEveryStep) {
    tw().Step(10);
    EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Sitter"}));
    EXPECT_EQ(sitterLog->events, (Events{"TriggerEnter Zone"}));
    EXPECT_EQ(zoneLog->stays, 9);
    EXPECT_EQ(sitterLog->stays, 9);
}

TEST_F(StillPairFixture, PairOfStillObjects_SeesEachChangeThatEndsOrStartsIt) {
    struct Case {
        const char* what;
        std::function<void(StillPairFixture&)> leave;
        std::function<void(StillPairFixture&)> comeBack;
    };
    const Case cases[] = {
        {"the kinematic body is moved by its transform",
         [](StillPairFixture& f) {
             f.sitter->transform().SetPosition({5, 0, 0});
         },
         [](StillPairFixture& f) {
             f.sitter->transform().SetPosition({0, 0, 0});
         }},
        {"the kinematic body is moved by MovePosition",
         [](StillPairFixture& f) {
             f.sitter->gameObject().GetComponent<Rigidbody>()->MovePosition({5, 0, 0});
         },
         [](StillPairFixture& f) {
             f.sitter->gameObject().GetComponent<Rigidbody>()->MovePosition({0, 0, 0});
         }},
        {"the static zone is moved",
         [](StillPairFixture& f) {
             f.zone->transform().SetPosition({-5, 0, 0});
         },
         [](StillPairFixture& f) {
             f.zone->transform().SetPosition({0, 0, 0});
         }},
        {"the zone's box shrinks away from the body",
         [](StillPairFixture& f) {
             f.zone->center = {3, 0, 0};
         },
         [](StillPairFixture& f) {
             f.zone->center = {0, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tw().Step(5);
        zoneLog->events.clear();
        c.leave(*this);
        tw().Step(3);
        EXPECT_EQ(zoneLog->events, (Events{"TriggerExit Sitter"}));
        c.comeBack(*this);
        tw().Step(3);
        EXPECT_EQ(zoneLog->events, (Events{"TriggerExit Sitter", "TriggerEnter Sitter"}));
    }
}

TEST_F(StillPairFixture, ColliderMovedWithinItsStillBody_LeavesTheZone) {
    // A second solid collider on a child, carried in the same body: the body stays, its shape changes.
    SceneObject* body = &sitter->gameObject();
    SceneObject* arm = Object("Arm", {0.5f, 0, 0});
    arm->transform().SetParent(&body->transform());
    arm->AddComponent<BoxCollider>()->size = Vector3{0.2f};
    tw().Step(5);
    ASSERT_EQ(zoneLog->events, (Events{"TriggerEnter Sitter", "TriggerEnter Arm"}));
    arm->transform().SetLocalPosition({6, 0, 0});
    tw().Step(3);
    EXPECT_EQ(zoneLog->events, (Events{"TriggerEnter Sitter", "TriggerEnter Arm", "TriggerExit Arm"}));
}

// Counts its calls; the test destroys or adds it between steps.
class StayCounter : public Behaviour {
public:
    int* calls = nullptr;
    void OnTriggerStay(Collider&) override { ++*calls; }
};

TEST_F(StillPairFixture, ListenersFollowTheComponentsOfBothObjects) {
    tw().Step(3);
    // Added later, on the body's object and on a child collider's body: both hear the next step.
    int bodyCalls = 0;
    sitter->gameObject().AddComponent<StayCounter>()->calls = &bodyCalls;
    tw().Step();
    EXPECT_EQ(bodyCalls, 1);

    // Destroyed: never called again (it would read freed memory).
    world().DestroyImmediate(sitter->gameObject().GetComponent<StayCounter>());
    tw().Step(2);
    EXPECT_EQ(bodyCalls, 1);

    // A collider on a child hears through its body's object too, and stops when moved to another root.
    SceneObject* child = Object("Child", {0, 0, 0});
    child->transform().SetParent(&sitter->transform());
    child->AddComponent<SphereCollider>()->radius = 0.1f;
    tw().Step();
    EXPECT_EQ(sitterLog->events.back(), "TriggerEnter Zone");
    int before = sitterLog->stays;
    tw().Step();
    EXPECT_EQ(sitterLog->stays - before, 2) << "its own collider and the child's";
    child->transform().SetParent(nullptr);
    child->AddComponent<Rigidbody>()->isKinematic = true;
    before = sitterLog->stays;
    tw().Step();
    EXPECT_EQ(sitterLog->stays - before, 1);
}

TEST_F(PhysicsTest, AttachedRigidbody_FollowsReparentingAndBodiesComingAndGoing) {
    SceneObject* first = Object("First", {0, 0, 0});
    auto* firstBody = first->AddComponent<Rigidbody>();
    SceneObject* second = Object("Second", {0, 0, 0});
    auto* secondBody = second->AddComponent<Rigidbody>();
    SceneObject* part = Object("Part", {0, 0, 0});
    auto* c = part->AddComponent<BoxCollider>();
    part->transform().SetParent(&first->transform());
    tw().Step();
    EXPECT_EQ(c->attachedRigidbody(), firstBody);

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<Rigidbody*()> expected;
    };
    SceneObject* grip = nullptr;
    const Case cases[] = {
        {"reparented under another body", [&] { part->transform().SetParent(&second->transform()); },
         [&] { return secondBody; }},
        {"its body disabled", [&] { secondBody->SetEnabled(false); }, [] { return nullptr; }},
        {"its body enabled again", [&] { secondBody->SetEnabled(true); }, [&] { return secondBody; }},
        {"a nearer body added between",
         [&] {
             grip = Object("Grip", {0, 0, 0});
             grip->transform().SetParent(&second->transform());
             part->transform().SetParent(&grip->transform());
             grip->AddComponent<Rigidbody>();
         },
         [&] { return grip->GetComponent<Rigidbody>(); }},
        {"the nearer body's object deactivated", [&] { grip->SetActive(false); }, [&] { return secondBody; }},
        {"the nearer body destroyed",
         [&] {
             grip->SetActive(true);
             world().DestroyImmediate(grip->GetComponent<Rigidbody>());
         },
         [&] { return secondBody; }},
        {"moved to the root", [&] { part->transform().SetParent(nullptr); }, [] { return nullptr; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.change();
        EXPECT_EQ(c->attachedRigidbody(), k.expected()) << "at once";
        tw().Step();
        EXPECT_EQ(c->attachedRigidbody(), k.expected()) << "after a step";
    }
}

// Disables a collider when the first object leaves its trigger.
class DisableOnExit : public Behaviour {
public:
    Collider* target = nullptr;
    void OnTriggerExit(Collider&) override {
        if (target) target->SetEnabled(false);
        target = nullptr;
    }
};

TEST_F(PhysicsTest, ExitHandlerBeforeTheStepDisablingAnotherCollider_EndsItsPairOnce) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, Vector3{2.f}, true);
    auto* log = zone->gameObject().AddComponent<EventLog>();
    auto* disabler = zone->gameObject().AddComponent<DisableOnExit>();
    BoxCollider* mover = Box("Mover", {0, 0, 0}, Vector3{0.5f});
    mover->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    BoxCollider* leaver = Box("Leaver", {0.2f, 0, 0}, Vector3{0.5f});
    leaver->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    tw().Step(2);
    disabler->target = mover;
    // Its exit waits for the next step, and its handler then takes the mover out before that step's pairs.
    leaver->gameObject().SetActive(false);
    tw().Step(3);
    EXPECT_EQ(log->events, (Events{"TriggerEnter Mover", "TriggerEnter Leaver", "TriggerExit Leaver",
                                   "TriggerExit Mover"}));
}

}  // namespace
}  // namespace eng::test
