/*
 * Checks that the renderer keeps its own lists of what to draw: a steady frame must not search the
 * world, and an object must leave and rejoin the picture as it is switched on and off. The fixture
 * adds only a camera, and tests add red cubes at the origin, where they cover the middle pixel.
 * That pixel then tells whether a cube was drawn or the background shows through.
 */
#include <functional>

#include "engine/core/ObjectFinder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace eng::test {
namespace {

// Serves both as the camera's clear colour and as the expected pixel when no cube is drawn. It has
// no red, so it can't pass for a cube.
const Color kBackground{0.f, 0.f, 0.3f, 1.f};

class RenderLists : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // The base SetUp's skip doesn't end this function, and a skipped test needs no scene.
        if (IsSkipped()) return;
        SceneObject* cam = world().CreateObject("Camera");
        cam->transform().SetPosition({0.f, 0.f, -3.f});
        auto* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = kBackground;
    }
    SceneObject& AddCube(Transform* parent = nullptr) {
        SceneObject* o = world().CreateObject("Cube", parent);
        o->AddComponent<MeshFilter>()->SetPrimitive("Cube");
        auto material = std::make_shared<Material>();
        material->color = Color::Red();
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return *o;
    }
    // Red ahead of the other channels: the sun's shading changes the shade, not the hue.
    bool CubeShows() {
        const Color p = Pixel(kWidth / 2, kHeight / 2);
        return p.r > 0.2f && p.r > p.g + 0.15f && p.r > p.b + 0.15f;
    }
};

TEST_F(RenderLists, SteadyFrameOfEveryDrawnKindSearchesTheWorldNoTimes) {
    SceneObject& cube = AddCube();
    cube.AddComponent<Outline>()->outlineColor = Color::Green();
    world().CreateObject("Sun")->AddComponent<Light>()->type = LightType::Directional;
    auto* line = world().CreateObject("Line")->AddComponent<LineRenderer>();
    // The line passes at y -1, below the middle pixel, so it can't hide the cube from the last
    // check.
    line->SetPositions({{-5.f, -1.f, 0.f}, {5.f, -1.f, 0.f}});
    auto* puff = world().CreateObject("Puff")->AddComponent<ParticleSystem>();
    // With emission off, the three particles emitted by hand are the only ones, and no new ones
    // appear while scans are counted.
    puff->emissionEnabled = false;
    puff->Emit(3);
    // The first frames may still search while the new objects are taken in; counting starts after
    // them.
    Draw(2);
    uint64_t before = ObjectFinder::typeScans();
    Draw(3);
    // The total is global and keeps running, so the test compares it across three frames instead
    // of expecting zero.
    EXPECT_EQ(ObjectFinder::typeScans() - before, 0u);
    EXPECT_TRUE(CubeShows());
}

// The renderer learns of a cube only through its enabling and disabling, so every way in and out counts.
TEST_F(RenderLists, CubeLeavesTheFrameAndComesBackHoweverItIsSwitched) {
    struct Case {
        const char* what;
        // Both objects are passed to each pair of actions, since one case switches the cube
        // through its parent.
        std::function<void(SceneObject&cube, SceneObject&parent)> hide, show;
    };
    const Case cases[] = {
        {"renderer disabled",
         [](SceneObject& c, SceneObject&) { c.GetComponent<MeshRenderer>()->SetEnabled(false); },
         [](SceneObject& c, SceneObject&) { c.GetComponent<MeshRenderer>()->SetEnabled(true); }},
        {"object deactivated", [](SceneObject& c, SceneObject&) { c.SetActive(false); },
         [](SceneObject& c, SceneObject&) { c.SetActive(true); }},
        {"parent deactivated", [](SceneObject&, SceneObject& p) { p.SetActive(false); },
         [](SceneObject&, SceneObject& p) { p.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* parent = world().CreateObject("Parent");
        SceneObject& cube = AddCube(&parent->transform());
        Draw();
        // Without this check, a cube that was never drawn would pass as hidden.
        ASSERT_TRUE(CubeShows());
        c.hide(cube, *parent);
        Draw();
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kBackground)) << "hidden";
        c.show(cube, *parent);
        Draw();
        EXPECT_TRUE(CubeShows()) << "back";
        // Destroying the parent takes the cube with it. The check after it also makes sure that
        // the next case starts from an empty middle pixel.
        world().Destroy(parent);
        Draw();
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kBackground)) << "destroyed";
    }
}

TEST_F(RenderLists, CubeBuiltInactiveShowsOnceActivated) {
    SceneObject* parent = world().CreateObject("Parent");
    // The parent is inactive before the cube is added, so activation is the renderer's first way
    // into the lists, not a return to them as in the cases above.
    parent->SetActive(false);
    AddCube(&parent->transform());
    Draw();
    EXPECT_FALSE(CubeShows());
    parent->SetActive(true);
    Draw();
    EXPECT_TRUE(CubeShows());
}

}  // namespace
}  // namespace eng::test
