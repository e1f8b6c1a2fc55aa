/*
 * Checks the answers of raycasts, shape casts, overlaps and ray-against-bounds tests on scenes
 * small enough to work out by hand. No test here steps the world: objects are placed and queried
 * at once, so a query has to take in the current scene by itself. QueryFixture gives most of the
 * tests one row of boxes along +Z, and the tests vary layer masks, trigger options and reach
 * against it. The others build their own scene for meshes, child colliders and bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/ColliderGeometry.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace eng::test {
namespace {

// A layer index, not a mask; queries that want this layer alone pass 1u << kProps.
constexpr int kProps = 8;

// Along +Z from the origin: a trigger at 3, "Near" at 5, "Prop" (layer 8) at 10, "Far" at 15, each 1 m deep.
class QueryFixture : public PhysicsTest {
protected:
    // Built from the farthest to the nearest, so results left in creation order would fail the
    // nearest-first checks.
    QueryFixture() {
        Box("Far", {0, 0, 15});
        Box("Prop", {0, 0, 10})->gameObject().SetLayer(kProps);
        Box("Near", {0, 0, 5});
        Box("Zone", {0, 0, 3}, Vector3{1.f}, true);
    }
    // Turns a miss into the text "none", so a table can hold hits and misses in one column.
    static std::string Name(const RaycastHit& h) {
        return h.collider ? h.collider->gameObject().name : "none";
    }
};

TEST_F(QueryFixture, Raycast_FirstHitFollowsMaskAndTriggerOption) {
    struct Case {
        uint32_t mask;
        QueryTriggerInteraction q;
        bool globalTriggers;
        float maxDistance;
        const char* expected;
        float distance;
    };
    using Q = QueryTriggerInteraction;
    // Clears bit 0, the layer the other boxes are on, and leaves Prop as the one box the mask
    // accepts.
    const uint32_t noDefault = ~1u;
    // A distance is the box centre less half its 1 m depth: 3 - 0.5 = 2.5 for Zone, 4.5 for Near,
    // 9.5 for Prop. In the row with reach 4 the trigger is ignored and Near starts at 4.5, so
    // nothing is hit.
    const Case cases[] = {
        {kAllLayers, Q::UseGlobal, true, INFINITY, "Zone", 2.5f},
        {kAllLayers, Q::Ignore, true, INFINITY, "Near", 4.5f},
        {kAllLayers, Q::UseGlobal, false, INFINITY, "Near", 4.5f},
        {kAllLayers, Q::Collide, false, INFINITY, "Zone", 2.5f},
        {noDefault, Q::Collide, true, INFINITY, "Prop", 9.5f},
        {1u << kProps, Q::UseGlobal, true, INFINITY, "Prop", 9.5f},
        {kAllLayers, Q::Ignore, true, 4.f, "none", 0.f},
        {0u, Q::Collide, true, INFINITY, "none", 0.f},
    };
    for (const Case& c : cases) {
        // Read for UseGlobal alone; the rows with Collide and Ignore set it the other way round to
        // show that they override it. It is shared by all tests, and the PhysicsTest constructor
        // sets it back to true.
        Physics::queriesHitTriggers = c.globalTriggers;
        RaycastHit hit;
        bool any = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, c.maxDistance, c.mask, c.q);
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Name(hit), c.expected);
        EXPECT_EQ(any, std::string(c.expected) != "none");
        if (any) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
        }
    }
}

TEST_F(QueryFixture, RaycastAll_ReturnsEveryColliderNearestFirst) {
    // The direction has length 2 on purpose of the check: it need not be normalized to find all
    // four boxes.
    auto hits = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 2}});
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(Name(h));
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Prop", "Far"}));
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_LT(hits[i - 1].distance, hits[i].distance);

    // A reach of 12 takes in Near at 4.5 and Prop at 9.5 but stops short of Far at 14.5, and
    // Ignore drops Zone. That leaves two hits, with Prop last.
    hits = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 12.f, kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Name(hits[1]), "Prop");
}

TEST_F(QueryFixture, Queries_SeeCollidersMovedOrAddedThisFrame) {
    RaycastHit hit;
    // Moved off the ray with no step in between, so an answer from the old position would still
    // name Near.
    world().Find("Near")->transform().SetPosition({100, 0, 0});
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Name(hit), "Prop");

    // Its front face is at 6.5, ahead of Prop's at 9.5, so the new box must become the first hit.
    Box("Late", {0, 0, 7});
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Name(hit), "Late");

    // Deactivating has to remove the box from queries at once, which makes Prop the first hit
    // again.
    world().Find("Late")->SetActive(false);
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Name(hit), "Prop");
}

// Distance is how far the shape's centre travels, not where the surfaces meet. Straight ahead that
// is 4.5 - 0.5 = 4. At x = 0.8 the sphere passes 0.3 beside Near's edge and touches it sqrt(0.25 -
// 0.09) = 0.4 before the face, at 4.1. At x = 2 the gap is 1.5, more than the radius, so it
// misses.
TEST_F(QueryFixture, ShapeCasts_ReportTravelBeforeTouching) {
    struct Case {
        const char* what;
        Vector3 origin;
        const char* expected;
        float distance;
    };
    // A ray at x = 0.8 passes beside every box; a 0.5 m sphere or box sweeping there clips them.
    const Case cases[] = {
        {"sphere", {0, 0, 0}, "Near", 4.f},
        {"sphere", {0.8f, 0, 0}, "Near", 4.f + 0.5f - std::sqrt(0.5f * 0.5f - 0.3f * 0.3f)},
        {"sphere", {2.f, 0, 0}, "none", 0.f},
        {"box", {0, 0, 0}, "Near", 4.f},
        {"box", {0.8f, 0, 0}, "Near", 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.expected);
        RaycastHit hit;
        // Vector3{0.5f} holds half extents, so the swept box is 1 m wide and at x = 0.8 covers 0.3
        // to 1.3, overlapping Near's edge at 0.5.
        bool any = std::string(c.what) == "sphere"
                       ? Physics::SphereCast(c.origin, 0.5f, {0, 0, 1}, hit, 20.f, kAllLayers,
                                             QueryTriggerInteraction::Ignore)
                       : Physics::BoxCast(c.origin, Vector3{0.5f}, {0, 0, 1}, hit, QuaternionIdentity(), 20.f,
                                          kAllLayers, QueryTriggerInteraction::Ignore);
        EXPECT_EQ(Name(hit), c.expected);
        if (any) {
            // Box edges are rounded by Bullet's collision margin, so a grazing sweep touches a little late.
            EXPECT_NEAR(hit.distance, c.distance, 0.03f);
        }
    }
    RaycastHit hit;
    // A zero direction gives no path to sweep and must come back as a miss.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, hit));
}

TEST_F(QueryFixture, Overlaps_FindTouchingCollidersWithMasksAndTriggers) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->gameObject().name);
        // Sorted so the comparison does not depend on the order in which the query lists its
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    using V = std::vector<std::string>;
    // The sphere covers z from 3 to 5 and so cuts into Zone, which ends at 3.5, and Near, which
    // begins at 4.5. With radius 0.4 it fits in the gap between them.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 1.f)), (V{"Near", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 1.f, kAllLayers, QueryTriggerInteraction::Ignore)),
              (V{"Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4}, 0.4f)), V{});
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 10}, {0.5f, 0.5f, 6.f}, QuaternionIdentity(), 1u << kProps)),
              (V{"Prop"}));
    // The box covers z from 4 to 16, so Zone, ending at 3.5, stays out even though triggers are
    // not excluded here.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 10}, {0.5f, 0.5f, 6.f})), (V{"Far", "Near", "Prop"}));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 15.4f}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({0, 3, 15}, 1.f));
}

TEST_F(PhysicsTest, Raycast_OnMeshColliderGivesTextureCoordinate) {
    // The quad primitive faces -Z with uv = position + 0.5.
    SceneObject* o = Object("Screen", {0, 0, 2});
    auto* mc = o->AddComponent<MeshCollider>();
    mc->sharedMesh = Mesh::Primitive(PrimitiveType::Quad);
    o->transform().SetLocalScale({2, 2, 1});
    RaycastHit hit;
    // The scale of 2 puts the hit at (0.25, -0.25) in the quad's own space; adding 0.5 to each
    // gives the expected (0.75, 0.25).
    ASSERT_TRUE(Physics::Raycast({0.5f, -0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, mc);
    EXPECT_NEAR(hit.distance, 2.f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);
}

TEST_F(PhysicsTest, MeshCollider_SkipsTrianglesWithIndicesOutsideTheMesh) {
    // A run-time mesh with one good triangle and two that point past its vertices.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    // Index 7 lies past the three vertices and -1 before them, so both ends of the range are
    // tried. Only the first triple may survive, which is why three indices are expected below.
    mesh->SetTriangles({0, 1, 2, 0, 1, 7, -1, 1, 2});
    mesh->RecalculateBounds();
    auto* mc = Object("Odd", {0, 0, 3})->AddComponent<MeshCollider>();
    mc->sharedMesh = mesh;
    std::vector<Vector3> v;
    std::vector<int> idx;
    AppendColliderTriangles(*mc, v, idx);
    EXPECT_EQ(idx.size(), 3u);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-0.5f, 0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, mc);
    // The good triangle fills the upper left half of the square; this ray goes through the lower
    // right half and would hit only if a bad triangle had been kept.
    EXPECT_FALSE(Physics::Raycast({0.5f, -0.5f, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, Raycast_NamesTheChildColliderOfARigidbody) {
    SceneObject* root = Object("Cart", {0, 0, 5});
    root->AddComponent<BoxCollider>()->center = {-2, 0, 0};
    SceneObject* wheel = world().CreateObject("Wheel", &root->transform());
    wheel->transform().SetLocalPosition({2, 0, 0});
    auto* sphere = wheel->AddComponent<SphereCollider>();
    // Added after both colliders, so they have to be taken into the body although they existed
    // first.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->isKinematic = true;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_EQ(hit.rigidbody(), rb);
    // The hit names the wheel's own collider, but its transform is that of the object carrying the
    // body.
    EXPECT_EQ(hit.transform(), &root->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, root->GetComponent<BoxCollider>());
}

TEST_F(PhysicsTest, IntersectRayBounds_MatchesColliderBounds) {
    auto* box = Box("Crate", {0, 0, 5}, {2, 2, 2});
    box->transform().SetEulerAngles({0, 45, 0});
    Bounds b = box->bounds();
    // Turned by 45 degrees, the half width along x is cos 45 + sin 45 = sqrt(2), while y, the axis
    // of the turn, keeps its 1.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.f, 1e-4f);

    struct Case {
        Ray ray;
        bool hits;
        float distance;
    };
    // The first ray enters at 5 - sqrt(2), the near side of the world-aligned bounds. One that
    // starts inside hits at distance 0, and one pointing away misses although the box lies on its
    // line.
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 1}}, true, 5.f - std::sqrt(2.f)},
        {{{0, 0, 5}, {1, 0, 0}}, true, 0.f},
        {{{0, 3, 0}, {0, 0, 1}}, false, 0.f},
        {{{0, 0, 0}, {0, 0, -1}}, false, 0.f},
    };
    for (const Case& c : cases) {
        float d = -1.f;
        EXPECT_EQ(Physics::IntersectRayBounds(b, c.ray, d), c.hits);
        if (c.hits) {
            EXPECT_NEAR(d, c.distance, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace eng::test
