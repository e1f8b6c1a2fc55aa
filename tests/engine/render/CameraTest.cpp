/*
 * Checks the camera's conversions between world, viewport and screen space, its pixel size, the
 * choice of main camera and its culling decisions. Viewport x and y run from 0 to 1 across the
 * camera's rect, screen x and y are pixels, and z in both is the distance ahead of the camera.
 * Expected pixel values rest on the 1080 by 1920 screen that the RenderTest fixture resets to.
 */
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng::test {
namespace {

class CameraTest : public RenderTest {
protected:
    // The default tag makes the camera eligible for Camera::main(); pass another tag for one that
    // must be passed over.
    Camera* MakeCamera(const std::string& name, const char* tag = "MainCamera") {
        SceneObject* o = Make(name);
        o->tag = tag;
        return o->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, Camera_ConversionsRoundTripForPosesViewportsAndTargets) {
    // One camera pose and output. The cases cover a plain view, a rotated one, a rect filling only
    // part of the screen, and a render texture with a 2:1 shape.
    struct Case {
        Vector3 position, euler;
        float fov;
        Rect rect;
        int targetW, targetH;  // 0: the screen
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, {0, 0, 1, 1}, 0, 0},
        {{3, 1.7f, -4}, {20, 135, 0}, 45, {0, 0, 1, 1}, 0, 0},
        {{-2, 5, 8}, {-35, -60, 10}, 90, {0.25f, 0.5f, 0.5f, 0.5f}, 0, 0},
        {{1, 2, 3}, {10, 20, 30}, 30, {0, 0, 1, 1}, 512, 256},
    };
    // The centre, two opposite corners and an off-centre point, at depths from 0.5 to 50.
    const Vector3 viewports[] = {{0.5f, 0.5f, 10}, {0, 0, 2}, {1, 1, 50}, {0.2f, 0.9f, 0.5f}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera("Cam");
        cam->transform().SetPosition(c.position);
        cam->transform().SetEulerAngles(c.euler);
        cam->fieldOfView = c.fov;
        cam->rect = c.rect;
        if (c.targetW) cam->targetTexture = std::make_shared<RenderTexture>(c.targetW, c.targetH, 24);
        for (Vector3 v : viewports) {
            SCOPED_TRACE(testing::Message()
                         << "fov " << c.fov << " viewport " << v.x << "," << v.y << "," << v.z);
            Vector3 world = cam->ViewportToWorldPoint(v);
            ExpectNear(cam->WorldToViewportPoint(world), v);
            Vector3 screen = cam->ViewportToScreenPoint(v);
            ExpectNear(cam->ScreenToViewportPoint(screen), v);
            // The tolerance is wider because these are pixels: values run into the hundreds and
            // thousands, so the same relative float error is far larger than in viewport units.
            ExpectNear(cam->WorldToScreenPoint(world), screen, 0.05f);
            ExpectNear(cam->ScreenToWorldPoint(screen), world);
            // A ray through the point starts on the near plane and passes through the world point.
            Ray ray = cam->ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-4f);
            // Viewport z is the distance along the camera's forward axis, so an origin on the near
            // plane reads back exactly nearClipPlane, even for a slanted ray.
            EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
            Vector3 along = world - ray.origin;
            // The sign lets the check hold for a point nearer than the near plane, which would lie
            // behind the ray's origin.
            ExpectNear(glm::normalize(along) * glm::sign(glm::dot(along, ray.direction)), ray.direction);
        }
        // Destroyed at once, so the next case starts from a camera with default settings and no
        // target texture.
        tw.world().DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, Camera_ScreenPointsArePixelsFromTheBottomLeft) {
    Camera* cam = MakeCamera("Cam");
    cam->transform().SetPosition({0, 0, -10});
    // The camera looks along +z from z = -10, so the world origin lands in the middle of the
    // screen (1080 / 2, 1920 / 2) at depth 10.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    Vector3 up = cam->WorldToScreenPoint({0, 1, 0});
    Vector3 right = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_GT(up.y, 960.f);
    EXPECT_GT(right.x, 540.f);
    Ray centre = cam->ScreenPointToRay({540, 960, 0});
    ExpectNear(centre.direction, {0, 0, 1});
    // x is 1080 / 1080 = 1, and the depth of 3 passes through unchanged.
    ExpectNear(cam->ScreenToViewportPoint({1080, 0, 3}), {1, 0, 3});
}

TEST_F(CameraTest, Camera_PixelSizeFollowsScreenTargetAndRect) {
    Camera* cam = MakeCamera("Cam");
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    cam->rect = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_EQ(cam->pixelWidth(), 540);
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128, 16);
    // The target replaces the screen but the rect still applies: 256 * 0.5 = 128 wide and 128 * 1
    // = 128 high, hence an aspect of 1.
    EXPECT_EQ(cam->pixelWidth(), 128);
    EXPECT_EQ(cam->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
}

TEST_F(CameraTest, Camera_MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera("UICamera", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The list ignores tags but leaves out both the disabled camera and the one on an inactive
    // object.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{ui});
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    // A camera waiting to be destroyed stops being main straight away, before the next step;
    // second is still inactive, so nothing takes its place.
    tw.world().Destroy(&first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    tw.Step();
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{ui});
}

TEST_F(CameraTest, Camera_CullsByMaskAndPerLayerDistance) {
    Camera* cam = MakeCamera("Cam");
    // Every layer but 5 is drawn.
    cam->cullingMask = ~(1 << 5);
    cam->layerCullDistances[8] = 20.f;
    // A point 19 ahead and 8 aside: 19 along forward, about 20.6 away.
    const Vector3 nearAside{8, 0, 19};
    struct Case {
        int layer;
        Vector3 point;
        bool spherical, drawn;
    };
    // Layer 0 has no distance of its own, so only the near and far planes limit it: 0.1 is too
    // close, 999 is drawn and 1001 is not. Layer 8 stops at 20, measured along forward or, when
    // spherical, as true distance. Layer 32 has no bit in the 32-bit mask and must be refused.
    const Case cases[] = {
        {0, {0, 0, 10}, false, true},    {5, {0, 0, 10}, false, false},  {0, {0, 0, -1}, false, false},
        {0, {0, 0, 0.1f}, false, false}, {0, {0, 0, 999}, false, true},  {0, {0, 0, 1001}, false, false},
        {8, {0, 0, 19}, false, true},    {8, {0, 0, 21}, false, false},  {8, nearAside, false, true},
        {8, nearAside, true, false},     {32, {0, 0, 10}, false, false},
    };
    for (const Case& c : cases) {
        // The camera is shared by the cases, so this is set each time to keep one from leaking
        // into the next.
        cam->layerCullSpherical = c.spherical;
        EXPECT_EQ(cam->WouldDraw(c.layer, c.point), c.drawn)
            << "layer " << c.layer << " z " << c.point.z << " spherical " << c.spherical;
    }
}

}  // namespace
}  // namespace eng::test
