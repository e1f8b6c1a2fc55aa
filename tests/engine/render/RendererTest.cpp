/*
 * Covers renderers and what they draw with: materials, property blocks, mesh filters, blend
 * shapes, lines and trails. The rule behind much of it is shared versus own: the shared accessors
 * hand out the object that others use too, while material(), materials() and mesh() replace it
 * with a private copy on first use and return that copy from then on. Bad names and indices are
 * expected to log an error and fall back to a neutral value, not to crash.
 */
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng::test {
namespace {

class RendererTest : public RenderTest {
protected:
    // shared may be null for tests that do not care about the material or set their own slots.
    MeshRenderer* MakeCube(const std::string& name, std::shared_ptr<Material> shared) {
        SceneObject* o = Make(name);
        o->AddComponent<MeshFilter>()->SetPrimitive("Cube");
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(shared));
        return r;
    }
};

TEST_F(RendererTest, Material_RendererCopyLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>("Unlit");
    shared->color = Color::Red();
    shared->SetFloat("_Glossiness", 0.5f);
    MeshRenderer* a = MakeCube("A", shared);
    MeshRenderer* b = MakeCube("B", shared);

    // The first call makes the copy, with shader and properties taken from the shared material.
    // The changes below must therefore not show up in shared or in b.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_TRUE(own->isInstance());
    EXPECT_EQ(own->shader, "Unlit");
    EXPECT_EQ(own->GetFloat("_Glossiness"), 0.5f);
    own->color = Color::Green();
    own->SetFloat("_Glossiness", 1.f);
    own->EnableKeyword("_EMISSION");

    EXPECT_EQ(shared->color, Color::Red());
    EXPECT_EQ(shared->GetFloat("_Glossiness"), 0.5f);
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(b->sharedMaterial(), shared);
    // The copy is made once and stays in the renderer's slot.
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);
    // Changing the shared one still reaches every renderer that shares it.
    shared->color = Color::Blue();
    EXPECT_EQ(b->sharedMaterial()->color, Color::Blue());
    // Assigning a shared material again drops the copy.
    a->SetSharedMaterial(shared);
    // A fresh copy is made from shared. own is still held here, so the new one cannot happen to
    // get the same address.
    EXPECT_NE(a->material(), own);
}

TEST_F(RendererTest, Material_MaterialsCopiesEverySlotAndEmptyRendererGetsOne) {
    auto m0 = std::make_shared<Material>(), m1 = std::make_shared<Material>();
    MeshRenderer* r = MakeCube("A", nullptr);
    r->SetSharedMaterials({m0, m1});
    auto own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], m0);
    EXPECT_NE(own[1], m1);
    // A second call returns the same copies, so calling it repeatedly does not pile up materials.
    EXPECT_EQ(r->materials(), own);

    MeshRenderer* bare = MakeCube("Bare", nullptr);
    // With no slots at all, material() creates a material and stores it, which is why one slot
    // exists afterwards.
    bare->SetSharedMaterials({});
    ASSERT_TRUE(bare->material());
    EXPECT_EQ(bare->sharedMaterials().size(), 1u);
}

TEST_F(RendererTest, Material_PropertiesByNameKeywordsAndMainTexture) {
    Material m;
    // _Color and _MainTex are other names for the color field and the main texture, so setting
    // either one by name must be visible through the member, as checked below.
    m.SetColor("_Color", Color::Green());
    m.SetColor("_EmissionColor", Color::Red());
    m.SetInt("_Mode", 3);
    m.EnableKeyword("A");
    // Enabling twice keeps a single entry, and disabling a keyword that was not on adds nothing.
    m.EnableKeyword("A");
    m.DisableKeyword("B");
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MainTex", tex);
    m.mainTextureScale = {2, 3};

    EXPECT_EQ(m.color, Color::Green());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Red());
    // Reading a missing property gives a neutral value: a clear colour or 0.
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_EQ(m.GetFloat("_Missing"), 0.f);
    EXPECT_EQ(m.keywords, std::vector<std::string>{"A"});
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_TRUE(m.HasProperty("_Mode"));
    EXPECT_FALSE(m.HasProperty("_Other"));
    auto copy = m.Instantiate();
    // The copy points to the same texture; only the material's own values are duplicated.
    EXPECT_EQ(copy->mainTexture(), tex);
    EXPECT_EQ(copy->mainTextureScale, Vector2(2, 3));
}

