/*
 * Checks the scene side of navigation: a surface component gathers colliders, builds a mesh from
 * them and offers it to the global NavMesh queries. Every test starts from a fresh world holding
 * the two-room level as collider boxes under one object. A surface added to that object builds
 * either when the world steps or when BuildNavMesh is called directly, and the tests then judge
 * the result through the queries, mostly by whether a path leads from the west room to the east
 * one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/nav/BoxLevel.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

class NavMeshSurfaceTest : public ::testing::Test {
protected:
    // Each box becomes a child of the level object, so a surface on that object finds the level
    // even when it collects only its children.
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        level = tw.world().CreateObject("Level");
        for (const auto& b : test::LoadBoxLevel(test::FixturePath("nav/two_rooms.json")))
            AddBox(b.name, b.center, b.size, &level->transform());
    }
    // The dimensions go into the collider's size and the transform's scale is left alone.
    SceneObject* AddBox(const std::string& name, Vector3 center, Vector3 size, Transform* parent = nullptr) {
        SceneObject* o = tw.world().CreateObject(name, parent);
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // The return value of CalculatePath is ignored because the status tells more: a blocked door
    // gives a partial path, not a failure. Both ends lie at z = 0, in line with the door.
    NavMeshPathStatus WestToEast() {
        NavMeshPath path;
        NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path);
        return path.status;
    }
    test::TestWorld tw;
    SceneObject* level = nullptr;
};

TEST_F(NavMeshSurfaceTest, BuildsAtStartFromTheStaticCollidersOfTheScene) {
    NavMeshHit hit;
    // Without a surface there is nothing to query, so the later successes must come from the one
    // added here.
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.f, NavMesh::AllAreas));
    auto* surface = level->AddComponent<NavMeshSurface>();
    tw.Step(1);
    ASSERT_TRUE(surface->navMeshData());
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 1, 0}, hit, 2.f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.f, 0.1f);
    EXPECT_EQ(WestToEast(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, -3}, {5, 0, -3}, hit, NavMesh::AllAreas));

    // Disabled, its mesh is withdrawn from the queries; enabled, it is back without a rebuild.
    surface->SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.f, NavMesh::AllAreas));
    auto* data = surface->navMeshData().get();
    surface->SetEnabled(true);
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.f, NavMesh::AllAreas));
    // The same data pointer before and after shows that enabling put the old mesh back instead of
    // building another.
    EXPECT_EQ(surface->navMeshData().get(), data);
}

// Every case puts the same crate in the door, changes one thing about it or the surface, and then
// builds. A complete path means the build left the crate out; a partial one means it closed the
// door.
TEST_F(NavMeshSurfaceTest, WhatBlocksTheDoorDependsOnTheBlocker) {
    using Setup = std::function<void(SceneObject & crate, NavMeshSurface & surface)>;
    struct Case {
        const char* what;
        Setup setup;
        bool blocks;
    } cases[] = {
        {"a static crate", [](SceneObject&, NavMeshSurface&) {}, true},
        {"a trigger", [](SceneObject& c, NavMeshSurface&) { c.GetComponent<Collider>()->isTrigger = true; },
         false},
        {"a disabled collider",
         [](SceneObject& c, NavMeshSurface&) { c.GetComponent<Collider>()->SetEnabled(false); }, false},
        {"a dynamic rigidbody", [](SceneObject& c, NavMeshSurface&) { c.AddComponent<Rigidbody>(); }, false},
        {"a kinematic rigidbody",
         [](SceneObject& c, NavMeshSurface&) { c.AddComponent<Rigidbody>()->isKinematic = true; }, true},
        {"ignored by a modifier",
         [](SceneObject& c, NavMeshSurface&) { c.AddComponent<NavMeshModifier>()->ignoreFromBuild = true; },
         false},
        {"ignored by a modifier on its parent",
         [](SceneObject& c, NavMeshSurface&) {
             // The modifier goes on the holder, not on the crate, so the case covers inheritance
             // from a parent. The holder has no other child, so the level's own boxes stay in the
             // build.
             c.transform().parent()->gameObject().AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
         },
         false},
        {"marked not walkable",
         [](SceneObject& c, NavMeshSurface&) {
             auto* m = c.AddComponent<NavMeshModifier>();
             m->overrideArea = true;
             // Not walkable is different from ignored: the crate still takes part in the build and
             // blocks the door.
             m->area = NavMeshAreas::kNotWalkable;
         },
         true},
        {"on a layer outside the mask",
         [](SceneObject& c, NavMeshSurface& s) {
             c.SetLayer(8);
             // Clears bit 8 alone, so the level's boxes are still collected while the crate on
             // layer 8 is not.
             s.layerMask = ~(1u << 8);
         },
         false},
        {"carrying an agent", [](SceneObject& c, NavMeshSurface&) { c.AddComponent<NavMeshAgent>(); }, false},
        {"outside the surface's children when it collects only those",
         [](SceneObject&, NavMeshSurface& s) { s.collectObjects = CollectObjects::Children; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The holder stands outside the level object, which is what lets the case that collects
        // only children miss the crate.
        SceneObject* holder = tw.world().CreateObject("CrateHolder");
        // Fills the door from jamb to jamb.
        SceneObject* crate = AddBox("Crate", {0, 0.75f, 0}, {0.4f, 1.5f, 2.2f}, &holder->transform());
        auto* surface = level->AddComponent<NavMeshSurface>();
        c.setup(*crate, *surface);
        // Builds at once, without a world step, so the setup must be finished before this call.
        ASSERT_TRUE(surface->BuildNavMesh());
        EXPECT_EQ(WestToEast(), c.blocks ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
        // The surface and the crate go immediately, since no step runs between cases; a mesh or
        // crate left over would decide the next result.
        tw.world().DestroyImmediate(surface);
        tw.world().DestroyImmediate(holder);
    }
}

TEST_F(NavMeshSurfaceTest, AgentSettingsShapeTheMeshAndAFailedBuildKeepsTheOldOne) {
    auto* surface = level->AddComponent<NavMeshSurface>();
    tw.Step(1);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({-10.05f, 0, 0}, hit, 2.f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -9.5f, 0.15f);
    // A wider agent keeps farther from walls, and can no longer pass a 2 m door.
    surface->agentRadius = 1.2f;
    ASSERT_TRUE(surface->BuildNavMesh());
    ASSERT_TRUE(NavMesh::SamplePosition({-10.05f, 0, 0}, hit, 2.f, NavMesh::AllAreas));
    // The edge moves inward with the radius: 1.2 m in from x = -10 is -8.8. The door closes
    // because such an agent needs 2.4 m.
    EXPECT_NEAR(hit.position.x, -8.8f, 0.2f);
    EXPECT_EQ(WestToEast(), NavMeshPathStatus::PathPartial);

    surface->agentRadius = 0.f;
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(tw.log().Saw("NavMeshSurface 'Level': cannot build the navigation mesh: bad agent settings"));
    // The point is still found although the last build failed, so the mesh built with radius 1.2
    // stays in use.
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 1.f, NavMesh::AllAreas));
}

}  // namespace
}  // namespace eng
