#include <gtest/gtest.h>

#include <string>

#include "app/setup/WalkthroughViewpoint.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

constexpr float kEye = 1.6f;
constexpr float kReach = 3.f;
constexpr uint32_t kMask = eng::kDefaultRaycastLayers;
const eng::Vector3 kFeet{0.f, 0.f, -6.f};

class ViewpointTest : public ::testing::Test {
public:
    ViewpointTest() {
        eng::RegisterPhysicsTypes();
        eng::Layers::Reset();
    }
    ~ViewpointTest() override { eng::Layers::Reset(); }

    eng::SceneObject& Object(const std::string& name, eng::Vector3 at, eng::Transform* parent = nullptr) {
        eng::SceneObject& o = *tw.world().CreateObject(name, parent);
        o.transform().SetPosition(at);
        return o;
    }
    eng::SceneObject& Box(const std::string& name, eng::Vector3 at, eng::Vector3 size,
                          eng::Vector3 centre = eng::Vector3{0.f}, eng::Transform* parent = nullptr) {
        eng::SceneObject& o = Object(name, at, parent);
        auto* box = o.AddComponent<eng::BoxCollider>();
        box->size = size;
        box->center = centre;
        return o;
    }
    // What the hands would meet from the viewpoint: the object the view ray hits first.
    std::string Meets(const Viewpoint& v) {
        const eng::Vector3 from = v.stand + eng::Vector3{0.f, kEye, 0.f};
        eng::RaycastHit hit;
        if (!eng::Physics::Raycast(from, v.aim - from, hit, kReach, kMask) || !hit.collider) return "nothing";
        return hit.collider->gameObject().name;
    }

    eng::test::TestWorld tw;
};

// The view must come to rest on the collider that takes the interact press, wherever it sits on its
// object and whatever stands in the way.
TEST_F(ViewpointTest, FindViewpoint_LooksAtTheObjectsOwnCollider) {
    struct Case {
        const char* name;
        void (*build)(ViewpointTest&);
        const char* meets;
    };
    const Case cases[] = {
        {"a prop on the floor",
         [](ViewpointTest& t) {
             t.Box("Target", {0.f, 0.5f, 0.f}, eng::Vector3{0.4f});
         },
         "Target"},
        // The ring is the hoop's collider, 2.9 m up; its pole stands at the hoop's origin.
        {"a hoop high above its pole",
         [](ViewpointTest& t) {
             eng::SceneObject& hoop =
                 t.Box("Target", {0.f, 0.f, 0.f}, {0.7f, 0.6f, 0.7f}, {0.f, 2.9f, 0.35f});
             t.Box("Pole", {0.f, 1.6f, -0.15f}, {0.1f, 3.2f, 0.1f}, eng::Vector3{0.f}, &hoop.transform());
         },
         "Target"},
        {"a wall on the side the player comes from",
         [](ViewpointTest& t) {
             t.Box("Target", {0.f, 0.5f, 0.f}, eng::Vector3{0.4f});
             t.Box("Wall", {0.f, 1.f, -0.6f}, {3.f, 2.f, 0.1f});
         },
         "Target"},
        // Only a part takes the ray: the best there is.
        {"a collider on a child only",
         [](ViewpointTest& t) {
             eng::SceneObject& root = t.Object("Target", {0.f, 0.5f, 0.f});
             t.Box("Part", {0.f, 0.5f, 0.f}, eng::Vector3{0.4f}, eng::Vector3{0.f}, &root.transform());
         },
         "Part"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (eng::SceneObject* o : tw.world().RootObjects())
            tw.world().DestroyImmediate(o);
        c.build(*this);
        tw.Step();
        eng::SceneObject* target = tw.world().Find("Target");
        ASSERT_NE(target, nullptr);
        const Viewpoint v = FindViewpoint(target->transform(), kFeet, kEye, kReach, kMask, 0);
        EXPECT_EQ(Meets(v), c.meets);
        EXPECT_GT(v.nextTry, 0) << "a retry starts from another side";
    }
}

}  // namespace
}  // namespace app