TEST_F(RendererTest, MaterialPropertyBlock_OverridesPerRendererWithoutTouchingTheMaterial) {
    auto shared = std::make_shared<Material>();
    MeshRenderer* r = MakeCube("A", shared);
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Red());
    r->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    // Fills the caller's block with what the renderer holds.
    r->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::Red());
    // A name that is not in the block returns the caller's fallback.
    EXPECT_EQ(read.GetFloat("_X", 7.f), 7.f);
    EXPECT_EQ(shared->color, Color::White());
    EXPECT_EQ(r->sharedMaterial(), shared);
}

TEST_F(RendererTest, Renderer_ExtraMaterialsDrawTheLastSubmesh) {
    MeshRenderer* r = MakeCube("A", nullptr);
    // mesh() gives this filter its own copy, so changing the submesh count does not alter the
    // shared cube.
    Mesh& mesh = r->gameObject().GetComponent<MeshFilter>()->mesh();
    mesh.SetSubMeshCount(2);
    // Pairs of material index and expected submesh. With two submeshes the index is limited to 1,
    // so materials 2 and 5 both draw the last one again.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 1}};
    for (auto [material, submesh] : cases)
        EXPECT_EQ(r->SubmeshForMaterial(material), submesh) << material;
    // Without a mesh every material draws submesh 0.
    r->gameObject().GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_EQ(r->SubmeshForMaterial(3), 0);
}

TEST_F(RendererTest, MeshFilter_OwnMeshIsACopySoThePrimitiveStaysShared) {
    MeshRenderer* r = MakeCube("A", nullptr);
    auto* filter = r->gameObject().GetComponent<MeshFilter>();
    EXPECT_EQ(filter->sharedMesh(), Mesh::Primitive(PrimitiveType::Cube));
    EXPECT_EQ(filter->primitive(), "Cube");

    // From here on the filter no longer uses the primitive, so its primitive name becomes empty.
    Mesh& own = filter->mesh();
    for (auto& v : own.vertices)
        v *= 4.f;
    // The vertices are changed directly, which the mesh cannot notice, so the bounds have to be
    // recomputed by hand. The half size goes from 0.5 to 0.5 * 4 = 2, while the shared cube stays
    // at 0.5.
    own.RecalculateBounds();
    EXPECT_EQ(filter->primitive(), "");
    EXPECT_EQ(filter->sharedMesh().get(), &own);
    EXPECT_FLOAT_EQ(Mesh::Primitive(PrimitiveType::Cube)->bounds().extents.x, 0.5f);
    EXPECT_FLOAT_EQ(r->localBounds().extents.x, 2.f);

    // An unknown name leaves the filter with no mesh instead of keeping the previous one.
    filter->SetPrimitive("Teapot");
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    EXPECT_TRUE(tw.log().Saw("unknown primitive \"Teapot\""));
}

// The renderer keeps the filter it found; one added, destroyed or replaced later must still be seen.
TEST_F(RendererTest, MeshRenderer_SeesAFilterAddedDestroyedOrReplacedAfterIt) {
    SceneObject* o = Make("A");
    auto* r = o->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->filter(), nullptr);
    EXPECT_EQ(r->subMeshCount(), 0);

    auto* cube = o->AddComponent<MeshFilter>();
    cube->SetPrimitive("Cube");
    EXPECT_EQ(r->filter(), cube);
    EXPECT_FLOAT_EQ(r->localBounds().extents.x, 0.5f);

    // The renderer must not go on using a pointer to the filter destroyed here; without a filter
    // its bounds are empty.
    tw.world().DestroyImmediate(cube);
    EXPECT_EQ(r->filter(), nullptr);
    EXPECT_FLOAT_EQ(r->localBounds().extents.x, 0.f);

    // A new filter may even be allocated where the old one was, so comparing addresses would not
    // be enough to notice the change.
    auto* plane = o->AddComponent<MeshFilter>();
    plane->SetPrimitive("Plane");
    EXPECT_EQ(r->filter(), plane);
    EXPECT_FLOAT_EQ(r->localBounds().extents.x, 5.f);
}

TEST_F(RendererTest, Renderer_WorldBoundsFollowTheTransform) {
    MeshRenderer* r = MakeCube("A", nullptr);
    r->transform().SetPosition({10, 0, 0});
    r->transform().SetLocalScale({2, 1, 1});
    r->transform().SetEulerAngles({0, 90, 0});
    Bounds b = r->bounds();
    ExpectNear(b.center, {10, 0, 0});
    // The half sizes are 0.5 in each axis, and the scale makes them (1, 0.5, 0.5). The quarter
    // turn about y then swaps x and z.
    ExpectNear(b.extents, {0.5f, 0.5f, 1.f});
}

