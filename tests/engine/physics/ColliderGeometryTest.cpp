/*
 * Checks that colliders turn into triangles that match their physics shapes, and that physics
 * components load from JSON through the type registry. The geometry test takes each collider shape
 * through the same steps: place it, extract its triangles, compare them with its bounds, then cast
 * one ray at both the triangles and the physics world. The loading test reads fields by name into
 * live components and collects problems in a load context.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderGeometry.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace eng::test {
namespace {

// Brute-force ray against a triangle list; the distance to the nearest crossing.
float NearestTriangleHit(const Ray& ray, const std::vector<Vector3>& v, const std::vector<int>& idx) {
    // Solves origin + t * direction = a + u * e1 + w * e2 for each triangle. For the triangle
    // (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.25, -5) along +z, det is -1, u and w are
    // 0.25 and t is 5. The result is a distance only if the direction has unit length, and stays
    // infinite when nothing is crossed.
    float best = INFINITY;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector3 a = v[idx[i]], e1 = v[idx[i + 1]] - a, e2 = v[idx[i + 2]] - a;
        Vector3 p = glm::cross(ray.direction, e2);
        float det = glm::dot(e1, p);
        // A determinant near zero means the ray runs parallel to the triangle or the triangle has
        // no area; dividing by it would give meaningless values. Its sign is not tested, so back
        // faces count as well.
        if (std::fabs(det) < 1e-10f) continue;
        Vector3 s = ray.origin - a;
        float u = glm::dot(s, p) / det;
        Vector3 q = glm::cross(s, e1);
        float w = glm::dot(ray.direction, q) / det;
        float t = glm::dot(e2, q) / det;
        if (u >= 0.f && w >= 0.f && u + w <= 1.f && t >= 0.f) best = std::min(best, t);
    }
    return best;
}

TEST_F(PhysicsTest, ColliderTriangles_FaceOutwardAndFillTheBounds) {
    struct Case {
        const char* what;
        std::function<Collider*(SceneObject&)> add;
    };
    const Case cases[] = {
        {"box",
         [](SceneObject& o) {
             auto* b = o.AddComponent<BoxCollider>();
             b->size = {2, 1, 3};
             // Moves the shape off the object's origin, which is why the checks below measure from
             // the centre of the bounds and not from the transform.
             b->center = {0, 1, 0};
             return b;
         }},
        {"sphere", [](SceneObject& o) { return o.AddComponent<SphereCollider>(); }},
        {"capsule along X",
         [](SceneObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->direction = 0;
             c->height = 3;
             return c;
         }},
        {"capsule along Z",
         [](SceneObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->direction = 2;
             return c;
         }},
        {"cylinder", [](SceneObject& o) { return o.AddComponent<CylinderCollider>(); }},
        {"mesh",
         [](SceneObject& o) {
             auto* m = o.AddComponent<MeshCollider>();
             m->SetPrimitive("Cube");
             return m;
         }},
        {"controller", [](SceneObject& o) { return o.AddComponent<CharacterController>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* o = Object(c.what, {3, 1, -2});
        // Rotation and scale make the test fail if the triangles come out in local instead of
        // world space.
        o->transform().SetEulerAngles({10, 30, 0});
        o->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
        Collider* col = c.add(*o);
        std::vector<Vector3> v;
        std::vector<int> idx;
        AppendColliderTriangles(*col, v, idx);
        // 36 indices are 12 triangles, the fewest that make a closed box with two per face.
        ASSERT_GE(idx.size(), 36u);
        Bounds b = col->bounds();
        Vector3 centre = b.center;
        for (Vector3 p : v)
            EXPECT_TRUE(Bounds(b.center, b.extents + Vector3{1e-3f}).Contains(p));
        for (size_t i = 0; i < idx.size(); i += 3) {
            Vector3 a = v[idx[i]], bb = v[idx[i + 1]], cc = v[idx[i + 2]];
            Vector3 n = glm::cross(bb - a, cc - a);
            if (glm::length(n) < 1e-8f) continue;  // degenerate pole triangles of round primitives
            // These shapes are convex and centred in their bounds, so a normal that faces outward
            // never points back towards the centre. The small negative limit leaves room for
            // rounding.
            EXPECT_GE(glm::dot(n, (a + bb + cc) / 3.f - centre), -1e-4f);
        }
        // A ray through the middle meets the triangles where it meets the physics shape.
        Ray ray{{b.center.x, b.center.y, b.center.z - 20.f}, {0, 0, 1}};
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit));
        // Round shapes are only approximated by flat triangles, hence the 2 cm tolerance.
        EXPECT_NEAR(hit.distance, NearestTriangleHit(ray, v, idx), 0.02f);
        // Every case uses the same spot, so the object must be gone before the next ray is cast,
        // or that ray could hit the wrong collider.
        world().DestroyImmediate(o);
    }
}

TEST_F(PhysicsTest, PhysicsTypes_LoadFieldsAndEnumsByName) {
    TypeRegistry& r = TypeRegistry::Instance();
    const TypeInfo* box = r.Find("BoxCollider");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(r.Find("Collider"), nullptr);
    // The inherited type matters below, where "enabled" is read through BoxCollider's own type
    // info.
    EXPECT_TRUE(box->IsA(*r.Find("Behaviour")));
    for (const char* name : {"SphereCollider", "CapsuleCollider", "CylinderCollider", "MeshCollider",
                             "CharacterController", "Rigidbody"})
        EXPECT_NE(r.Find(name), nullptr) << name;

    SceneObject* o = Object("Loaded", {0, 0, 0});
    auto* b = o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    LoadContext ctx;
    box->Read(b, Json::parse(R"({"size": [2, 3, 4], "isTrigger": true, "enabled": false})"), ctx, "box");
    r.Find("Rigidbody")
        ->Read(rb,
               Json::parse(R"({"constraints": "FreezeRotation", "collisionDetectionMode": 1, "mass": 3})"),
               ctx, "rb");
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(b->size, Vector3(2, 3, 4));
    EXPECT_TRUE(b->isTrigger);
    EXPECT_FALSE(b->enabled());
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::Continuous);
    EXPECT_FLOAT_EQ(rb->mass, 3.f);

    r.Find("Rigidbody")->Read(rb, Json::parse(R"({"constraints": "FreezeEverything"})"), ctx, "rb");
    // The context is reused and had no errors before, so the single entry comes from the unknown
    // constraint name.
    EXPECT_EQ(ctx.errors.size(), 1u);
}

}  // namespace
}  // namespace eng::test
