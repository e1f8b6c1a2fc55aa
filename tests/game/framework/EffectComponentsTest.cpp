/*
 * Checks a trail ribbon and a slingshot by stepping a small test world and looking at the mesh,
 * the projectile and the component state that result. The trail tests build their component with
 * AddTrail and then step. The slingshot tests send the mouse button through Frame, which commits
 * the input before the step that reads it. SlingShotTest adds a camera, an event system and a
 * slingshot to the shared fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/SlingShot.h"
#include "game/framework/TinyTrail.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using eng::Vector3;
using Tiny::Trail;

class EffectComponentsTest : public ::testing::Test {
public:
    EffectComponentsTest() {
        eng::RegisterRenderTypes();
        eng::RegisterPhysicsTypes();
        eng::RegisterUiTypes();
        RegisterFrameworkTypes();
        eng::InputState::Instance().Reset();
    }
    ~EffectComponentsTest() override {
        // Input and screen state live outside the test world, so without these resets a held
        // button or SlingShotTest's 1080 by 1920 resolution could reach the next test.
        eng::InputState::Instance().Reset();
        eng::Screen::Reset();
    }

    Trail& AddTrail(std::vector<Vector3> points, float duration, int corner, bool loop) {
        // The ribbon's object is named after this one with "Trail" added, which is why the tests
        // look for ShotTrail.
        eng::SceneObject* o = tw.world().CreateObject("Shot");
        auto* t = o->AddComponent<Trail>();
        t->points = std::move(points);
        t->duration = duration;
        t->corner = corner;
        t->loop = loop;
        return *t;
    }

    /// One frame with the left button held or not and the mouse (when given) at a screen point.
    void Frame(bool held, std::optional<eng::Vector2> mouse = std::nullopt) {
        eng::InputState& in = eng::InputState::Instance();
        // BeginFrame opens the input frame and Commit closes it before Step, so the components see
        // this frame's button and mouse. Without a mouse argument no position is set.
        in.BeginFrame(tw.frameSeconds);
        if (mouse) in.SetMousePosition(*mouse);
        in.SetKey(eng::KeyCode::Mouse0, held);
        in.Commit();
        tw.Step();
    }

    eng::test::TestWorld tw;
};

TEST_F(EffectComponentsTest, Trail_MeshShapeForSmallCases) {
    const std::vector<Vector3> two{{0, 0, -1}, {0, 0, 1}}, three{{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    // Physics steps of 0.02 s: 0.1 s keeps 5 sampled rows.
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        float duration;
        int corner;
        bool loop;
        // Vertices are rows times points, and each gap between rows takes two triangles per pair
        // of neighbouring points. Five samples with one corner make 5 x 2 = 10 rows, so two points
        // give 20 vertices and 9 x 1 x 2 = 18 triangles. Two corners make 5 x 3 = 15 rows, so
        // three looped points give 45 vertices and 14 x 3 x 2 = 84 triangles.
        size_t vertices, triangles;
        bool running;
    } cases[] = {
        {"two points, one corner", two, 0.1f, 1, false, 20, 18, true},  // 10 rows of 2
        {"under three segments: no corners", two, 0.05f, 1, false, 4, 2, true},
        {"three points looped", three, 0.1f, 2, true, 45, 84, true},  // 15 rows, 3 pairs
        {"three points open", three, 0.1f, 2, false, 45, 56, true},
        {"two points cannot loop", two, 0.1f, 0, true, 10, 8, true},
        {"one point", {{0, 0, 0}}, 0.1f, 1, false, 0, 0, false},
        {"no history", two, 0.01f, 1, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        Trail& t = AddTrail(c.points, c.duration, c.corner, c.loop);
        tw.Step();
        ASSERT_TRUE(t.mesh) << c.name;
        EXPECT_EQ(t.mesh->vertices.size(), c.vertices) << c.name;
        // A triangle takes three entries in the flat index list, so the expected count is
        // multiplied by three.
        EXPECT_EQ(t.mesh->triangles().size(), c.triangles * 3) << c.name;
        EXPECT_EQ(t.IsRunning(), c.running) << c.name;
        ASSERT_TRUE(t.trailGo) << c.name;
        EXPECT_EQ(t.trailGo->name, "ShotTrail");
    }
}

TEST_F(EffectComponentsTest, Trail_FollowsTheObjectAndRoundsItsCorners) {
    // Three samples with corners: the fourth sample is not there yet, which must not read past the end.
    for (float duration : {0.07f, 0.1f}) {
        Trail& t = AddTrail({{-0.5f, 0, 0}, {0.5f, 0, 0}}, duration, 1, false);
        tw.Step();
        for (int i = 1; i <= 20; ++i) {
            // The object moves 0.1 along z before each step and ends at z = 2, so a vertex beyond
            // 2 would lie ahead of it.
            t.transform().SetPosition({0.f, 0.f, 0.1f * static_cast<float>(i)});
            tw.Step();
        }
        const Vector3 now = t.transform().position();
        EXPECT_EQ(t.mesh->vertices[0], now + Vector3(-0.5f, 0, 0)) << "the newest row is where the object is";
        for (const Vector3& v : t.mesh->vertices) {
            EXPECT_TRUE(std::isfinite(v.z));
            EXPECT_LE(v.z, now.z + 1e-4f) << "nothing ahead of the object";
        }
        // A row holds two vertices and one corner row lies between two samples, so index 2 * 2 = 4
        // starts row 2, which is the second sampled row.
        EXPECT_LT(t.vertices[2 * 2].z, now.z) << "the next sampled row is older";
    }
    // The curve runs from the second control point to the third: 0 gives x = 1, 1 gives x = 2, and
    // with evenly spaced points 0.5 lands halfway at 1.5.
    EXPECT_EQ(Trail::CatmullRomSpline({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.f), Vector3(1, 0, 0));
    EXPECT_EQ(Trail::CatmullRomSpline({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 1.f), Vector3(2, 0, 0));
    EXPECT_EQ(Trail::CatmullRomSpline({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f), Vector3(1.5f, 0, 0));
}

TEST_F(EffectComponentsTest, Trail_DisablingHidesTheRibbonAndDestroyingRemovesIt) {
    Trail& t = AddTrail({{-0.5f, 0, 0}, {0.5f, 0, 0}}, 0.1f, 1, false);
    tw.Step();
    // This pointer is used only while the trail's owner still exists. After the owner is destroyed
    // the ribbon is looked up by name, because the object behind the pointer is expected to be
    // gone.
    eng::SceneObject* ribbon = t.trailGo.Get();
    t.SetEnabled(false);
    EXPECT_FALSE(ribbon->activeSelf());
    EXPECT_FALSE(t.IsRunning());
    tw.world().Destroy(&t.gameObject());
    tw.Step();
    EXPECT_EQ(tw.world().FindIncludingInactive("ShotTrail"), nullptr);
}

// Builds a slingshot at z = 3 whose draw goes from the root's position to 0.5 behind it, so world
// z runs from 3 to 2.5. One step runs after the fields are set, before a test sends its first
// press.
class SlingShotTest : public EffectComponentsTest {
public:
    SlingShotTest() {
        eng::Screen::SetResolution(1080, 1920);
        eng::SceneObject* camObject = tw.world().CreateObject("Camera");
        camObject->tag = "MainCamera";
        camera = camObject->AddComponent<eng::Camera>();
        tw.world().CreateObject("EventSystem")->AddComponent<eng::EventSystem>();

        eng::SceneObject* root = tw.world().CreateObject("Slingshot");
        root->transform().SetPosition({0.f, 0.f, 3.f});
        auto* box = root->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.6f, 1.2f, 0.4f};
        from = tw.world().CreateObject("DrawFrom", &root->transform());
        to = tw.world().CreateObject("DrawTo", &root->transform());
        to->transform().SetLocalPosition({0.f, 0.f, -0.5f});
        sling = root->AddComponent<SlingShot>();
        sling->Projectile = "Effects/SlingShotProjectile";
        sling->DrawFrom = &from->transform();
        sling->DrawTo = &to->transform();
        sling->NotZ = true;
        tw.Step();
    }
    // Looks the projectile up by its bare name, while DrawnShot asks for its path under the
    // slingshot and so finds it only as the slingshot's child.
    eng::SceneObject* Shot() { return tw.world().FindIncludingInactive("SlingShotProjectile"); }
    eng::SceneObject* DrawnShot() {
        return tw.world().FindIncludingInactive("Slingshot/SlingShotProjectile");
    }

    eng::Camera* camera = nullptr;
    eng::SceneObject *from = nullptr, *to = nullptr;
    SlingShot* sling = nullptr;
};

TEST_F(SlingShotTest, APressOnItDrawsBackAndAnEarlyReleaseShootsFromWhereItGot) {
    Frame(true);
    ASSERT_TRUE(DrawnShot()) << "drawn as a child of the slingshot";
    EXPECT_TRUE(sling->draw);
    // Together with the first press these make 30 held frames, the half second that the position
    // check below is built on.
    for (int i = 0; i < 29; ++i)
        Frame(true);
    // Half a second of a one-second draw: five of ten steps back.
    eng::SceneObject* shot = DrawnShot();
    ASSERT_TRUE(shot);
    // The draw covers 0.5 in ten steps of 0.05, so five steps give z = 3 - 0.25 = 2.75. The
    // tolerance of 0.051 allows one step more or less.
    EXPECT_NEAR(shot->transform().position().z, 3.f - 0.25f, 0.051f);
    Frame(false);
    ASSERT_TRUE(Shot()) << "let go, it is no longer the slingshot's";
    EXPECT_FALSE(sling->draw);
    auto* body = Shot()->GetComponent<eng::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->isKinematic);
    float released = Shot()->transform().position().z;
    tw.Step(3);
    EXPECT_GT(body->velocity().z, 5.f) << "flies along the slingshot's forward";
    EXPECT_GT(Shot()->transform().position().z, released);
}

TEST_F(SlingShotTest, PressesThatDidNotBeginOnItOrBeganOverTheUiDoNothing) {
    camera->transform().SetEulerAngles({0.f, 90.f, 0.f});
    Frame(true);
    Frame(false);
    EXPECT_EQ(DrawnShot(), nullptr) << "looking away";
    EXPECT_EQ(Shot(), nullptr);
    camera->transform().SetEulerAngles({0.f, 0.f, 0.f});

    eng::SceneObject* canvasObject = tw.world().CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<eng::Canvas>();
    canvasObject->AddComponent<eng::GraphicRaycaster>();
    canvas->UpdateRootPlacement();
    eng::SceneObject* button = tw.world().CreateObject("Button", &canvasObject->transform());
    eng::RectTransform::Ensure(*button).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 300.f},
                                            {0.5f, 0.5f});
    button->AddComponent<eng::Image>();
    // The middle of the 1080 by 1920 screen, which the centred 300 by 300 button covers.
    const eng::Vector2 centre{540.f, 960.f};
    Frame(true, centre);
    Frame(false, centre);
    EXPECT_EQ(DrawnShot(), nullptr) << "over a button";
    EXPECT_EQ(Shot(), nullptr);

    // Without the button the same press lands on the slingshot.
    button->SetActive(false);
    // Only the press is sent, without a release, so the projectile is still the slingshot's child
    // when it is looked up.
    Frame(true, centre);
    EXPECT_TRUE(DrawnShot());
}

TEST_F(SlingShotTest, AReleaseWithNothingDrawnDoesNothing) {
    // The release is called directly with no press before it, and the frame after it sends the
    // button as up through the input. Neither way may produce a projectile.
    sling->ReleaseAndShoot(50.f);
    Frame(false);
    EXPECT_FALSE(sling->draw);
    EXPECT_EQ(Shot(), nullptr);
}

}  // namespace
}  // namespace game::test