TEST_F(RendererTest, SkinnedMeshRenderer_WeightsByIndexAndNameBakeIntoTheMesh) {
    auto* r = Make("Face")->AddComponent<SkinnedMeshRenderer>();
    r->SetPrimitive("Quad");
    size_t n = r->sharedMesh->vertices.size();
    // Moves each vertex up by 1 at full weight; weights are percentages, so 50 moves it by 0.5.
    int smile = r->AddBlendShape("Smile", std::vector<Vector3>(n, Vector3{0, 1, 0}));
    // A shape without offsets is valid: its weight can be set, but it moves nothing.
    int blink = r->AddBlendShape("Blink", {});
    // One offset too many for the mesh. The shape can still be found by name and weighted, but its
    // offsets must not reach the baked vertices.
    r->AddBlendShape("Wrong", std::vector<Vector3>(n + 1, Vector3{5, 5, 5}));

    EXPECT_EQ(r->GetBlendShapeIndex("Blink"), blink);
    EXPECT_EQ(r->GetBlendShapeIndex("Frown"), -1);
    r->SetBlendShapeWeight(smile, 50.f);
    EXPECT_TRUE(r->SetBlendShapeWeight("Blink", 100.f));
    EXPECT_TRUE(r->SetBlendShapeWeight("Wrong", 100.f));
    EXPECT_FALSE(r->SetBlendShapeWeight("Frown", 1.f));
    // Only indices 0 to 2 exist. The write is ignored, and reading the same index gives 0.
    r->SetBlendShapeWeight(7, 1.f);
    EXPECT_EQ(r->GetBlendShapeWeight(7), 0.f);
    EXPECT_EQ(r->GetBlendShapeWeight(blink), 100.f);
    EXPECT_EQ(tw.log().ErrorCount(), 3);

    Mesh baked;
    r->BakeMesh(baked);
    ASSERT_EQ(baked.vertices.size(), n);
    for (size_t i = 0; i < n; ++i)
        EXPECT_FLOAT_EQ(baked.vertices[i].y, r->sharedMesh->vertices[i].y + 0.5f);
    // The baked mesh's bounds must match the moved vertices, not those of the source.
    EXPECT_NEAR(baked.bounds().center.y, r->sharedMesh->bounds().center.y + 0.5f, 1e-5f);
}

TEST_F(RendererTest, LineRenderer_PositionsAndOutOfRangeAccess) {
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(2, {4, 0, 0});
    // With three points the last valid index is 2. This write and the read at -1 below each log
    // one error, which makes the two counted.
    line->SetPosition(3, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(2), Vector3(4, 0, 0));
    EXPECT_EQ(line->GetPosition(-1), Vector3(0));
    EXPECT_EQ(tw.log().ErrorCount(), 2);
    line->startWidth = 1.f;
    line->endWidth = 0.f;
    line->widthMultiplier = 2.f;
    // The width runs linearly from 1 to 0, so at a quarter it is 0.75, times the multiplier of 2.
    EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 1.5f);

    line->useWorldSpace = false;
    line->transform().SetPosition({0, 10, 0});
    Bounds b = line->bounds();
    // Points are now local: they span x from 0 to 4, so the middle is 2, and the transform adds 10
    // in y.
    ExpectNear(b.center, {2, 10, 0});
}

TEST_F(RendererTest, TrailRenderer_DropsPointsAsItMovesAndAgesThemOut) {
    auto* trail = Make("Trail")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 60; ++i) {
        trail->transform().Translate({0.1f, 0, 0}, Space::World);
        tw.Step();
    }
    // Moving 0.1 a frame drops a point every fifth frame; those older than 0.5 s are gone.
    EXPECT_GE(trail->positionCount(), 5);
    EXPECT_LE(trail->positionCount(), 7);
    // The object has moved 6 units in all, so points from early in the move must be gone by now.
    EXPECT_GT(trail->GetPosition(0).x, 2.9f);

    trail->emitting = false;
    // Longer than the 0.5 s lifetime, so with emission off even the newest point runs out.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    tw.Step();
    // An empty trail gets its first point on the next step, although the object has not moved the
    // minimum distance.
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace eng::test
