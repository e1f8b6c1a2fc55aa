/*
 * Draws a red cube with a camera set to half resolution, then reads screen pixels to see that the
 * small texture was stretched over the full window. The camera's colour is changed between culling
 * and the end of its image, so the background pixels also tell whether the scene was drawn more
 * than once. Raising the scale to 1 must then drop the texture and leave the cube in place.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCallbacks.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GLES3MobileResolutionScaler.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace game::test {
namespace {

using eng::Color;

const Color kBackground{0.f, 0.f, 0.3f, 1.f};

class ResolutionScalerWindow : public eng::test::DesktopFixture {};

// Paints the camera's background green once its image is done, so a second draw of it would show.
struct RecolourAfterDrawing : eng::CameraCallbacks {
    // Restores the blue before each culling, because the green set after the previous image would
    // otherwise colour the next frame too.
    void OnPreCull(eng::Camera& camera) override { camera.backgroundColor = kBackground; }
    bool OnRenderImage(eng::Camera& camera) override {
        camera.backgroundColor = Color::Green();
        return false;
    }
};

TEST_F(ResolutionScalerWindow, AHalfScaleImageIsStretchedOverTheWholeScreen) {
    eng::RegisterRenderTypes();
    RegisterFrameworkTypes();
    eng::SceneObject* camObject = world().CreateObject("Camera");
    camObject->transform().SetPosition({0.f, 0.f, -3.f});
    auto* cam = camObject->AddComponent<eng::Camera>();
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    cam->backgroundColor = kBackground;
    auto* scaler = camObject->AddComponent<GLES3MobileResolutionScaler>();
    camObject->AddComponent<RecolourAfterDrawing>();
    scaler->resolutionScale = 0.5f;
    eng::SceneObject* cube = world().CreateObject("Cube");
    cube->AddComponent<eng::MeshFilter>()->SetPrimitive("Cube");
    auto red = std::make_shared<eng::Material>();
    red->color = Color::Red();
    cube->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(red);

    Draw(2);
    ASSERT_TRUE(scaler->scaledRT);
    EXPECT_EQ(scaler->scaledRT->width, kWidth / 2);
    EXPECT_EQ(scaler->scaledRT->height, kHeight / 2);
    // Drawn into the small texture, the picture still fills the screen where it was.
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color::Red())) << Pixel(kWidth / 2, kHeight / 2);
    // A corner pixel lies far from the cube, so it holds background: blue from the first draw,
    // green if the camera drew again.
    EXPECT_TRUE(Near(Pixel(kWidth - 3, kHeight - 3), kBackground))
        << Pixel(kWidth - 3, kHeight - 3) << ": the camera must draw once, into the texture";
    // The cube must end within 30 pixels of the centre, so red here would mean the picture was
    // enlarged too much.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 30, kHeight / 2), kBackground));
    EXPECT_EQ(cam->targetTexture, nullptr) << "the game sees the screen between frames";

    scaler->resolutionScale = 1.f;
    Draw(2);
    EXPECT_EQ(scaler->scaledRT, nullptr);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), Color::Red()));
}

}  // namespace
}  // namespace game::test
