/*
 * Builds small scenes in code, steps them until they are still, then makes one change and steps
 * again to see how the physics world keeps Bullet up to date. The first two tests compare a
 * running refresh counter before and after the change, so the baseline has to be read after
 * settling and before acting. The last test looks at Bullet's broadphase entry for the moved
 * collider and casts a ray at it. Each case begins with a fresh world, so rows of a table do not
 * depend on one another.
 */
#include <gtest/gtest.h>

#include <functional>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace eng::test {
namespace {

// A room of static boxes under one parent, stepped until settled; each case then does one thing and
// counts how many colliders Bullet had to be told about.
TEST_F(PhysicsTest, StaticColliderRefreshesOnlyWhenItMovesOrChanges) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& room, BoxCollider& first)> act;
        // Exact growth of the counter over all five steps after the act, not per step.
        uint64_t refreshes;
    };
    const Case cases[] = {
        {"nothing", [](SceneObject&, BoxCollider&) {}, 0},
        {"a box set where it is",
         [](SceneObject&, BoxCollider& b) { b.transform().SetPosition(b.transform().position()); }, 0},
        {"the room set where it is",
         [](SceneObject& room, BoxCollider&) {
             // The room was created at the origin, so this writes the pose it already has and none
             // of its children move.
             room.transform().SetPosition({0.f, 0.f, 0.f});
         },
         0},
        {"one box moved",
         [](SceneObject&, BoxCollider& b) {
             // The first box stands at the origin, so this lifts it by 5 and leaves the other 19
             // alone: one refresh.
             b.transform().SetPosition({0.f, 5.f, 0.f});
         },
         1},
        {"one box resized",
         [](SceneObject&, BoxCollider& b) {
             b.size = {2.f, 2.f, 2.f};
         },
         1},
        {"one box made a trigger", [](SceneObject&, BoxCollider& b) { b.isTrigger = true; }, 1},
        {"the room moved",
         [](SceneObject& room, BoxCollider&) {
             // Moving the parent shifts the world pose of all 20 boxes under it, though none of
             // them was written to; hence 20 refreshes from one call.
             room.transform().SetPosition({1.f, 0.f, 0.f});
         },
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        SceneObject* room = Object("Room", {0.f, 0.f, 0.f});
        BoxCollider* first = nullptr;
        for (int i = 0; i < 20; ++i) {
            // Boxes stand at x = 0, 2, 4 and so on up to 38.
            BoxCollider* b = Box("Wall", {static_cast<float>(i) * 2.f, 0.f, 0.f});
            b->transform().SetParent(&room->transform());
            if (!first) first = b;
        }
        // Adding the boxes may itself be counted, so these steps get that over with before the
        // baseline is read.
        tw().Step(3);
        const PhysicsWorld& pw = world().System<PhysicsWorld>();
        uint64_t before = pw.colliderRefreshes();
        tw().Step(5);
        // Also makes the last check meaningful: with no growth while idle, whatever is counted
        // later comes from the act.
        EXPECT_EQ(pw.colliderRefreshes(), before) << "a still room costs nothing";
        c.act(*room, *first);
        tw().Step(5);
        // Equality over five steps also catches a collider that is refreshed again on each step
        // after one change, which would give 5 instead of 1.
        EXPECT_EQ(pw.colliderRefreshes() - before, c.refreshes);
    }
}

