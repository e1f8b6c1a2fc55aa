/*
 * Checks a component that renders a camera into a smaller texture. ApplyScale sets the scale,
 * OnPreCull gives the camera a texture of the matching size, and OnRenderImage takes it away again
 * until the next cull. Most tests call these directly and in that order; the last turns on the
 * automatic mode and lets stepped frames of a chosen length move the scale.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GLES3MobileResolutionScaler.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using Scaler = GLES3MobileResolutionScaler;

class ResolutionScalerTest : public ::testing::Test {
public:
    ResolutionScalerTest() {
        eng::RegisterRenderTypes();
        RegisterFrameworkTypes();
        camera = tw.world().CreateObject("Camera")->AddComponent<eng::Camera>();
        scaler = camera->gameObject().AddComponent<Scaler>();
    }
    // The resolution is static state that tests change, so it is put back for whatever runs next.
    ~ResolutionScalerTest() override { eng::Screen::Reset(); }

    eng::test::TestWorld tw;
    eng::Camera* camera = nullptr;
    Scaler* scaler = nullptr;
};

TEST_F(ResolutionScalerTest, TextureSizeFollowsScaleScreenAndAlignment) {
    // Halves round to even: 1081 * 0.5 = 540.5 gives 540, whereas rounding up would give 541 and
    // then 542 once aligned. In the last row 5 * 0.1 is only half a pixel, yet the texture keeps
    // one.
    struct Case {
        int screenW, screenH;
        float scale;
        int alignment;
        int w, h;
    } cases[] = {
        {1080, 2400, 0.5f, 2, 540, 1200},
        {1080, 1920, 0.75f, 2, 810, 1440},
        {1080, 1920, 0.7f, 4, 756, 1344},  // 756 x 1344 already multiples of 4
        {1081, 1921, 0.5f, 2, 540, 960},   // 540.5 and 960.5 round to their even neighbours
        {1082, 1922, 0.5f, 2, 542, 962},   // 541 x 961, aligned up
        {1082, 1922, 0.5f, 1, 541, 961},   // no alignment
        {1080, 1920, 0.1f, 16, 112, 192},  // 108 -> 112
        {5, 5, 0.1f, 1, 1, 1},             // never below one pixel
    };
    for (const Case& c : cases) {
        eng::Screen::SetResolution(c.screenW, c.screenH);
        // Alignment and scale both have to be in place before the cull, which is where the texture
        // is sized.
        scaler->sizeAlignment = c.alignment;
        scaler->ApplyScale(c.scale, true);
        scaler->OnPreCull(*camera);
        // Asserted, since the lines below read through the texture.
        ASSERT_TRUE(scaler->scaledRT) << c.screenW << "x" << c.screenH << " at " << c.scale;
        EXPECT_EQ(scaler->scaledRT->width, c.w) << c.screenW << "x" << c.screenH << " at " << c.scale;
        EXPECT_EQ(scaler->scaledRT->height, c.h) << c.screenW << "x" << c.screenH << " at " << c.scale;
        EXPECT_EQ(camera->targetTexture, scaler->scaledRT);
    }
}

TEST_F(ResolutionScalerTest, TextureIsReusedUntilSomethingChangesAndDroppedAtFullScale) {
    eng::Screen::SetResolution(1080, 2400);
    scaler->ApplyScale(0.5f, false);
    scaler->OnPreCull(*camera);
    auto first = scaler->scaledRT;
    // The label spells out size, depth bits, samples and format, so comparing it checks all four:
    // 1080 x 2400 at 0.5 is 540 x 1200.
    EXPECT_EQ(first->label, "ScaledRT_540x1200_D16_MSAA1_RGB565");
    scaler->OnPreCull(*camera);
    EXPECT_EQ(scaler->scaledRT, first) << "same size, samples, depth and format";
    // Both values are out of range: 9 samples come down to 4 and 20 depth bits to 16. The depth
    // was 16 already, so the sample count alone calls for the new texture.
    scaler->msaaSamples = 9;
    scaler->depthBits = 20;
    scaler->OnPreCull(*camera);
    EXPECT_NE(scaler->scaledRT, first);
    EXPECT_EQ(scaler->scaledRT->label, "ScaledRT_540x1200_D16_MSAA4_RGB565") << "samples kept within 4";

    // Returns true when there was a scaled texture to show, and false further down, where the
    // camera drew straight to the screen.
    EXPECT_TRUE(scaler->OnRenderImage(*camera));
    EXPECT_EQ(camera->targetTexture, nullptr) << "given back until the next cull";

    // Close enough to 1 to count as full scale, and the texture goes at once, without waiting for
    // a cull.
    scaler->ApplyScale(0.9995f, false);
    EXPECT_EQ(scaler->scaledRT, nullptr);
    scaler->OnPreCull(*camera);
    EXPECT_EQ(camera->targetTexture, nullptr) << "renders straight to the screen";
    EXPECT_FALSE(scaler->OnRenderImage(*camera));

    // Below the lower limit, so both the requested and the applied scale are lifted to 0.1. The
    // next call asks for 0.1005, a change of 0.0005, which is too small to apply.
    scaler->ApplyScale(0.05f, false);
    EXPECT_FLOAT_EQ(scaler->appliedScale, 0.1f);
    EXPECT_FLOAT_EQ(scaler->resolutionScale, 0.1f);
    scaler->ApplyScale(0.1005f, false);
    EXPECT_FLOAT_EQ(scaler->appliedScale, 0.1f) << "changes under 0.001 are ignored";
}

TEST_F(ResolutionScalerTest, FormatDepthAndDisableRules) {
    EXPECT_EQ(Scaler::ChooseRTFormat(true, false), eng::RenderTextureFormat::RGB565);
    EXPECT_EQ(Scaler::ChooseRTFormat(false, false), eng::RenderTextureFormat::Default);
    // With both flags set the second one wins.
    EXPECT_EQ(Scaler::ChooseRTFormat(true, true), eng::RenderTextureFormat::DefaultHDR);
    // Depth snaps downwards to 24, 16 or 0: 23 becomes 16, not 24, and 15 becomes 0.
    for (auto [bits, snapped] : {std::pair{32, 24}, {24, 24}, {23, 16}, {16, 16}, {15, 0}})
        EXPECT_EQ(Scaler::SnapDepthBits(bits), snapped) << bits;
    EXPECT_EQ(Scaler::AlignUp(7, 2), 8);
    EXPECT_EQ(Scaler::AlignUp(8, 2), 8);

    scaler->ApplyScale(0.5f, false);
    scaler->OnPreCull(*camera);
    // Disabling must undo everything at once: texture, camera target and scale, with no further
    // cull.
    scaler->SetEnabled(false);
    EXPECT_EQ(scaler->scaledRT, nullptr);
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_FLOAT_EQ(scaler->appliedScale, 1.f);
}

TEST_F(ResolutionScalerTest, AutomaticScaleAtThirtyFpsFallsAtMostTheAdjustSpeedPerSecond) {
    scaler->autoScale = true;
    scaler->targetFPS = 60;
    scaler->minScale = 0.5f;
    // Frames at half the target rate keep pushing the scale down. At 0.12 per second the way from
    // 1 to 0.5 takes at least about 4.2 s, which eight seconds cover.
    tw.frameSeconds = 1.f / 30.f;
    float before = scaler->appliedScale;
    for (int second = 1; second <= 8; ++second) {
        tw.StepSeconds(1.f);
        float now = scaler->appliedScale;
        // The applied scale moves in small steps, so one step may fall just across a second's
        // boundary; 0.006 allows for it.
        EXPECT_LE(before - now, 0.12f + 0.006f) << "second " << second;
        EXPECT_GE(now, 0.5f);
        before = now;
    }
    EXPECT_LT(scaler->appliedScale, 0.7f) << "the scale does come down";
    tw.StepSeconds(5.f);
    // The applied value may stop slightly above the minimum, because a last difference smaller
    // than the step is not applied. The target itself must reach 0.5.
    EXPECT_NEAR(scaler->appliedScale, 0.5f, 0.005f) << "held at the minimum, within the applying step";
    EXPECT_GE(scaler->appliedScale, 0.5f);
    EXPECT_FLOAT_EQ(scaler->targetScale, 0.5f);

    // Faster than the target, the scale climbs again.
    tw.frameSeconds = 1.f / 120.f;
    tw.StepSeconds(3.f);
    EXPECT_GT(scaler->appliedScale, 0.6f);
}

}  // namespace
}  // namespace game::test
