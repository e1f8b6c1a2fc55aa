/*
 * Checks that render components can be filled from JSON through the type registry, both from a
 * whole scene file and by a direct write and read. A registry entry turns a component into JSON
 * and back, and collects problems in the LoadContext it is given. The scene test depends on the
 * values in its fixture file, so the two must be changed together.
 */
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng::test {
namespace {

using RenderTypesTest = RenderTest;

TEST_F(RenderTypesTest, Scene_LoadsRenderComponentsWithTheirFields) {
    ASSERT_TRUE(tw.LoadSceneFile(FixturePath("render/presentation_scene.json")));
    EXPECT_EQ(tw.log().ErrorCount(), 0);

    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50.f);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    // The colour channel is a byte in hex scaled to 0..1: 0x30 is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(cam->backgroundColor.g, 0x30 / 255.f, 1e-3f);
    // Bits 0 and 1, so only layers 0 and 1 are drawn.
    EXPECT_EQ(cam->cullingMask, 3);
    EXPECT_FLOAT_EQ(cam->layerCullDistances[1], 40.f);
    EXPECT_FLOAT_EQ(cam->layerCullDistances[2], 0.f);
    EXPECT_TRUE(cam->layerCullSpherical);

    SceneObject* crate = tw.Find("Crate");
    ASSERT_TRUE(crate);
    // Compares pointers: the loaded filter must use the shared cube, not a copy.
    EXPECT_EQ(crate->GetComponent<MeshFilter>()->sharedMesh(), Mesh::Primitive(PrimitiveType::Cube));
    EXPECT_EQ(crate->GetComponent<MeshRenderer>()->shadowCastingMode, ShadowCastingMode::Off);
    auto* outline = crate->GetComponent<Outline>();
    EXPECT_EQ(outline->outlineMode, OutlineMode::OutlineHidden);
    EXPECT_FLOAT_EQ(outline->outlineWidth, 4.f);

    EXPECT_EQ(tw.Find("Sun")->GetComponent<Light>()->type, LightType::Directional);
    auto* smoke = tw.Find("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(smoke->loop);
    EXPECT_TRUE(smoke->isStopped());
}

TEST_F(RenderTypesTest, Registration_WritesAndReadsBackTheSameFields) {
    auto* info = TypeRegistry::Instance().Find("Camera");
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->base);
    EXPECT_EQ(info->base->name, "Behaviour");
    auto* cam = Make("Cam")->AddComponent<Camera>();
    cam->depth = 3.f;
    cam->rect = {0.1f, 0.2f, 0.3f, 0.4f};
    // The last of the 32 layers, so a shortened array would be noticed.
    cam->layerCullDistances[31] = 9.f;
    Json j = info->Write(info->fromComponent(cam));
    // A second camera with default values, so anything that matches afterwards must have come
    // through the JSON.
    auto* other = Make("Other")->AddComponent<Camera>();
    LoadContext ctx;
    info->Read(info->fromComponent(other), j, ctx, "");
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(other->rect, cam->rect);
    EXPECT_EQ(other->depth, 3.f);
    EXPECT_EQ(other->layerCullDistances, cam->layerCullDistances);

    for (const char* name :
         {"MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "LineRenderer", "TrailRenderer", "Light",
          "ParticleSystem", "Outline", "Material", "RenderTexture"})
        EXPECT_TRUE(TypeRegistry::Instance().Find(name)) << name;
}

TEST_F(RenderTypesTest, Scene_UnknownPrimitiveOrEnumNameIsAnError) {
    auto* info = TypeRegistry::Instance().Find("MeshRenderer");
    auto* r = Make("R")->AddComponent<MeshRenderer>();
    LoadContext ctx;
    ctx.file = "test.json";
    // A bad enum name does not throw; it adds an error that quotes the offending value, so whoever
    // edits the file can find it.
    info->Read(info->fromComponent(r), Json::parse(R"({"shadowCastingMode": "Sometimes"})"), ctx,
               "components[0]");
    // Must be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("Sometimes"), std::string::npos);
}

}  // namespace
}  // namespace eng::test