// Shape fields are public and written without a setter; each kind must notice its own fields.
TEST_F(PhysicsTest, StaticColliderRefreshesWhenAShapeFieldIsWritten) {
    struct Case {
        const char* what;
        std::function<Collider*(SceneObject&)> make;
        // Receives the base type and casts down without a check, so a row's write must name the
        // same collider type that its make adds.
        std::function<void(Collider&)> write;
        uint64_t refreshes;
    };
    auto box = [](SceneObject& o) -> Collider* { return o.AddComponent<BoxCollider>(); };
    auto capsule = [](SceneObject& o) -> Collider* { return o.AddComponent<CapsuleCollider>(); };
    auto mesh = [](SceneObject& o) -> Collider* {
        auto* m = o.AddComponent<MeshCollider>();
        // The mesh has to be there before the baseline, or the row that takes it away would have
        // nothing to change.
        m->SetPrimitive("Cube");
        return m;
    };
    // The first row writes the size a box already has and expects 0, so it is a changed value that
    // counts, not the write itself. The other rows expect one refresh each.
    const Case cases[] = {
        {"box size written as it is", box,
         [](Collider& c) { static_cast<BoxCollider&>(c).size = Vector3{1.f}; }, 0},
        {"box centre", box,
         [](Collider& c) {
             static_cast<BoxCollider&>(c).center = {0.f, 1.f, 0.f};
         },
         1},
        {"sphere radius", [](SceneObject& o) -> Collider* { return o.AddComponent<SphereCollider>(); },
         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2.f; }, 1},
        {"capsule height", capsule, [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 3.f; }, 1},
        {"capsule direction", capsule, [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; },
         1},
        {"cylinder radius", [](SceneObject& o) -> Collider* { return o.AddComponent<CylinderCollider>(); },
         [](Collider& c) { static_cast<CylinderCollider&>(c).radius = 1.f; }, 1},
        {"mesh made convex", mesh, [](Collider& c) { static_cast<MeshCollider&>(c).convex = true; }, 1},
        {"mesh taken away", mesh, [](Collider& c) { static_cast<MeshCollider&>(c).sharedMesh = nullptr; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        // No Rigidbody is added, which keeps the collider static.
        Collider* collider = c.make(*Object("Fixture", {0.f, 0.f, 0.f}));
        tw().Step(3);
        const PhysicsWorld& pw = world().System<PhysicsWorld>();
        uint64_t before = pw.colliderRefreshes();
        tw().Step(5);
        EXPECT_EQ(pw.colliderRefreshes(), before) << "untouched";
        c.write(*collider);
        tw().Step(5);
        EXPECT_EQ(pw.colliderRefreshes() - before, c.refreshes);
    }
}

// Boxes of objects that may move are refreshed only when a pose changed; each mover must still find its box
// where it is after standing still, or queries and triggers would miss it there.
TEST_F(PhysicsTest, MovingObjectsKeepTheirBoxesWhereTheyAreAfterStandingStill) {
    struct Case {
        const char* what;
        // Takes the test itself rather than an object, because some rows build a parent and a
        // child with its helpers.
        std::function<Collider*(PhysicsTest&)> make;
        std::function<void(Collider&)> move;
    };
    auto kinematic = [](PhysicsTest& t) -> Collider* {
        BoxCollider* b = t.Box("Mover", {0.f, 1.f, 0.f});
        b->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
        return b;
    };
    const Case cases[] = {
        {"kinematic body moved", kinematic,
         [](Collider& c) {
             c.gameObject().GetComponent<Rigidbody>()->MovePosition({3.f, 1.f, 0.f});
         }},
        {"kinematic body placed", kinematic,
         [](Collider& c) {
             c.transform().SetPosition({3.f, 1.f, 0.f});
         }},
        {"dynamic body set going",
         [](PhysicsTest& t) -> Collider* {
             BoxCollider* b = t.Box("Mover", {0.f, 1.f, 0.f});
             // Without gravity the body stays at y = 1 during the idle steps and later moves along
             // x alone.
             b->gameObject().AddComponent<Rigidbody>()->useGravity = false;
             return b;
         },
         [](Collider& c) {
             // The check below wants x above 2 after two steps. At 150 units per second that holds
             // for steps a little longer than 1/150 s.
             c.gameObject().GetComponent<Rigidbody>()->SetVelocity({150.f, 0.f, 0.f});
         }},
        {"trigger carried by a kinematic body",
         [](PhysicsTest& t) -> Collider* {
             SceneObject* body = t.Object("Carrier", {0.f, 1.f, 0.f});
             body->AddComponent<Rigidbody>()->isKinematic = true;
             BoxCollider* zone = t.Box("Mover", {0.f, 1.f, 0.f}, Vector3{1.f}, true);
             zone->transform().SetParent(&body->transform());
             return zone;
         },
         [](Collider& c) {
             // The collider sits on the child while the body is on its parent, so the move goes
             // through the parent and the child is carried along.
             c.transform().parent()->gameObject().GetComponent<Rigidbody>()->MovePosition({3.f, 1.f, 0.f});
         }},
        {"collider of a kinematic body moved on its own",
         [](PhysicsTest& t) -> Collider* {
             SceneObject* body = t.Object("Carrier", {0.f, 1.f, 0.f});
             body->AddComponent<Rigidbody>()->isKinematic = true;
             BoxCollider* part = t.Box("Mover", {0.f, 1.f, 0.f});
             part->transform().SetParent(&body->transform());
             return part;
         },
         [](Collider& c) {
             // The body stays at (0, 1, 0); a local offset of 3 puts just this collider at (3, 1,
             // 0).
             c.transform().SetLocalPosition({3.f, 0.f, 0.f});
         }},
        {"controller moved",
         [](PhysicsTest& t) -> Collider* {
             return t.Object("Mover", {0.f, 1.f, 0.f})->AddComponent<CharacterController>();
         },
         [](Collider& c) {
             static_cast<CharacterController&>(c).Move({3.f, 0.f, 0.f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        Collider* mover = c.make(*this);
        tw().Step(10);
        c.move(*mover);
        tw().Step(2);
        const PhysicsWorld& pw = world().System<PhysicsWorld>();
        const btCollisionObject* o = pw.ObjectOf(*mover);
        ASSERT_NE(o, nullptr);
        btVector3 lo, hi;
        // Computes the bounds afresh from the shape and its current transform, to hold against the
        // box the broadphase has stored.
        o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        for (int axis = 0; axis < 3; ++axis) {
            // Containment, not equality, since Bullet may store a box somewhat larger than the
            // shape.
            EXPECT_LE(proxy->m_aabbMin[axis], lo[axis]) << "axis " << axis;
            EXPECT_GE(proxy->m_aabbMax[axis], hi[axis]) << "axis " << axis;
        }
        // Had the mover stayed put, its old box would still fit and the checks above would prove
        // nothing.
        EXPECT_GT(mover->transform().position().x, 2.f) << "it moved";
        RaycastHit hit;
        EXPECT_TRUE(
            Physics::Raycast({mover->transform().position().x, 5.f, 0.f}, {0.f, -1.f, 0.f}, hit, 10.f));
    }
}

}  // namespace
}  // namespace eng::test
