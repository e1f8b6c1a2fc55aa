/*
 * Draws the outline in a desktop window and judges each mode by the colours of single pixels. The
 * scene is one outlined cube partly covered by a nearer wall, so a row through the centre crosses
 * the outline and the cube's face both in view and behind the wall. For each mode the test sets
 * the mode, draws and compares four probes on that row. The scene is built afresh in SetUp for
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/OutlineSpecific.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace game::test {
namespace {

using eng::Color;
using Mode = OutlineSpecific::Mode;

const Color kBackground{0.f, 0.f, 0.3f, 1.f};
const Color kWall = Color::Blue();

// A red cube 3 m before the camera, outlined green; a blue wall 1 m nearer covers the view from
// 13 pixels right of the centre. The cube's front face reaches about 21 pixels out.
class OutlineSpecificWindow : public eng::test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it must be checked here
        // before the world is touched.
        if (IsSkipped()) return;
        eng::RegisterRenderTypes();
        RegisterFrameworkTypes();
        auto* cam = world().CreateObject("Camera")->AddComponent<eng::Camera>();
        cam->transform().SetPosition({0.f, 0.f, -3.f});
        cam->clearFlags = eng::CameraClearFlags::SolidColor;
        cam->backgroundColor = kBackground;
        // The wall's left edge is at x = 1.25 - 1 = 0.25, seen from 2 m: a slope of 0.125. The
        // cube's front edge is at 0.5, seen from 2.5 m: a slope of 0.2. That ratio gives the 13
        // and 21 pixels; moving either box or the camera means choosing new probes.
        AddBox("Wall", {1.25f, 0.f, -1.f}, {2.f, 3.f, 0.1f}, kWall);
        eng::SceneObject& cube = AddBox("Cube", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, Color::Red());
        // Switched off while the lists are filled, so the outline wakes with its renderer and
        // filter known.
        cube.SetActive(false);
        outline = cube.AddComponent<OutlineSpecific>();
        outline->renderers.emplace_back(cube.GetComponent<eng::Renderer>());
        outline->meshFilters.emplace_back(cube.GetComponent<eng::MeshFilter>());
        outline->SetOutlineColor(Color::Green());
        outline->SetOutlineWidth(4.f);
        cube.SetActive(true);
    }
    eng::SceneObject& AddBox(const char* name, eng::Vector3 at, eng::Vector3 size, Color color) {
        eng::SceneObject* o = world().CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(size);
        o->AddComponent<eng::MeshFilter>()->SetPrimitive("Cube");
        auto m = std::make_shared<eng::Material>();
        m->color = color;
        o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(m);
        return *o;
    }

    OutlineSpecific* outline = nullptr;
};

TEST_F(OutlineSpecificWindow, EachModeColoursItsOwnPartsOfTheOutlineAndSilhouette) {
    const Color G = Color::Green(), R = Color::Red();
    const int cx = kWidth / 2, cy = kHeight / 2;
    // Ring means just outside the cube and inside means on its face; hidden means behind the wall.
    // Where a mode draws nothing, the hidden columns expect the wall, and the visible ring expects
    // the background.
    struct Case {
        Mode mode;
        Color visibleRing, hiddenRing, visibleInside, hiddenInside;
    } cases[] = {
        {Mode::OutlineAll, G, G, R, kWall},
        {Mode::OutlineVisible, G, kWall, R, kWall},
        {Mode::OutlineHidden, kBackground, G, R, kWall},
        {Mode::OutlineAndSilhouette, G, G, R, G},
        {Mode::SilhouetteOnly, kBackground, kWall, R, G},
    };
    for (const Case& c : cases) {
        outline->SetOutlineMode(c.mode);
        // A new mode reaches the materials in a frame's update, so frames have to run before
        // pixels are read.
        Draw(2);
        struct Probe {
            const char* what;
            int x;
            // The rings are probed 22 pixels out, one past the cube's 21 and within the outline's
            // width. On the right, 17 lies between the wall's edge at 13 and the cube's at 21, so
            // it shows the covered part of the face.
            Color expected;
        } probes[] = {{"visible ring", cx - 22, c.visibleRing},
                      {"hidden ring", cx + 22, c.hiddenRing},
                      {"visible inside", cx - 10, c.visibleInside},
                      {"hidden inside", cx + 17, c.hiddenInside}};
        for (const Probe& p : probes)
            EXPECT_TRUE(Near(Pixel(p.x, cy), p.expected))
                << ToString(c.mode) << ", " << p.what << ": " << Pixel(p.x, cy);
    }

    outline->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(Pixel(cx - 22, cy), kBackground)) << "off takes the outline away";
}

}  // namespace
}  // namespace game::test
