/*
 * Checks that tweens on a camera's field of view and on material colours end exactly on their
 * targets, and that they stop quietly once the target is gone.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTweens.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng::test {
namespace {

using RenderTweensTest = RenderTest;

TEST_F(RenderTweensTest, Tweens_FieldOfViewAndMaterialColourReachTheirTargets) {
    auto* cam = Make("Cam")->AddComponent<Camera>();
    auto* renderer = Make("Box")->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>();
    renderer->SetSharedMaterial(shared);
    // A copy private to the renderer, so the tween to red and the fade on the shared material
    // cannot affect each other.
    auto own = renderer->material();

    DOFieldOfView(*cam, 30.f, 0.5f);
    DOColor(own, Color::Red(), 0.5f, renderer);
    DOFade(shared, 0.25f, 0.5f);
    tw.StepSeconds(0.25f);
    EXPECT_GT(cam->fieldOfView, 30.f);
    EXPECT_LT(cam->fieldOfView, 60.f);
    tw.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 30.f);
    EXPECT_EQ(own->color, Color::Red());
    EXPECT_FLOAT_EQ(shared->color.a, 0.25f);
    // A fade changes alpha only; green keeps its starting value.
    EXPECT_FLOAT_EQ(shared->color.g, 1.f);
}

TEST_F(RenderTweensTest, Tweens_DieWithTheirCameraOrMaterial) {
    auto* cam = Make("Cam")->AddComponent<Camera>();
    DOFieldOfView(*cam, 30.f, 1.f);
    auto material = std::make_shared<Material>();
    DOColor(material, Color::Black(), 1.f);
    // One step lets the tweens begin before their targets disappear.
    tw.Step();
    tw.world().Destroy(&cam->gameObject());
    material.reset();
    tw.StepSeconds(1.5f);  // would touch freed memory under the sanitizers if the tweens ran on
    EXPECT_EQ(tw.log().ErrorCount(), 0);
}

}  // namespace
}  // namespace eng::test
