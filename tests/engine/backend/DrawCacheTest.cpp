/*
 * Checks that the backend keeps each renderer's draw data between frames, rebuilds it only after a
 * change and still shows the change at once. The fixture builds a camera and three cubes and draws
 * two frames, so every test starts from a settled scene. One test counts rebuilds through a global
 * running counter, read before and after a Draw; the others judge the pixel at the middle of the
 * screen.
 */
#include <functional>

#include "engine/backend/desktop/RenderCounters.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/backend/DesktopTestSupport.h"

namespace eng::test {
namespace {

using desktop::RenderCounters;

// Three cubes in a row, the middle one on screen: the middle and the left share one material.
class DrawCache : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // A skip in the base SetUp only returns from that function. Without this check the code
        // would go on to Draw with a null backend.
        if (IsSkipped()) return;
        SceneObject* cam = world().CreateObject("Camera");
        cam->transform().SetPosition({0.f, 0.f, -3.f});
        auto* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = {0.f, 0.f, 0.3f, 1.f};
        shared->color = Color::Red();
        other->color = Color::White();
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = world().CreateObject("Cube");
            // The cubes stand at x -1.6, 0 and 1.6, so cubes[1] is the one that the middle pixel
            // shows.
            o->transform().SetPosition({(i - 1) * 1.6f, 0.f, 0.f});
            o->AddComponent<MeshFilter>()->SetPrimitive("Cube");
            cubes[i] = o->AddComponent<MeshRenderer>();
            // Cubes 0 and 1 share a material and cube 2 has the other, which is why a change to
            // the shared one is expected to rebuild two and a change to the other just one.
            cubes[i]->SetSharedMaterial(i < 2 ? shared : other);
        }
        Draw(2);
    }
    Color Middle() { return Pixel(kWidth / 2, kHeight / 2); }

    std::shared_ptr<Material> shared = std::make_shared<Material>(), other = std::make_shared<Material>();
    MeshRenderer* cubes[3] = {};
};

TEST_F(DrawCache, OnlyRenderersWhoseTransformOrMaterialChangedAreRebuilt) {
    struct Case {
        const char* what;
        std::function<void()> change;
        uint64_t rebuilt;
    };
    // The cases run in order on one scene and build on each other. Setting a cube where it is
    // relies on the move before it, and the shared material's cases must come before cubes[0] gets
    // its own, or they would rebuild one cube instead of two.
    const Case cases[] = {
        {"a still frame", [] {}, 0},
        {"one cube moved",
         [&] {
             cubes[2]->transform().SetPosition({1.6f, 0.2f, 0.f});
         },
         1},
        {"one cube set where it is",
         [&] {
             cubes[2]->transform().SetPosition({1.6f, 0.2f, 0.f});
         },
         0},
        {"the shared colour written to its field", [&] { shared->color = Color::Green(); }, 2},
        {"the shared colour through its setter", [&] { shared->SetColor("_Color", Color::Red()); }, 2},
        {"the shared texture tiling",
         [&] {
             shared->mainTextureScale = {2.f, 2.f};
         },
         2},
        {"the other material's shader", [&] { other->shader = "Unlit/Color"; }, 1},
        {"a property block on one cube",
         [&] {
             MaterialPropertyBlock b;
             b.SetColor("_Color", Color::Blue());
             cubes[0]->SetPropertyBlock(b);
         },
         1},
        {"one cube given its own material", [&] { cubes[0]->material(); }, 1},
        {"the shared material swapped on one cube", [&] { cubes[0]->SetSharedMaterial(other); }, 1},
        {"a layer change", [&] { cubes[2]->gameObject().SetLayer(1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The counter is never reset here, so only the difference across a Draw means anything.
        uint64_t before = RenderCounters::drawRefreshes;
        Draw();
        EXPECT_EQ(RenderCounters::drawRefreshes - before, c.rebuilt);
        before = RenderCounters::drawRefreshes;
        // A second frame with no change must rebuild nothing; a change that stayed marked as new
        // would be caught here.
        Draw();
        EXPECT_EQ(RenderCounters::drawRefreshes - before, 0u) << "the frame after";
    }
}

// The kept draw data must not outlive what it was built from: each change shows on the next frame.
TEST_F(DrawCache, KeptDrawDataShowsEveryChangeOnTheNextFrame) {
    // Channels are compared with a margin rather than with an exact colour, since shading may
    // darken the cube without changing its hue.
    ASSERT_GT(Middle().r, Middle().g + 0.15f);
    shared->color = Color::Green();
    Draw();
    EXPECT_GT(Middle().g, Middle().r + 0.15f) << "colour written to the field";
    // The material is swapped and recoloured before a single Draw, so the frame must pick up both;
    // the new material's old white would fail the check for blue.
    cubes[1]->SetSharedMaterial(other);
    other->color = Color::Blue();
    Draw();
    EXPECT_GT(Middle().b, Middle().g + 0.15f) << "material swapped";
    cubes[1]->transform().SetPosition({0.f, 5.f, 0.f});
    Draw();
    EXPECT_TRUE(Near(Middle(), {0.f, 0.f, 0.3f, 1.f})) << "moved away";
}

// A mesh is compared with what was uploaded once a frame, however many renderers share it; every frame's
// edit must still show.
TEST_F(DrawCache, EachEditOfAMeshSharedByRenderersShowsOnTheNextFrame) {
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    for (MeshRenderer* r : cubes)
        r->gameObject().GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    Draw();
    ASSERT_GT(Middle().r, Middle().g + 0.15f);
    // Vertices are edited in place on the same mesh object, so the renderers get no new mesh to
    // notice. The bounds are recalculated to match before the frame is drawn.
    auto lift = [&](float dy) {
        for (auto& v : mesh->vertices)
            v.y += dy;
        mesh->RecalculateBounds();
        Draw();
    };
    lift(5.f);
    EXPECT_TRUE(Near(Middle(), {0.f, 0.f, 0.3f, 1.f})) << "lifted out of sight";
    // The second edit restores the first shape, so a backend that uploaded only the first change
    // would still show the background.
    lift(-5.f);
    EXPECT_GT(Middle().r, Middle().g + 0.15f) << "put back";
}

}  // namespace
}  // namespace eng::test
