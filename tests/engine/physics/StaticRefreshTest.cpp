#include <gtest/gtest.h>

#include <functional>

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
        uint64_t refreshes;
    };
    const Case cases[] = {
        {"nothing", [](SceneObject&, BoxCollider&) {}, 0},
        {"a box set where it is",
         [](SceneObject&, BoxCollider& b) { b.transform().SetPosition(b.transform().position()); }, 0},
        {"the room set where it is",
         [](SceneObject& room, BoxCollider&) {
             room.transform().SetPosition({0.f, 0.f, 0.f});
         },
         0},
        {"one box moved",
         [](SceneObject&, BoxCollider& b) {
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
            BoxCollider* b = Box("Wall", {static_cast<float>(i) * 2.f, 0.f, 0.f});
            b->transform().SetParent(&room->transform());
            if (!first) first = b;
        }
        tw().Step(3);
        const PhysicsWorld& pw = world().System<PhysicsWorld>();
        uint64_t before = pw.colliderRefreshes();
        tw().Step(5);
        EXPECT_EQ(pw.colliderRefreshes(), before) << "a still room costs nothing";
        c.act(*room, *first);
        tw().Step(5);
        EXPECT_EQ(pw.colliderRefreshes() - before, c.refreshes);
    }
}

}  // namespace
}  // namespace eng::test
