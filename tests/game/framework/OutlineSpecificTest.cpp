/*
 * Checks the outline component through its data, without drawing: the material values, each
 * renderer's material list and the normals stored in the mesh. Cubes are built inactive, listed in
 * the outline and then activated, which appends the mask and fill materials and swaps the filter's
 * mesh for a prepared copy. Later changes of mode, colour or width wait behind needsUpdate until a
 * frame is stepped. Baked normals, when present, take the place of computed ones.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineShading.h"
#include "engine/render/RenderTypes.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/OutlineSpecific.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

using Mode = OutlineSpecific::Mode;

class OutlineSpecificTest : public ::testing::Test {
public:
    OutlineSpecificTest() {
        eng::RegisterRenderTypes();
        RegisterFrameworkTypes();
    }

    /// A cube with one material and an outline listing its renderer and filter; built inactive so the
    /// outline awakes with its lists set, as a loaded scene does.
    OutlineSpecific& AddOutlinedCube(const char* name) {
        eng::SceneObject* o = tw.world().CreateObject(name);
        o->SetActive(false);
        auto* filter = o->AddComponent<eng::MeshFilter>();
        filter->SetPrimitive("Cube");
        auto* renderer = o->AddComponent<eng::MeshRenderer>();
        // Exactly one material of its own, so a renderer's list has one entry without an outline
        // and three with it.
        renderer->SetSharedMaterial(std::make_shared<eng::Material>());
        auto* outline = o->AddComponent<OutlineSpecific>();
        outline->renderers.emplace_back(renderer);
        outline->meshFilters.emplace_back(filter);
        o->SetActive(true);
        return *outline;
    }
    // Dereferences the lookup directly, so it needs an outline whose object has a renderer, as
    // AddOutlinedCube provides.
    static eng::Renderer& RendererOf(OutlineSpecific& o) {
        return *o.gameObject().GetComponent<eng::Renderer>();
    }

    eng::test::TestWorld tw;
};

TEST_F(OutlineSpecificTest, EachModeSetsTheDepthTestsAndWidthOnTheNextFrame) {
    // The five pairs of mask and fill values all differ, so no row can pass with another mode's
    // settings. The last row expects width 0 although 3 was set: that mode overrides the width.
    struct Case {
        Mode mode;
        int mask, fill;
        float width;
    } cases[] = {{Mode::OutlineAll, 8, 8, 3.f},
                 {Mode::OutlineVisible, 8, 4, 3.f},
                 {Mode::OutlineHidden, 8, 5, 3.f},
                 {Mode::OutlineAndSilhouette, 4, 8, 3.f},
                 {Mode::SilhouetteOnly, 4, 5, 0.f}};
    OutlineSpecific& o = AddOutlinedCube("Cube");
    o.SetOutlineWidth(3.f);
    for (const Case& c : cases) {
        o.SetOutlineMode(c.mode);
        o.SetOutlineColor(eng::Color::Green());
        // From the second row on, the previous step has cleared the flag, so true here comes from
        // this row's setters. The materials are read only after the step that consumes it.
        EXPECT_TRUE(o.needsUpdate);
        tw.Step();
        EXPECT_FALSE(o.needsUpdate);
        EXPECT_EQ(o.outlineMaskMaterial->GetInt("_ZTest"), c.mask) << ToString(c.mode);
        EXPECT_EQ(o.outlineFillMaterial->GetInt("_ZTest"), c.fill) << ToString(c.mode);
        EXPECT_FLOAT_EQ(o.outlineFillMaterial->GetFloat("_OutlineWidth"), c.width) << ToString(c.mode);
        EXPECT_EQ(o.outlineFillMaterial->GetColor("_OutlineColor"), eng::Color::Green());
    }
    EXPECT_EQ(o.outlineFillMaterial->shader, eng::kOutlineFillShader);
    EXPECT_EQ(o.outlineMaskMaterial->shader, eng::kOutlineMaskShader);
}

TEST_F(OutlineSpecificTest, TwoOutlinesSharingAMeshPrepareItOnceAndLeaveThePrimitiveAlone) {
    OutlineSpecific& a = AddOutlinedCube("A");
    OutlineSpecific& b = AddOutlinedCube("B");
    auto meshA = a.gameObject().GetComponent<eng::MeshFilter>()->sharedMesh();
    auto meshB = b.gameObject().GetComponent<eng::MeshFilter>()->sharedMesh();
    EXPECT_EQ(meshA, meshB) << "one prepared copy for both";
    EXPECT_NE(meshA, eng::Mesh::Primitive(eng::PrimitiveType::Cube));
    // The primitive must stay untouched, since a cube without an outline may use it too; the
    // smoothed normals go into the copy only.
    EXPECT_TRUE(eng::Mesh::Primitive(eng::PrimitiveType::Cube)->uv3D[3].empty());

    // A cube's corner is shared by three faces: its smoothed normal points out of the corner.
    const auto& smooth = meshA->uv3D[eng::kSmoothNormalChannel];
    // Checked with an assertion because the loop indexes both arrays with the same counter.
    ASSERT_EQ(smooth.size(), meshA->vertices.size());
    for (size_t i = 0; i < smooth.size(); ++i) {
        // The cube is centred on its origin, so the signs of a vertex give its corner direction:
        // (0.5, -0.5, 0.5) becomes (1, -1, 1) and, normalised, about (0.577, -0.577, 0.577).
        eng::Vector3 expected = glm::normalize(glm::sign(meshA->vertices[i]));
        EXPECT_NEAR(glm::distance(smooth[i], expected), 0.f, 1e-4f) << "vertex " << i;
    }

    // A third outline on the already prepared mesh keeps it as it is.
    OutlineSpecific& c = AddOutlinedCube("C");
    EXPECT_EQ(c.gameObject().GetComponent<eng::MeshFilter>()->sharedMesh(), meshA);
    // Asking with the primitive leads back to the same copy, so preparing is a lookup once the
    // work has been done.
    EXPECT_EQ(OutlineSpecific::PreparedMesh(eng::Mesh::Primitive(eng::PrimitiveType::Cube).get()), meshA);
}

TEST_F(OutlineSpecificTest, EnablingAddsMaskThenFillAndDisablingRemovesThemSkippingEmptyEntries) {
    OutlineSpecific& o = AddOutlinedCube("Cube");
    eng::Renderer& r = RendererOf(o);
    // The renderer's own material stays at index 0, with the mask and then the fill behind it. The
    // size is asserted before those indexes are read.
    ASSERT_EQ(r.sharedMaterials().size(), 3u);
    EXPECT_EQ(r.sharedMaterials()[1], o.outlineMaskMaterial);
    EXPECT_EQ(r.sharedMaterials()[2], o.outlineFillMaterial);

    // The empty entry stays in the list for both the disabling and the enabling below, so each
    // pass over the renderers has to skip it.
    o.renderers.emplace_back(nullptr);
    o.SetEnabled(false);
    EXPECT_EQ(r.sharedMaterials().size(), 1u);

    // Excluding empties the slot instead of erasing it, so the positions of the other entries do
    // not shift. It happens while the outline is off, when the renderer has already lost the two
    // extra materials.
    o.Exclude(&r);
    EXPECT_EQ(o.renderers[0].Get(), nullptr);
    o.SetEnabled(true);
    EXPECT_EQ(r.sharedMaterials().size(), 1u) << "an excluded renderer gets no outline";
}

TEST_F(OutlineSpecificTest, BakedNormalsAreUsedInsteadOfComputedOnes) {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->SetTriangles({0, 1, 2});
    eng::SceneObject* o = tw.world().CreateObject("Baked");
    o->SetActive(false);
    auto* filter = o->AddComponent<eng::MeshFilter>();
    filter->SetSharedMesh(mesh);
    auto* outline = o->AddComponent<OutlineSpecific>();
    outline->meshFilters.emplace_back(filter);
    outline->precomputeOutline = true;
    // Baking runs before the object is activated, because waking is when the outline looks for
    // stored normals. Keys and values are parallel lists, one entry per mesh.
    outline->Bake();
    ASSERT_EQ(outline->bakeKeys.size(), 1u);
    // The triangle is flat and its normals all point to -z, so smoothing could only give (0, 0,
    // -1). Finding +x in the mesh proves the stored values were used.
    outline->bakeValues[0].data = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    o->SetActive(true);
    EXPECT_EQ(filter->sharedMesh()->uv3D[3], outline->bakeValues[0].data);

    // Baking with the option off empties both lists together, so no key is left without its value.
    outline->precomputeOutline = false;
    outline->Bake();
    EXPECT_TRUE(outline->bakeKeys.empty());
    EXPECT_TRUE(outline->bakeValues.empty());
}

}  // namespace
}  // namespace game::test
