/*
 * Runs one table of direct field writes through a single loop that checks each write arrives in
 * Bullet. A row builds its objects in a fresh world, makes its write, and supplies a check that
 * must be false before the write and true from the next step on. The checks look in one of two
 * ways: by a raycast that measures the collider's shape from outside, or by reading the flags,
 * layer or body of the Bullet object behind the collider. Rows share no state, because the loop
 * drops the world between them and a row's pointers die with it.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

// Collider and rigidbody fields are public and written without a setter, so the physics world has to find
// each write itself. Every case writes one between two steps, moving no transform unless it says so, and
// looks at what Bullet answers after the next step.
namespace eng::test {
namespace {

// The helpers are public because the table's lambdas reach them through a FieldWritesTest&, and
// C++ does not let the TEST_F subclass use protected members through a reference to its base.
// HitHeight is static so that lambdas without a fixture can call it.
class FieldWritesTest : public PhysicsTest {
public:
    PhysicsWorld& pw() { return world().System<PhysicsWorld>(); }

    // Where a ray straight down from 10 m above (x, z) meets a collider, or NaN when it meets none.
    static float HitHeight(float x, float z = 0.f,
                           QueryTriggerInteraction q = QueryTriggerInteraction::Collide) {
        RaycastHit hit;
        // The start at y = 10 has to stay above the highest surface a row measures, which is 2 for
        // the enlarged shapes.
        if (!Physics::Raycast({x, 10.f, z}, {0.f, -1.f, 0.f}, hit, INFINITY, kAllLayers, q)) return NAN;
        return hit.point.y;
    }
    // Queries read isTrigger from the collider itself; Bullet's own object says whether it gave way.
    bool BulletTrigger(const Collider& c) {
        // A null object reads as "not a trigger", the same answer a solid collider gives.
        const btCollisionObject* o = pw().ObjectOf(c);
        return o && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }
    int BulletLayer(const Collider& c) {
        // -1 marks a collider without a proxy and equals no layer that a row asks for.
        const ProxyInfo* p = ProxyOf(pw().ObjectOf(c));
        return p ? p->layer : -1;
    }
    // Gives null for a Bullet object that is not a rigid body. The upcast reads the object's type,
    // so the collider must already have an object when this is called.
    const btRigidBody* BulletBody(const Collider& c) { return btRigidBody::upcast(pw().ObjectOf(c)); }
    // A weightless body with a unit box of its own at `position`.
    Rigidbody* Body(const std::string& name, Vector3 position, bool kinematic) {
        BoxCollider* box = Box(name, position);
        auto* rb = box->gameObject().AddComponent<Rigidbody>();
        // With no gravity a dynamic body stays where it was put, so the steps before the write do
        // not move it.
        rb->useGravity = false;
        rb->isKinematic = kinematic;
        return rb;
    }
};

/// A transform of a type of its own, as a UI element's is.
class OtherTransform : public Transform {};

// Comparing with NaN is false, so a ray that met nothing never counts as near a height. Rows that
// expect a height therefore need no separate test for a miss.
bool Near(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}

TEST_F(FieldWritesTest, EachWriteReachesBulletByTheNextStep) {
    struct Case {
        const char* what;
        // Builds the case's objects and returns the collider the write is about.
        std::function<Collider*(FieldWritesTest&)> make;
        // Changes the world but does not step it; the loop does the stepping, so that it can tell
        // before from after.
        std::function<void(FieldWritesTest&, Collider&)> write;
        // What Bullet answers once it has the write (and not before).
        std::function<bool(FieldWritesTest&, Collider&)> seen;
    };
    auto box = [](FieldWritesTest& t) -> Collider* { return t.Box("Box", {0.f, 0.f, 0.f}); };
    auto sphere = [](FieldWritesTest& t) -> Collider* {
        return t.Object("Sphere", {0.f, 0.f, 0.f})->AddComponent<SphereCollider>();
    };
    auto capsule = [](FieldWritesTest& t) -> Collider* {
        return t.Object("Capsule", {0.f, 0.f, 0.f})->AddComponent<CapsuleCollider>();
    };
    auto cube = [](FieldWritesTest& t) -> Collider* {
        auto* m = t.Object("Mesh", {0.f, 0.f, 0.f})->AddComponent<MeshCollider>();
        m->SetPrimitive("Cube");
        return m;
    };
    // A box on its own beside a kinematic body at the same height: moving it under the body keeps its pose.
    auto besideBody = [](FieldWritesTest& t) -> Collider* {
        t.Body("Carrier", {3.f, 0.f, 0.f}, true);
        return t.Box("Part", {3.f, 0.f, 1.f});
    };
    // Looks the body's object up by name, because a row hands on nothing but the one collider that
    // make returned.
    auto carrier = [](FieldWritesTest& t) { return t.world().Find("Carrier"); };
    // True when both colliders answer with the same Bullet body, which is how a collider joined to
    // a parent's body shows. Standing beside the carrier is not enough, as the part then has no
    // share in that body.
    auto carried = [carrier](FieldWritesTest& t, Collider& c) {
        const btRigidBody* body = t.BulletBody(*carrier(t)->GetComponent<BoxCollider>());
        return body && t.BulletBody(c) == body;
    };
    // Each ray is placed where the old and the new shape answer differently. For "box size", a 1 m
    // box ends at x = 0.5, so the ray at 1.5 misses; at 4 m it reaches x = 2 and the ray lands on
    // its top at y = 2.
    const Case cases[] = {
        {"made a trigger", box, [](FieldWritesTest&, Collider& c) { c.isTrigger = true; },
         [](FieldWritesTest& t, Collider& c) { return t.BulletTrigger(c); }},
        {"made solid",
         [](FieldWritesTest& t) -> Collider* {
             // Starts as a trigger, since the check has to fail before the write.
             return t.Box("Zone", {0.f, 0.f, 0.f}, Vector3{1.f}, true);
         },
         [](FieldWritesTest&, Collider& c) { c.isTrigger = false; },
         [](FieldWritesTest& t, Collider& c) { return !t.BulletTrigger(c); }},
        {"box size", box,
         [](FieldWritesTest&, Collider& c) { static_cast<BoxCollider&>(c).size = Vector3{4.f}; },
         [](FieldWritesTest&, Collider&) { return Near(HitHeight(1.5f), 2.f); }},
        {"box centre", box,
         [](FieldWritesTest&, Collider& c) {
             // The transform stays at the origin and the shape alone shifts, to x from 2.5 to 3.5,
             // where the ray at 3 finds its top at 0.5.
             static_cast<BoxCollider&>(c).center = {3.f, 0.f, 0.f};
         },
         [](FieldWritesTest&, Collider&) { return Near(HitHeight(3.f), 0.5f); }},
        {"sphere radius", sphere,
         [](FieldWritesTest&, Collider& c) { static_cast<SphereCollider&>(c).radius = 2.f; },
         [](FieldWritesTest&, Collider&) { return Near(HitHeight(0.f), 2.f); }},
        {"capsule height", capsule,
         [](FieldWritesTest&, Collider& c) { static_cast<CapsuleCollider&>(c).height = 4.f; },
         [](FieldWritesTest&, Collider&) { return Near(HitHeight(0.f), 2.f); }},
        {"capsule direction", capsule,
         [](FieldWritesTest&, Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; },
         [](FieldWritesTest&, Collider&) { return !std::isnan(HitHeight(0.8f)); }},
        {"cylinder radius",
         [](FieldWritesTest& t) -> Collider* {
             return t.Object("Cylinder", {0.f, 0.f, 0.f})->AddComponent<CylinderCollider>();
         },
         [](FieldWritesTest&, Collider& c) { static_cast<CylinderCollider&>(c).radius = 2.f; },
         [](FieldWritesTest&, Collider&) { return !std::isnan(HitHeight(1.5f)); }},
        {"mesh swapped for a sphere", cube,
         [](FieldWritesTest&, Collider& c) {
             // The ray at (0.45, 0.45) runs 0.64 from the vertical axis: over the cube's square
             // top, but past the round side of the sphere. A miss is what shows the swap.
             static_cast<MeshCollider&>(c).sharedMesh = Mesh::Primitive(PrimitiveType::Sphere);
         },
         [](FieldWritesTest&, Collider&) { return std::isnan(HitHeight(0.45f, 0.45f)); }},
        {"mesh taken away", cube,
         [](FieldWritesTest&, Collider& c) { static_cast<MeshCollider&>(c).sharedMesh = nullptr; },
         [](FieldWritesTest&, Collider&) { return std::isnan(HitHeight(0.f)); }},
        {"controller radius",
         [](FieldWritesTest& t) -> Collider* {
             return t.Object("Player", {0.f, 1.f, 0.f})->AddComponent<CharacterController>();
         },
         [](FieldWritesTest&, Collider& c) { static_cast<CharacterController&>(c).radius = 1.5f; },
         [](FieldWritesTest&, Collider&) { return !std::isnan(HitHeight(1.f)); }},
        {"collider's object layer", box, [](FieldWritesTest&, Collider& c) { c.gameObject().SetLayer(9); },
         [](FieldWritesTest& t, Collider& c) { return t.BulletLayer(c) == 9; }},
        {"moved under a body", besideBody,
         [carrier](FieldWritesTest& t, Collider& c) { c.transform().SetParent(&carrier(t)->transform()); },
         carried},
        {"moved under a body, then a query before the step", besideBody,
         [carrier](FieldWritesTest& t, Collider& c) {
             c.transform().SetParent(&carrier(t)->transform());
             // Queries also have to notice changes made since the last step, so this one may
             // handle the new parent first. The step that follows must still end with the part in
             // the carrier's body.
             HitHeight(0.f);
         },
         carried},
        {"moved out from under its body",
         [besideBody, carrier](FieldWritesTest& t) {
             Collider* c = besideBody(t);
             // Reparented during setup, so the three steps before the write join the part to the
             // carrier and the check starts out false.
             c->transform().SetParent(&carrier(t)->transform());
             return c;
         },
         [](FieldWritesTest&, Collider& c) { c.transform().SetParent(nullptr); },
         [carried](FieldWritesTest& t, Collider& c) { return !carried(t, c); }},
        {"body made kinematic",
         [](FieldWritesTest& t) -> Collider* {
             return t.Body("Body", {0.f, 0.f, 0.f}, false)->gameObject().GetComponent<BoxCollider>();
         },
         [](FieldWritesTest&, Collider& c) { c.gameObject().GetComponent<Rigidbody>()->isKinematic = true; },
         [](FieldWritesTest& t, Collider& c) { return t.BulletBody(c)->isKinematicObject(); }},
        {"body made dynamic",
         [](FieldWritesTest& t) -> Collider* {
             return t.Body("Body", {0.f, 0.f, 0.f}, true)->gameObject().GetComponent<BoxCollider>();
         },
         [](FieldWritesTest&, Collider& c) { c.gameObject().GetComponent<Rigidbody>()->isKinematic = false; },
         [](FieldWritesTest& t, Collider& c) { return !t.BulletBody(c)->isKinematicObject(); }},
        // The old transform is freed: the collider must follow the new one (use after free before).
        {"object given a transform of another type, then moved",
         [](FieldWritesTest& t) -> Collider* {
             return t.Box("Box", {0.f, 0.f, 0.f});
         },
         [](FieldWritesTest&, Collider& c) {
             // The position is set on the transform that AddComponent returns. The unit box then
             // spans x from 4.5 to 5.5, where the ray at 5 meets it.
             c.gameObject().AddComponent<OtherTransform>()->SetPosition({5.f, 0.f, 0.f});
         },
         [](FieldWritesTest&, Collider&) { return !std::isnan(HitHeight(5.f)); }},
        {"body's object layer",
         [](FieldWritesTest& t) -> Collider* {
             return t.Body("Body", {0.f, 0.f, 0.f}, true)->gameObject().GetComponent<BoxCollider>();
         },
         [](FieldWritesTest&, Collider& c) { c.gameObject().SetLayer(9); },
         [](FieldWritesTest& t, Collider& c) { return t.BulletLayer(c) == 9; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FreshWorld();
        Collider* c = k.make(*this);
        tw().Step(3);
        // Guards against a row that proves nothing because its check already held. As a fatal
        // assertion it ends the whole test, so the rows after it do not run.
        ASSERT_FALSE(k.seen(*this, *c)) << "already so before the write";
        k.write(*this, *c);
        tw().Step();
        EXPECT_TRUE(k.seen(*this, *c));
        // Two more steps with no new write catch a change that a later step would undo.
        tw().Step(2);
        EXPECT_TRUE(k.seen(*this, *c)) << "and it stays";
    }
}

}  // namespace
}  // namespace eng::test
