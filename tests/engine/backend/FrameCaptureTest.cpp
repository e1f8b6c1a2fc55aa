/*
 * Checks what one captured frame records about a scene with two cameras, a directional light and
 * two objects, only one of them textured. The test draws a frame, registers a local capture, draws
 * again and then inspects the views, lights, draws and textures that were filled in. Once that
 * frame is done the capture must no longer be pending, so later frames can't write to it.
 */
#include "engine/backend/desktop/FrameCapture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace eng::test {
namespace {

using desktop::FrameCapture;

// The replay baseline draws only what the capture holds: each camera's view with its draws, the lights
// and the pixels of the textures the draws sample.
TEST_F(DesktopFixture, ACapturedFrameHoldsEachCamerasViewItsDrawsAndTheirTextures) {
    for (float x : {-20.f, 20.f}) {
        SceneObject* cam = world().CreateObject("Camera");
        cam->transform().SetPosition({x, 2.f, -6.f});
        cam->transform().LookAt({x, 0.f, 0.f});
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
        // The viewport is given in fractions of the window: the camera at x -20 takes the left
        // half and the one at 20 the right, which starts at pixel 80.
        cam->GetComponent<Camera>()->rect = {x < 0.f ? 0.f : 0.5f, 0.f, 0.5f, 1.f};
    }
    SceneObject* sun = world().CreateObject("Sun");
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    sun->AddComponent<Light>()->type = LightType::Directional;
    auto texture = std::make_shared<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, Color(1.f, 0.f, 0.f, 1.f));
    texture->Apply();
    auto textured = std::make_shared<Material>();
    textured->SetMainTexture(texture);
    SceneObject* box = world().CreateObject("Box");
    box->transform().SetPosition({-20.f, 0.f, 0.f});
    box->AddComponent<MeshFilter>()->SetPrimitive("Cube");
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(textured);
    SceneObject* ball = world().CreateObject("Ball");
    ball->transform().SetPosition({20.f, 0.f, 0.f});
    ball->AddComponent<MeshFilter>()->SetPrimitive("Sphere");
    ball->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    Draw();

    FrameCapture capture;
    FrameCapture::Request(&capture);
    Draw();
    ASSERT_TRUE(capture.done);
    EXPECT_EQ(FrameCapture::pending(), nullptr);
    ASSERT_EQ(capture.views.size(), 2u);
    EXPECT_EQ(capture.views[0].width, kWidth / 2);
    EXPECT_EQ(capture.views[1].x, kWidth / 2);
    EXPECT_NEAR(capture.views[1].eye.x, 20.f, 1e-4f);
    EXPECT_TRUE(capture.lights.sun().present);

    // Both cameras' passes list both objects; only the box samples a texture, read back as it was made.
    int perView[2] = {0, 0};
    for (const FrameCapture::Draw& d : capture.draws) {
        ASSERT_LT(d.view, 2u);
        // A single model matrix per draw lets the loop tell the objects apart by position.
        ASSERT_EQ(d.models.size(), 1u);
        ++perView[d.view];
        // Column 3 of the matrix holds the translation. The box at x -20 must have a texture
        // index, and the ball at 20 a negative one, meaning no texture.
        EXPECT_EQ(d.texture >= 0, d.models[0][3].x < 0.f);
    }
    EXPECT_EQ(perView[0], 2);
    EXPECT_EQ(perView[1], 2);
    // The box is drawn in both views, yet its texture is stored once.
    ASSERT_EQ(capture.textures.size(), 1u);
    const FrameCapture::TextureData& t = capture.textures[0];
    EXPECT_EQ(t.width, 2);
    // 2 x 2 pixels of four bytes make 16; the first two bytes are the red and green of the first
    // pixel.
    ASSERT_EQ(t.rgba.size(), 16u);
    EXPECT_EQ(t.rgba[0], 255);
    EXPECT_EQ(t.rgba[1], 0);
}

}  // namespace
}  // namespace eng::test
