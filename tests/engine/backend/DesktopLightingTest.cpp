/*
 * Checks lighting by drawing a small scene and reading back pixels of the floor. The fixture sets
 * up a camera looking down, a grey floor and a box, and leaves the lights to each test. A test
 * draws first, then turns world points on the floor into screen pixels through the same camera.
 * Comparing two places within one frame avoids depending on exact light levels.
 */
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace eng::test {
namespace {

// Sums the channels into one number for comparing light levels; the floor's own grey gives 1.8.
float Brightness(Color c) {
    return c.r + c.g + c.b;
}

/// A grey floor seen from above with a box standing on it, lit by whatever each test adds.
class DesktopLighting : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (IsSkipped()) return;
        SceneObject* cam = world().CreateObject("Camera");
        // The slight offset in Z keeps the view direction from being exactly parallel to the
        // world's up axis, which would leave the camera's roll undefined.
        cam->transform().SetPosition({0.f, 9.f, -0.01f});
        cam->transform().LookAt({0.f, 0.f, 0.f});
        camera = cam->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
        // Centred at -0.1 with a height of 0.2, the floor has its top at y = 0, the height FloorAt
        // projects. The box, centred at 0.5, stands on that plane.
        AddBox("Floor", {0.f, -0.1f, 0.f}, {12.f, 0.2f, 12.f});
        box = AddBox("Box", {-2.f, 0.5f, -1.f}, {1.f, 1.f, 1.f});
    }
    void TearDown() override {
        // The quality level is shared by the whole process, so a test that lowers it must not
        // affect the next one.
        QualitySettings::Reset();
        DesktopFixture::TearDown();
    }
    SceneObject* AddBox(const char* name, Vector3 position, Vector3 scale) {
        SceneObject* o = world().CreateObject(name);
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        o->AddComponent<MeshFilter>()->SetPrimitive("Cube");
        auto material = std::make_shared<Material>();
        material->color = {0.6f, 0.6f, 0.6f, 1.f};
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return o;
    }
    Light& AddLight(LightType type, Vector3 position, Vector3 eulerDegrees) {
        SceneObject* o = world().CreateObject("Light");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(eulerDegrees);
        auto* l = o->AddComponent<Light>();
        l->type = type;
        return *l;
    }
    /// The floor's pixel at a world point on its top.
    Color FloorAt(float x, float z) {
        Vector3 p = camera->WorldToScreenPoint({x, 0.f, z});
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Camera* camera = nullptr;
    SceneObject* box = nullptr;
};

TEST_F(DesktopLighting, SunCastsTheBoxShadowUnlessTheQualityLevelTurnsShadowsOff) {
    // Sloping down towards +Z: the box's shadow falls on its +Z side.
    Light& sun = AddLight(LightType::Directional, {0.f, 5.f, 0.f}, {55.f, 0.f, 0.f});
    sun.shadows = LightShadows::Hard;
    // The box ends at z = -0.5 and is 1 high. At 55 degrees its shadow reaches 1 / tan(55) = 0.7
    // further, to about z = 0.2, so z = -0.15 is near the middle of it. The open point has the
    // same z but lies 4 units to the side.
    const float shadowZ = -1.f + 0.85f, openX = 2.f;
    struct Case {
        const char* name;
        int level;
        bool shadowed;
    } cases[] = {{"default level", 2, true}, {"lowest level, as after a low-memory warning", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is set before the draw. At level 0 the two points must match, although the
        // light still asks for hard shadows.
        ASSERT_TRUE(QualitySettings::SetQualityLevel(c.level));
        Draw();
        Color shade = FloorAt(-2.f, shadowZ), open = FloorAt(openX, shadowZ);
        if (c.shadowed)
            EXPECT_LT(Brightness(shade), Brightness(open) * 0.8f) << shade << " beside " << open;
        else
            EXPECT_TRUE(Near(shade, open, 0.02f)) << shade << " beside " << open;
    }
}

TEST_F(DesktopLighting, PointLightShadesEachPixelBrighterNearerTheLamp) {
    // With the box hidden, the floor is the one surface left to light.
    box->SetActive(false);
    Light& lamp = AddLight(LightType::Point, {2.f, 1.5f, 0.f}, {0.f, 0.f, 0.f});
    lamp.range = 5.f;
    Draw();
    // One face of one box: a per-vertex light would spread its corners' light evenly over it.
    Color under = FloorAt(2.f, 0.f), nearby = FloorAt(0.5f, 0.f), beyond = FloorAt(-4.f, 0.f);
    // The lamp hangs 1.5 above the first point. The second is about 2.1 away, and the third about
    // 6.2, which is beyond the range of 5.
    EXPECT_GT(Brightness(under), Brightness(nearby) + 0.1f) << under << " vs " << nearby;
    EXPECT_GT(Brightness(nearby), Brightness(beyond)) << nearby << " vs " << beyond;
    EXPECT_GT(Brightness(beyond), 0.1f) << "the sky's ambient keeps unlit floor from going black";
}

TEST_F(DesktopLighting, WithoutAnyLightSurfacesShowTheirAuthoredColour) {
    Draw();
    // With no light in the scene the material's 0.6 grey must arrive unscaled. The point (3, 3) is
    // well clear of the box.
    EXPECT_TRUE(Near(FloorAt(3.f, 3.f), Color{0.6f, 0.6f, 0.6f, 1.f}, 0.02f)) << FloorAt(3.f, 3.f);
}

}  // namespace
}  // namespace eng::test
