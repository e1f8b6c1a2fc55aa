/*
 * Checks the desktop renderer by building small scenes, drawing a frame and reading pixels at
 * worked-out places. The fixture's helpers add cameras that clear to a known colour and cubes with
 * a material of their own. Pixel offsets follow from the 60 degree view over 120 rows: a length at
 * some distance covers about 104 * length / distance pixels. Sample points are chosen well inside
 * a shape or in the gap beside it. The last two tests cover the PNG screenshot and the debug
 * overlay, which the cameras do not depend on.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/ScenarioScript.h"
#include "engine/backend/desktop/DebugOverlay.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace eng::test {
namespace {

// A dark blue that none of the cubes use, so a pixel showing it proves that the camera cleared
// there and nothing was drawn over it.
const Color kBackground{0.f, 0.f, 0.3f, 1.f};

class DesktopRender : public DesktopFixture {
protected:
    // Without a target the camera draws to the screen, which is what Pixel reads when given no
    // texture.
    Camera& AddCamera(Vector3 position, std::shared_ptr<RenderTexture> target = nullptr) {
        SceneObject* o = world().CreateObject("Camera");
        o->transform().SetPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = kBackground;
        c->targetTexture = std::move(target);
        return *c;
    }
    SceneObject& AddCube(Vector3 position, Color color, int layer = 0) {
        SceneObject* o = world().CreateObject("Cube");
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<MeshFilter>()->SetPrimitive("Cube");
        // Each cube gets a new material, so recolouring one cannot change another.
        auto material = std::make_shared<Material>();
        material->color = color;
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return *o;
    }
};

TEST_F(DesktopRender, RedCubeBeforeTheCameraIsRedAtTheScreenCentre) {
    AddCamera({0.f, 0.f, -3.f});
    AddCube({0.f, 0.f, 0.f}, Color::Red());
    Draw();
    Color centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(centre, Color::Red())) << centre;
    // The cube reaches about 21 pixels from the centre, so this corner must show the clear colour.
    EXPECT_TRUE(Near(Pixel(2, 2), kBackground)) << Pixel(2, 2);
}

TEST_F(DesktopRender, CameraDrawsOnlyLayersInItsMaskAndWithinTheirCullDistance) {
    // A mask of -1 has all bits set, while ~(1 << 3) clears just the cube's layer. A cull distance
    // of 0 means no limit. The camera is 5 away from the cube, so 10 keeps it and 1 drops it.
    struct Case {
        const char* name;
        int mask;
        float cullDistance;  // for layer 3, where the cube sits
        bool drawn;
    } cases[] = {
        {"every layer", -1, 0.f, true},
        {"mask without the cube's layer", ~(1 << 3), 0.f, false},
        {"cull distance beyond the cube", -1, 10.f, true},
        {"cull distance short of the cube", -1, 1.f, false},
    };
    Camera& camera = AddCamera({0.f, 0.f, -5.f});
    AddCube({0.f, 0.f, 0.f}, Color::Red(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One camera serves all the cases, so both settings are written afresh before each draw.
        camera.cullingMask = c.mask;
        camera.layerCullDistances.fill(0.f);
        camera.layerCullDistances[3] = c.cullDistance;
        Draw();
        EXPECT_EQ(Near(Pixel(kWidth / 2, kHeight / 2), Color::Red()), c.drawn);
    }
}

TEST_F(DesktopRender, OutlinedCubeHasOutlineColouredPixelsAroundIt) {
    AddCamera({0.f, 0.f, -3.f});
    SceneObject& cube = AddCube({0.f, 0.f, 0.f}, Color::Red());
    auto* outline = cube.AddComponent<Outline>();
    outline->outlineColor = Color::Green();
    outline->outlineWidth = 4.f;
    Draw();
    // The cube's front face reaches about 21 pixels from the centre at this distance; its corners are
    // pushed out diagonally along their smoothed normals, so the edges get width / sqrt(2) pixels.
    int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(Near(Pixel(cx, cy), Color::Red())) << Pixel(cx, cy);
    // A width of 4 gives 4 / 1.41 = 2.8 pixels along the edges, so the outline covers about 21 to
    // 23.6 pixels from the centre. The sample at 22 falls within that narrow band.
    for (auto [dx, dy] : {std::pair{0, 22}, std::pair{0, -22}, std::pair{22, 0}, std::pair{-22, 0}})
        EXPECT_TRUE(Near(Pixel(cx + dx, cy + dy), Color::Green()))
            << dx << "," << dy << " " << Pixel(cx + dx, cy + dy);
    EXPECT_TRUE(Near(Pixel(cx + 40, cy), kBackground));

    outline->SetEnabled(false);
    Draw();
    // The same spot turns to background once the outline is off, which shows that the cube itself
    // does not reach it.
    EXPECT_TRUE(Near(Pixel(cx, cy + 22), kBackground));
}

// Cubes 1.5 m apart seen from 4 m: centres about 45 pixels apart, gaps of background about 19 pixels out.
constexpr int kCubeOffsetPixels = 45;
// The middle cube's front face ends at 104 * 0.5 / 3.5 = 15 pixels. The outer cubes show their
// inner sides, whose far edge is at 104 * 1 / 4.5 = 23 pixels, so 19 is halfway across the gap.
constexpr int kGapPixels = 19;

TEST_F(DesktopRender, CubesThatLookAlikeEachDrawWhereTheyStand) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, Color::Blue());
    texture->Apply();
    auto shared = std::make_shared<Material>();
    shared->color = Color::Red();
    // No colour is set here; the texture's blue is expected to come through untinted.
    auto textured = std::make_shared<Material>();
    textured->SetMainTexture(texture);
    // Each case gives the outer cubes one material and the middle cube another. Cubes with a
    // common material must still appear in their own places, and neither colour nor texture may
    // spill over to the cube between them. A null middle stands for that cube's original green
    // material.
    struct Case {
        const char* name;
        std::shared_ptr<Material> left, middle, right;
        Color leftColor, middleColor, rightColor;
    } cases[] = {
        {"one material on the outer cubes", shared, nullptr, shared, Color::Red(), Color::Green(),
         Color::Red()},
        {"textured cubes beside a plain one", textured, shared, textured, Color::Blue(), Color::Red(),
         Color::Blue()},
        {"plain cubes beside a textured one", shared, textured, shared, Color::Red(), Color::Blue(),
         Color::Red()},
    };
    AddCamera({0.f, 0.f, -4.f});
    SceneObject* cubes[3] = {&AddCube({-1.5f, 0.f, 0.f}, Color::White()),
                             &AddCube({0.f, 0.f, 0.f}, Color::Green()),
                             &AddCube({1.5f, 0.f, 0.f}, Color::White())};
    // Taken before the loop, since the cases replace the middle cube's material.
    auto ownMiddle = cubes[1]->GetComponent<MeshRenderer>()->sharedMaterial();
    int cx = kWidth / 2, cy = kHeight / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cubes[0]->GetComponent<MeshRenderer>()->SetSharedMaterial(c.left);
        cubes[1]->GetComponent<MeshRenderer>()->SetSharedMaterial(c.middle ? c.middle : ownMiddle);
        cubes[2]->GetComponent<MeshRenderer>()->SetSharedMaterial(c.right);
        Draw();
        EXPECT_TRUE(Near(Pixel(cx - kCubeOffsetPixels, cy), c.leftColor))
            << Pixel(cx - kCubeOffsetPixels, cy);
        EXPECT_TRUE(Near(Pixel(cx, cy), c.middleColor)) << Pixel(cx, cy);
        EXPECT_TRUE(Near(Pixel(cx + kCubeOffsetPixels, cy), c.rightColor))
            << Pixel(cx + kCubeOffsetPixels, cy);
        // Background in both gaps shows that no cube was stretched or drawn in a wrong place.
        EXPECT_TRUE(Near(Pixel(cx - kGapPixels, cy), kBackground)) << Pixel(cx - kGapPixels, cy);
        EXPECT_TRUE(Near(Pixel(cx + kGapPixels, cy), kBackground)) << Pixel(cx + kGapPixels, cy);
    }
}

TEST_F(DesktopRender, OutlineFollowsItsOwnCubeAmongOthers) {
    AddCamera({0.f, 0.f, -4.f});
    AddCube({-1.5f, 0.f, 0.f}, Color::Red());
    SceneObject& outlined = AddCube({1.5f, 0.f, 0.f}, Color::Red());
    auto* outline = outlined.AddComponent<Outline>();
    outline->outlineColor = Color::Green();
    outline->outlineWidth = 4.f;
    Draw();
    // Each cube's front face reaches about 15 pixels above its centre.
    int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(Near(Pixel(cx + kCubeOffsetPixels, cy), Color::Red()));
    // The face ends near 15 pixels and the outline adds about 2.8, so 17 is inside it. The same
    // height above the other cube must stay background, or the outline has been drawn for the
    // wrong object.
    EXPECT_TRUE(Near(Pixel(cx + kCubeOffsetPixels, cy + 17), Color::Green()))
        << Pixel(cx + kCubeOffsetPixels, cy + 17);
    EXPECT_TRUE(Near(Pixel(cx - kCubeOffsetPixels, cy), Color::Red()));
    EXPECT_TRUE(Near(Pixel(cx - kCubeOffsetPixels, cy + 17), kBackground))
        << Pixel(cx - kCubeOffsetPixels, cy + 17);
}

TEST_F(DesktopRender, ReadPixelsFromARenderTextureShowsWhatItsCameraSaw) {
    auto photo = std::make_shared<RenderTexture>(32, 32, 24);
    Camera& photoCamera = AddCamera({0.f, 0.f, -3.f}, photo);
    // A different clear colour from the screen camera's tells which camera filled the texture.
    photoCamera.backgroundColor = Color::Blue();
    photoCamera.depth = -1.f;
    // At a height of 50 the cube is far outside this camera's view, so red in the photo cannot
    // have come from the screen.
    AddCamera({0.f, 50.f, -3.f});  // the screen camera looks elsewhere
    AddCube({0.f, 0.f, 0.f}, Color::Red());
    Draw();
    // The middle of the 32 by 32 texture; (1, 1) below is its corner, clear of the cube.
    EXPECT_TRUE(Near(Pixel(16, 16, photo.get()), Color::Red())) << Pixel(16, 16, photo.get());
    EXPECT_TRUE(Near(Pixel(1, 1, photo.get()), Color::Blue()));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kBackground));
}

TEST_F(DesktopRender, LinesAndParticlesDrawFacingTheCamera) {
    AddCamera({0.f, 0.f, -3.f});
    SceneObject* line = world().CreateObject("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    // The line runs far past both sides of the view, so it must also be found near the left edge.
    // Its width of 0.2 covers about 7 pixels.
    lr->SetPositions({{-5.f, -0.5f, 0.f}, {5.f, -0.5f, 0.f}});
    lr->startWidth = lr->endWidth = 0.2f;
    lr->startColor = lr->endColor = Color::Green();

    SceneObject* puff = world().CreateObject("Puff");
    puff->transform().SetPosition({0.f, 0.5f, 0.f});
    auto* ps = puff->AddComponent<ParticleSystem>();
    // With emission off, the one particle comes from the Emit call. At zero speed it stays where
    // it starts, so its place on screen is known.
    ps->emissionEnabled = false;
    ps->startSpeed = 0.f;
    ps->startSize = 0.5f;
    ps->startColor = Color::Red();
    ps->Emit(1);
    Draw();

    // 0.5 m at 3 m with a 60 degree view over 120 pixels is about 17 pixels.
    int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_TRUE(Near(Pixel(cx, cy - 17), Color::Green(), 0.2f)) << Pixel(cx, cy - 17);
    EXPECT_TRUE(Near(Pixel(10, cy - 17), Color::Green(), 0.2f));
    // The particle is about 17 pixels across, centred 17 above the middle. Checking for a minimum
    // of red leaves room for blending with the background.
    EXPECT_GT(Pixel(cx, cy + 17).r, 0.6f) << Pixel(cx, cy + 17);
    // The middle lies between the line and the particle, so it must be empty.
    EXPECT_TRUE(Near(Pixel(cx, cy), kBackground));
}

TEST_F(DesktopRender, ScreenshotWritesTheLastFrameAsPng) {
    AddCamera({0.f, 0.f, -3.f});
    AddCube({0.f, 0.f, 0.f}, Color::Red());
    Draw();
    // Scripts reach the screenshot by this command name; the call below goes to the back end
    // directly.
    EXPECT_TRUE(ScenarioScript::HasCommand("screenshot"));
    auto path = tw.dataDir() / "shot.png";
    ASSERT_TRUE(backend->Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. The empty braces
    // make the end-of-stream iterator.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(png::Decode(bytes, w, h, rgba));
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    // PNG rows run top first; the centre is the same either way, a bottom corner is not.
    const uint8_t* centre = &rgba[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    // Channels are bytes in red, green, blue, alpha order. The colour limits are loose, but the
    // alpha must be fully opaque.
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 40);
    EXPECT_EQ(centre[3], 255);
}

TEST_F(DesktopRender, DebugOverlayRunsGamePanelsOnlyWhileShown) {
    int drawn = 0;
    // The panel captures a local counter by reference, so it has to be removed before the test
    // returns.
    int id = DebugOverlay::AddPanel("Test", [&] { ++drawn; });
    Draw();
    EXPECT_EQ(drawn, 0);
    DebugOverlay::SetVisible(true);
    Draw(2);
    EXPECT_EQ(drawn, 2);
    DebugOverlay::RemovePanel(id);
    // The overlay is still visible here, so the count staying at 2 is due to the removal and not
    // to hiding.
    Draw();
    EXPECT_EQ(drawn, 2);
    // Visibility is set through a static call and would otherwise stay on for later tests.
    DebugOverlay::SetVisible(false);
}

}  // namespace
}  // namespace eng::test
