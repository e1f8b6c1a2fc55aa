/*
 * Draws a world's cameras into the screen target and render textures once per frame. `Render` has
 * `Collect` turn the renderers into `_items` once, then `DrawCamera` runs for each camera:
 * `PlanBatches` culls, sorts and merges items into instanced batches, and shadows, opaque
 * surfaces, outlines, transparent surfaces, ribbons, particles and UI follow in that order.
 * Batches point into `_items` and `_shellItems` and index `_instances`, so these must not change
 * between planning and the camera's last draw. Draw data is kept across frames in `_drawCache` and
 * rebuilt when version stamps differ. `Init` has to succeed first, as it builds the programs.
 */
#include "engine/backend/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "engine/backend/desktop/CameraHooks.h"
#include "engine/backend/desktop/FrameCapture.h"
#include "engine/backend/desktop/MeshShading.h"
#include "engine/backend/desktop/RenderCounters.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLod.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderLists.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace eng::desktop {

namespace {

// Mixes the fields into one number that narrows the search for a matching group. Two different
// looks may share a hash, so `PlanBatches` still confirms a match with `SameLook`.
uint64_t LookHash(const void* mesh, int submesh, GLuint texture, Color color) {
    uint64_t h = reinterpret_cast<uintptr_t>(mesh) * 0x9E3779B97F4A7C15ull;
    // The submesh fills the upper 32 bits and the texture the lower: submesh 2 with texture 5
    // packs to 0x0000000200000005.
    h ^= (static_cast<uint64_t>(submesh) << 32 | texture) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
    uint32_t c[4];
    // Compares colours by their bits, which requires `Color` to hold at least four 32-bit values.
    std::memcpy(c, &color, sizeof c);
    for (uint32_t v : c)
        h ^= v + 0x9E3779B9ull + (h << 6) + (h >> 2);
    return h;
}

bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// The view matrix stands on the right, so it is applied to a world position first and the
// projection second.
Matrix4x4 ViewProjection(const Camera& c) {
    return c.projectionMatrix() * c.worldToCameraMatrix();
}

// A soft round spot, so particles read as puffs rather than squares.
GLuint MakeParticleTexture() {
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Takes the pixel's centre to the range -1 to 1: x = 0 gives -0.96875 and x = 16 gives
            // 0.03125. Alpha falls with distance from the middle and is clamped to 0 beyond a
            // radius of 1, so the corners are empty.
            float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
            float a = Mathf::Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &px[(y * n + x) * 4];
            // White lets the particle's own colour decide the tint.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.f);
        }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

void UseBlend(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
        // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// A camera-facing strip through `points` with a width and colour per point.
void AppendRibbon(std::vector<Vertex2>& out, const std::vector<Vector3>& points,
                  const std::vector<float>& widths, const std::vector<Color>& colors, Vector3 eye) {
    // One point has no direction to run in. `widths` and `colors` must be at least as long as
    // `points`.
    if (points.size() < 2) return;
    std::vector<Vector3> left(points.size()), right(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // bends; at the two ends the point itself stands in for the missing neighbour.
        Vector3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 side = glm::cross(tangent, eye - points[i]);
        float len = glm::length(side);
        // A tangent that is zero or points straight at the eye has no sideways direction, and the
        // ribbon narrows to nothing there instead of dividing by zero.
        side = len > 1e-6f ? side / len * (widths[i] * 0.5f) : Vector3{0.f};
        left[i] = points[i] - side;
        right[i] = points[i] + side;
    }
    // Two triangles per segment, so 4 points make 3 segments and 18 vertices.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        out.push_back({left[i], {0.f, 0.f}, colors[i]});
        out.push_back({left[i + 1], {0.f, 1.f}, colors[i + 1]});
        out.push_back({right[i + 1], {1.f, 1.f}, colors[i + 1]});
        out.push_back({left[i], {0.f, 0.f}, colors[i]});
        out.push_back({right[i + 1], {1.f, 1.f}, colors[i + 1]});
        out.push_back({right[i], {1.f, 0.f}, colors[i]});
    }
}

}  // namespace

// Stops at the first program or shadow set-up that fails, before the particle texture is made.
bool SceneRenderer::Init() {
    if (!BuildMeshProgram(_mesh, "mesh", "#define TEXTURED\n") ||
        !BuildMeshProgram(_plain, "mesh plain", "") ||
        !BuildMeshProgram(_outline, "outline", "#define OUTLINE\n") || !_shadow.Init())
        return false;
    _particleTexture = MakeParticleTexture();
    return true;
}

// Tells whether the cached draw data still holds for this renderer. It is not a pure test: when
// the transform's version moved but its matrix did not, it stores the new version so the next
// frame skips the matrix comparison.
bool SceneRenderer::DrawEntry::Fits(const Renderer& r, const eng::Mesh* from, const GpuMesh& gm) {
    // The renderer's stamp is unique to it, so an entry left by a dead renderer at this address misses.
    if (drawVersion != r.drawVersion() || source != from || mesh != &gm || meshSignature != gm.signature ||
        layer != r.gameObject().layer())
        return false;
    if (transformVersion != r.transform().changeVersion()) {
        // Scripts often set a pose that is already there; only a moved matrix needs new draw data.
        if (model != r.transform().localToWorldMatrix()) return false;
        transformVersion = r.transform().changeVersion();
    }
    const auto& mats = r.sharedMaterials();
    // The count is compared first, so the loop below indexes both lists within range. A null
    // material counts as version 0, the same value `Refresh` stores.
    if (mats.size() != materialVersions.size()) return false;
    for (size_t m = 0; m < mats.size(); ++m)
        if (materialVersions[m] != (mats[m] ? mats[m]->changeVersion() : 0)) return false;
    return true;
}

// Rebuilds the entry from the renderer: the stamps `Fits` compares, one item per surface material,
// and the outline materials to claim. The stored items are copied into `_items` by `AddRenderer`
// for as long as the stamps match.
void SceneRenderer::Refresh(DrawEntry& e, Renderer& r, const eng::Mesh* source, const GpuMesh& gm,
                            GpuResources& gpu) {
    ++_stats.drawRefreshes;
    ++RenderCounters::drawRefreshes;
    const auto& mats = r.sharedMaterials();
    e.transformVersion = r.transform().changeVersion();
    e.model = r.transform().localToWorldMatrix();
    e.drawVersion = r.drawVersion();
    e.materialVersions.clear();
    for (const auto& m : mats)
        e.materialVersions.push_back(m ? m->changeVersion() : 0);
    e.source = source;
    e.mesh = &gm;
    e.meshSignature = gm.signature;
    e.layer = r.gameObject().layer();
    e.items.clear();
    e.textures.clear();
    e.claimed.clear();
    MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    // A renderer without materials still gets one item, drawn white and lit with the "Standard"
    // name.
    size_t count = std::max<size_t>(mats.size(), 1);
    Bounds b = r.bounds();
    const Matrix4x4& model = e.model;
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a model
    // scaled by (2, 1, 1) scales its normals by (0.5, 1, 1), and the shader normalises the result.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    for (size_t m = 0; m < count; ++m) {
        const Material* mat = m < mats.size() ? mats[m].get() : nullptr;
        if (mat && OutlinePass::IsOutlineMaterial(*mat)) {
            // Remembered because outline claims are cleared each frame, while this function is
            // skipped as long as the entry fits.
            e.claimed.push_back(mat);
            continue;
        }
        // The clamp keeps the index valid for `DrawBatch`, which does not check it. The mesh must
        // have at least one submesh.
        int sub = std::clamp(r.SubmeshForMaterial(static_cast<int>(m)), 0,
                             static_cast<int>(gm.submeshes.size()) - 1);
        Color color = mat ? mat->color : Color::White();
        // The property block wins over the material, and the material over the default. The
        // texture and its transform below follow the same order.
        color = block.GetColor("_Color", color);
        auto tex = block.GetTexture("_MainTex");
        if (!tex && mat) tex = mat->mainTexture();
        Vector4 st{1.f, 1.f, 0.f, 0.f};
        if (mat)
            st = {mat->mainTextureScale.x, mat->mainTextureScale.y, mat->mainTextureOffset.x,
                  mat->mainTextureOffset.y};
        st = block.GetVector("_MainTex_ST", st);
        std::string shader = mat ? mat->shader : std::string("Standard");
        // Colour alpha or the shader's name decides this; the texture's own alpha plays no part. A
        // "Standard" material with alpha 0.5 is transparent, with alpha 1 it is opaque.
        bool transparent = color.a < 0.999f || Contains(shader, "Transparent") || Contains(shader, "Fade");
        e.items.push_back({&gm, sub, model, normalMatrix, color, gpu.Texture(tex), st,
                           !Contains(shader, "Unlit"), transparent, e.layer, b, &r, source});
        // Goes in step with `items`, since `AddRenderer` uses one index for both.
        e.textures.push_back(std::move(tex));
    }
}

// Adds the renderer's items to the frame, rebuilding the cached entry first if it no longer fits.
// A mesh that yields no GPU mesh adds nothing and leaves the cache alone.
void SceneRenderer::AddRenderer(Renderer& r, const std::shared_ptr<const eng::Mesh>& mesh, bool mayChange,
                                GpuResources& gpu) {
    const GpuMesh* gm = gpu.Mesh(mesh, mayChange);
    if (!gm) return;
    DrawEntry& e = _drawCache[&r];
    if (!e.Fits(r, mesh.get(), *gm)) Refresh(e, r, mesh.get(), *gm, gpu);
    // `PlanOutlines` reads these two to find the renderer's items again. `firstItem` is set even
    // when the entry has no items, in which case it names a place that belongs to another renderer
    // or lies past the end.
    e.lastFrame = _frame;
    e.firstItem = _items.size();
    for (const Material* m : e.claimed)
        _outlinePass.Claim(r, *m);
    for (size_t i = 0; i < e.items.size(); ++i) {
        _items.push_back(e.items[i]);
        // The GL name is looked up again each frame, as the cached item holds the one from the
        // last refresh.
        if (e.textures[i]) _items.back().texture = gpu.Texture(e.textures[i]);
    }
}

// Runs once per frame, before any camera is planned. The frame number it advances is what marks
// cache entries as current.
void SceneRenderer::Collect(World& world, GpuResources& gpu) {
    ++_frame;
    _outlinePass.BeginFrame();
    _items.clear();
    const RenderLists& lists = world.System<RenderLists>();
    const Camera* lodCamera = LodCamera();
    for (MeshRenderer* r : lists.meshRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        const MeshFilter* f = r->filter();
        if (!f) continue;
        std::shared_ptr<const eng::Mesh> mesh = f->sharedMesh();
        // The level of detail is picked once, from one camera, and the mesh chosen here serves all
        // cameras of the frame.
        if (lodCamera && HasDetailLevels(mesh.get()))
            mesh = MeshForScreenSize(mesh, ScreenPixels(*lodCamera, r->bounds()));
        AddRenderer(*r, mesh, f->primitive().empty(), gpu);
    }
    for (SkinnedMeshRenderer* r : lists.skinnedMeshRenderers()) {
        if (!r->isActiveAndEnabled() || !r->sharedMesh) continue;
        // Without a blend shape in effect the shared mesh is drawn directly, so such renderers
        // need no baking and no mesh of their own.
        bool weighted = std::any_of(r->blendShapes.begin(), r->blendShapes.end(), [](const BlendShape& s) {
            return s.weight != 0.f && !s.deltaVertices.empty();
        });
        if (!weighted) {
            AddRenderer(*r, r->sharedMesh, r->primitive().empty(), gpu);
            continue;
        }
        Baked& baked = _baked[r];
        // The life token exposes a renderer that died and whose address now belongs to another.
        // Otherwise the same mesh object is baked into again, frame after frame.
        if (baked.life.expired() || !baked.mesh) baked = {r->LifeToken(), std::make_shared<eng::Mesh>()};
        r->BakeMesh(*baked.mesh);
        AddRenderer(*r, baked.mesh, true, gpu);
    }
    std::erase_if(_baked, [](auto& kv) { return kv.second.life.expired(); });
    // Renderers not drawn for a while (disabled or gone) give their entries back.
    if (_frame % 60 == 0)
        std::erase_if(_drawCache, [this](const auto& kv) { return _frame - kv.second.lastFrame > 60; });

    _lights.Collect(world);
}

SceneRenderer::View SceneRenderer::ViewOf(const Camera& camera) {
    View v;
    v.layerMask = camera.cullingMask;
    for (size_t i = 0; i < 32; ++i) {
        float limit = camera.layerCullDistances[i];
        // A layer limit of zero or less means the layer has none of its own and is cut at the far
        // plane.
        v.cullDistance[i] = limit <= 0.f ? camera.farClipPlane : limit;
    }
    v.eye = camera.transform().position();
    v.forward = camera.transform().forward();
    v.spherical = camera.layerCullSpherical;
    return v;
}

// Tests the camera's layer mask and the layer's cull distance, not the sides of the view. Distance
// is measured along the view direction, or from the eye when culling is spherical.
bool SceneRenderer::Sees(const View& view, const Item& item) {
    int layer = std::clamp(item.layer, 0, 31);
    if (!(view.layerMask & (1 << layer))) return false;
    Vector3 offset = item.bounds.center - view.eye;
    float radius = glm::length(item.bounds.extents);
    float distance = view.spherical ? glm::length(offset) : glm::dot(offset, view.forward);
    // The bounds count as a sphere, and its nearest point decides: a centre at 105 with radius 10
    // and a limit of 100 gives 95, so the item is kept.
    return distance - radius <= view.cullDistance[layer];
}

void SceneRenderer::Append(std::vector<Batch>& batches, const Item& item, bool merge) {
    // A batch draws one unbroken run of `_instances`, so it may grow only while its run ends where
    // the list ends. With first 4 and count 3 that means exactly 7 instances so far.
    if (merge && !batches.empty() && batches.back().look->SameLook(item) &&
        batches.back().first + static_cast<size_t>(batches.back().count) == _instances.size()) {
        ++batches.back().count;
    } else {
        // Stores the item's address as the look of the batch, so the item must stay in place until
        // the batch has been drawn.
        batches.push_back({&item, _instances.size(), 1});
    }
    _instances.push_back({item.model, item.normalMatrix});
}

// Builds the opaque, outline and transparent batches for one camera. All three share `_instances`,
// so they are cleared together here and uploaded once at the end.
void SceneRenderer::PlanBatches(World& world, const View& view, GpuResources& gpu) {
    _instances.clear();
    _opaque.clear();
    _transparent.clear();
    _outlineParts.clear();
    _outlines.clear();
    _grouped.clear();
    _farFirst.clear();
    _groupsByHash.clear();
    _groupLooks.clear();

    // Opaque items alike go in one draw, nearest first so hidden surfaces fail the depth test before
    // they are shaded. The depth test makes their order immaterial to the picture.
    _nearFirst.clear();
    for (const Item& item : _items) {
        if (!Sees(view, item)) continue;
        float distance = glm::length(item.bounds.center - view.eye);
        if (item.transparent)
            _farFirst.push_back({distance, &item});
        else
            _nearFirst.push_back({distance, &item});
    }
    std::stable_sort(_nearFirst.begin(), _nearFirst.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, item] : _nearFirst) {
        // Each item joins the group that looks like it, or opens a new one. Since items come
        // nearest first, groups are numbered by their nearest member: looks A, B, A give groups 0,
        // 1, 0.
        auto& candidates = _groupsByHash[LookHash(item->mesh, item->submesh, item->texture, item->color)];
        size_t group = _groupLooks.size();
        for (size_t g : candidates)
            if (_groupLooks[g]->SameLook(*item)) group = g;
        if (group == _groupLooks.size()) {
            _groupLooks.push_back(item);
            candidates.push_back(group);
        }
        _grouped.push_back({group, item});
    }
    // Brings group members together, turning A, B, A into A, A, B and three draws into two. The
    // stable sort keeps near before far inside a group.
    std::stable_sort(_grouped.begin(), _grouped.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [group, item] : _grouped)
        Append(_opaque, *item, true);

    PlanOutlines(world, view, gpu);

    // Left unstable as before, so equally far items keep the blend order they have always had.
    std::sort(_farFirst.begin(), _farFirst.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // Far to near must hold, so only neighbours that look alike share a draw.
    for (const auto& [distance, item] : _farFirst)
        Append(_transparent, *item, true);
    // Must follow the last `Append`, because the batches index this data, and come before the
    // shadow pass, which is the first to draw from it.
    _instanceBuffer.Upload(_instances);
}

void SceneRenderer::PlanOutlines(World& world, const View& view, GpuResources& gpu) {
    // Shells are copied out first: the batches point into _shellItems, which must not grow after.
    const auto& requests = _outlinePass.Requests(world);
    _shellItems.clear();
    std::vector<std::pair<size_t, size_t>> spans;
    for (const OutlineRequest& req : requests) {
        size_t first = _shellItems.size();
        for (const Renderer* r : req.renderers) {
            auto it = _drawCache.find(r);
            // An entry from an earlier frame has a `firstItem` that no longer matches `_items`, as
            // with a renderer that has been disabled.
            if (it == _drawCache.end() || it->second.lastFrame != _frame) continue;
            const size_t at = it->second.firstItem;
            // Catches a renderer that added no items this frame, such as one with outline
            // materials alone; its `firstItem` may be another's item.
            if (at >= _items.size() || _items[at].renderer != r) continue;
            const Item& item = _items[at];
            if (!Sees(view, item)) continue;
            const GpuMesh* shell = _outlinePass.Shell(*r, gpu);
            if (!shell) continue;
            // The first item stands for the whole renderer: its matrices, layer and bounds are
            // kept, while the mesh becomes the shell, whose triangles all lie in submesh 0.
            Item s = item;
            s.mesh = shell;
            s.submesh = 0;
            _shellItems.push_back(s);
        }
        // Recorded even when empty, so that `spans[i]` belongs to `requests[i]` in the loop below.
        spans.push_back({first, _shellItems.size() - first});
    }
    for (size_t i = 0; i < requests.size(); ++i) {
        auto [first, count] = spans[i];
        if (count == 0) continue;
        size_t firstBatch = _outlineParts.size();
        // Shells are not merged, so each has a batch and a draw of its own.
        for (size_t k = first; k < first + count; ++k)
            Append(_outlineParts, _shellItems[k], false);
        _outlines.push_back({requests[i].style, firstBatch, _outlineParts.size() - firstBatch});
    }
}

// With `material` false the program and its uniforms are left as the caller set them, which is how
// the shadow and outline passes reuse this function with their own programs.
void SceneRenderer::DrawBatch(const Batch& batch, bool material) {
    const Item& look = *batch.look;
    if (material) {
        // The white texture stands for no texture, and the plain program then saves the sampling.
        bool textured = look.texture != _white;
        GlProgram& p = textured ? _mesh : _plain;
        // `_current` avoids binding the same program twice. Code that binds another program before
        // material draws has to update it, or the uniforms below would go to the wrong one.
        if (_current != &p) {
            p.Use();
            _current = &p;
        }
        p.Set("uColor", look.color);
        p.Set("uLit", look.lit ? 1 : 0);
        if (textured) {
            p.Set("uUvTransform", look.uvTransform);
            glBindTexture(GL_TEXTURE_2D, look.texture);
        }
    }
    auto range = look.mesh->submeshes[static_cast<size_t>(look.submesh)];
    // The draw call takes no starting instance, so the attributes themselves are pointed at the
    // batch's first one.
    _instanceBuffer.Bind(look.mesh->vao, batch.first);
    // The range's offset counts indices and GL wants bytes: an offset of 300 becomes 1200.
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(range.offset) * sizeof(GLuint)),
                            batch.count);
    ++_stats.meshDraws;
}

// Draws each planned outline in two passes over the same shells. It expects the scene's opaque
// depth to be in the target already and, when there are outlines, leaves its own program bound and
// noted in `_current`.
void SceneRenderer::DrawOutlines(Vector2 viewport, const Matrix4x4& viewProjection) {
    if (_outlines.empty()) return;
    _outline.Use();
    _current = &_outline;
    _outline.Set("uViewProjection", viewProjection);
    _outline.Set("uViewport", viewport);
    // Mask first: the object marks the stencil where its mask's depth test passes; the fill, pushed out
    // along smoothed normals, then colours only where the mask left nothing and its own test passes.
    auto depthTest = [](GLenum func) {
        // `GL_ALWAYS` with the test off gives the same picture, since depth writes are disabled
        // during both passes.
        if (func == GL_ALWAYS) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(func);
        }
    };
    for (const OutlinePlan& plan : _outlines) {
        const OutlineStyle& style = plan.style;
        auto parts = std::span(_outlineParts).subspan(plan.first, plan.count);
        // Each outline starts with an empty stencil, so one object's mask does not cut into
        // another's outline. The scissor set in `DrawCamera` keeps the clear inside the camera's
        // rectangle.
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // Writes the 1 where the depth test passes and leaves the stencil alone where it fails.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        depthTest(style.maskTest);
        // The mask redraws surfaces already in the depth buffer; the offset keeps it from losing to them.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -1.f);
        // A width of zero makes the vertex shader skip the widening, so the mask has the object's
        // true outline.
        _outline.Set("uOutlinePixels", 0.f);
        for (const Batch& p : parts)
            DrawBatch(p, false);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The fill passes where the stencil is not 1 and no longer changes it, so overlapping
        // shells of one outline share the same mask.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        depthTest(style.fillTest);
        // Back faces too: the widened shell of a closed mesh shows its far side around the edges.
        glDisable(GL_CULL_FACE);
        UseBlend(style.color.a < 0.999f);
        _outline.Set("uColor", style.color);
        _outline.Set("uOutlinePixels", style.width);
        for (const Batch& p : parts)
            DrawBatch(p, false);
        // Puts back the state the opaque pass had, because the next outline's mask and the
        // transparent batches count on it.
        glEnable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        UseBlend(false);
    }
}

// Draws line and trail renderers as strips turned towards this camera, which is why their vertices
// are rebuilt for each camera. The four work vectors are declared once, so their memory is reused.
void SceneRenderer::DrawRibbons(World& world, const Camera& camera, const Matrix4x4& viewProjection,
                                GpuResources& gpu, ImmediateBatch& batch) {
    Vector3 eye = camera.transform().position();
    std::vector<Vertex2> verts;
    std::vector<Vector3> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    auto visible = [&](const Renderer& r) {
        int layer = std::clamp(r.gameObject().layer(), 0, 31);
        return r.isActiveAndEnabled() && (camera.cullingMask & (1 << layer));
    };
    auto tint = [](const Renderer& r) {
        auto m = r.sharedMaterial();
        return m ? m->color : Color::White();
    };
    batch.Begin(viewProjection);
    for (LineRenderer* l : world.System<RenderLists>().lineRenderers()) {
        if (!visible(*l) || l->positionCount() < 2) continue;
        pts = l->positions();
        if (!l->useWorldSpace)
            for (auto& p : pts)
                p = Vector3(l->transform().localToWorldMatrix() * Vector4(p, 1.f));
        // Closing a loop repeats the first point at the end, so the last segment leads back to the
        // start.
        if (l->loop) pts.push_back(pts.front());
        widths.resize(pts.size());
        colors.resize(pts.size());
        Color t = tint(*l);
        for (size_t i = 0; i < pts.size(); ++i) {
            // Position along the line by point number, not by length: the third of 5 points is at
            // 2 / 4 = 0.5. At least two points are left here, so the divisor is not zero.
            float f = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
            widths[i] = l->WidthAt(f);
            colors[i] = l->ColorAt(f) * t;
        }
        verts.clear();
        AppendRibbon(verts, pts, widths, colors, eye);
        auto m = l->sharedMaterial();
        batch.Draw(verts, gpu.Texture(m ? m->mainTexture() : nullptr));
    }
    for (TrailRenderer* tr : world.System<RenderLists>().trailRenderers()) {
        // One stored point is enough, because the object's present position can supply the second.
        if (!visible(*tr) || tr->positionCount() < 1) continue;
        pts.clear();
        for (int i = 0; i < tr->positionCount(); ++i)
            pts.push_back(tr->GetPosition(i));
        // The newest end stays attached to the object between dropped points.
        if (glm::length(pts.back() - tr->transform().position()) > 1e-5f)
            pts.push_back(tr->transform().position());
        if (pts.size() < 2) continue;
        widths.resize(pts.size());
        colors.resize(pts.size());
        Color t = tint(*tr);
        // With three points `f` runs 1, 0.5, 0, so the oldest gets the end width and colour and
        // the newest the start ones.
        for (size_t i = 0; i < pts.size(); ++i) {
            // Oldest point first: it is the end of the trail.
            float f = 1.f - static_cast<float>(i) / static_cast<float>(pts.size() - 1);
            widths[i] = Mathf::Lerp(tr->startWidth, tr->endWidth, f);
            Color c = tr->startColor + (tr->endColor - tr->startColor) * f;
            colors[i] = c * t;
        }
        verts.clear();
        AppendRibbon(verts, pts, widths, colors, eye);
        auto m = tr->sharedMaterial();
        batch.Draw(verts, gpu.Texture(m ? m->mainTexture() : nullptr));
    }
}

// Builds one quad per particle facing the camera and draws those of all systems together, in list
// order and without sorting by distance.
void SceneRenderer::DrawParticles(World& world, const Camera& camera, const Matrix4x4& viewProjection,
                                  ImmediateBatch& batch) {
    Quaternion camRot = camera.transform().rotation();
    Vector3 right = camRot * Vector3{1.f, 0.f, 0.f}, up = camRot * Vector3{0.f, 1.f, 0.f};
    std::vector<Vertex2> verts;
    for (ParticleSystem* ps : world.System<RenderLists>().particleSystems()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
        int layer = std::clamp(ps->gameObject().layer(), 0, 31);
        if (!(camera.cullingMask & (1 << layer))) continue;
        bool local = ps->simulationSpace == ParticleSystemSimulationSpace::Local;
        const Matrix4x4& m = ps->transform().localToWorldMatrix();
        for (const Particle& p : ps->particles()) {
            // In local space the transform moves the centre alone; the quad's size still comes
            // from the particle.
            Vector3 c = local ? Vector3(m * Vector4(p.position, 1.f)) : p.position;
            float a = p.rotation * Mathf::Deg2Rad, h = p.startSize * 0.5f;
            // Turns the camera's axes by the particle's angle, in the plane of the screen, and
            // scales them to half its size. At 90 degrees `r` points up and `u` points left.
            Vector3 r = (right * std::cos(a) + up * std::sin(a)) * h;
            Vector3 u = (up * std::cos(a) - right * std::sin(a)) * h;
            Vector3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
            const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            AppendQuad(verts, corners, uvs, p.startColor);
        }
    }
    batch.Begin(viewProjection);
    batch.Draw(verts, _particleTexture);
}

// Copies this camera's view and its planned batches into the pending capture, and returns at once
// when there is none. It has to run after `PlanBatches`, since it reads the batches and
// `_instances`.
void SceneRenderer::CaptureBatches(const Camera& camera, const Matrix4x4& vp, int x, int y, int w, int h) {
    FrameCapture* capture = FrameCapture::pending();
    if (!capture) return;
    FrameCapture::View view;
    view.viewProjection = vp;
    view.eye = camera.transform().position();
    view.forward = camera.transform().forward();
    view.shadowResolution = QualitySettings::shadowResolution();
    view.x = x;
    view.y = y;
    view.width = w;
    view.height = h;
    view.clearColor =
        camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
    view.background = camera.backgroundColor;
    // Taken before the push, so it is the index the new view will have.
    const size_t viewIndex = capture->views.size();
    capture->views.push_back(view);
    for (const auto* list : {&_opaque, &_transparent})
        for (const Batch& b : *list) {
            const Item& look = *b.look;
            if (!look.source || look.submesh >= look.source->subMeshCount()) continue;
            const void* key = &look.source->submeshes[static_cast<size_t>(look.submesh)];
            // The address of a submesh's index list identifies it, so a submesh seen by several
            // batches or cameras is stored once and shared by index.
            auto [it, added] = _capturedMeshes.try_emplace(key, capture->meshes.size());
            if (added) {
                const eng::Mesh& m = *look.source;
                FrameCapture::MeshData d;
                d.positions = m.vertices;
                d.normals = m.normals;
                d.uvs = m.uv[0];
                for (int i : m.submeshes[static_cast<size_t>(look.submesh)])
                    d.indices.push_back(static_cast<uint32_t>(i));
                capture->meshes.push_back(std::move(d));
            }
            FrameCapture::Draw d{viewIndex, it->second, look.color,       list == &_transparent,
                                 look.lit,  -1,         look.uvTransform, {}};
            // The index stays -1 for a surface without a texture.
            if (look.texture != _white) d.texture = CaptureTexture(*capture, look.texture);
            for (size_t i = b.first; i < b.first + static_cast<size_t>(b.count); ++i)
                d.models.push_back(_instances[i].model);
            capture->draws.push_back(std::move(d));
        }
}

// Returns the texture's index in the capture, reading its pixels back from the GPU the first time
// it is met. The index is the list's size before the push below.
int SceneRenderer::CaptureTexture(FrameCapture& capture, GLuint texture) {
    auto [it, added] = _capturedTextures.try_emplace(texture, static_cast<int>(capture.textures.size()));
    if (!added) return it->second;
    FrameCapture::TextureData t;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &t.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &t.height);
    t.rgba.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!t.rgba.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    capture.textures.push_back(std::move(t));
    return it->second;
}

// Draws the opaque batches into the shadow map; transparent ones cast no shadow. If `Begin`
// declines, nothing is drawn and `End` is not called.
void SceneRenderer::DrawShadows(const Camera& camera) {
    if (_opaque.empty() && _transparent.empty()) return;
    if (!_shadow.Begin(_lights.sun(), camera.transform().position(), camera.transform().forward(),
                       QualitySettings::shadowResolution()))
        return;
    for (const Batch& b : _opaque)
        DrawBatch(b, false);
    _shadow.End();
}

// Draws one camera into `target`. The instance data is planned and uploaded first because the
// shadow pass draws from it.
void SceneRenderer::DrawCamera(World& world, Camera& camera, GlTarget& target, GpuResources& gpu,
                               ImmediateBatch& batch, UiRenderer& ui) {
    PlanBatches(world, ViewOf(camera), gpu);
    DrawShadows(camera);
    // Bound after the shadow pass, so whatever framebuffer that left bound is replaced.
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    Rect px = camera.pixelRect();
    int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
    int w = static_cast<int>(std::lround(px.width)), h = static_cast<int>(std::lround(px.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // `glClear` ignores the viewport, so the scissor is what keeps a camera's clear inside its own
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // With the depth mask off, `glClear` would leave the old depth in place.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            // Both modes fill with the background colour, written with alpha 1 whatever the
            // colour's own alpha.
            Color bg = camera.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    ++_stats.cameras;
    Matrix4x4 vp = ViewProjection(camera);
    CaptureBatches(camera, vp, x, y, w, h);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Content is wound clockwise seen from outside (left-handed), and the projection keeps that on screen.
    glFrontFace(GL_CW);
    UseBlend(false);
    // Both programs get the camera's uniforms up front, as `DrawBatch` may switch between them
    // from one batch to the next.
    for (GlProgram* p : {&_mesh, &_plain}) {
        p->Use();
        p->Set("uViewProjection", vp);
        p->Set("uTexture", 0);
        // Without any light surfaces show their plain colour rather than going dark.
        _lights.Apply(*p, camera.transform().position(), _shadow);
    }
    // The loop above ends on the plain program, and `_current` has to say so or `DrawBatch` would
    // skip or repeat a bind.
    _current = &_plain;
    glActiveTexture(GL_TEXTURE0);

    // Work is handed on every few thousand triangles: a software rasteriser draws what it has while the
    // rest of the frame is set up, where it would otherwise start at the end of the frame.
    constexpr size_t kFlushTriangles = 2000;
    size_t unflushed = 0;
    for (const Batch& b : _opaque) {
        DrawBatch(b, true);
        // Indices over three, times instances: 900 indices drawn 10 times are 3000 triangles,
        // enough for a flush.
        unflushed +=
            static_cast<size_t>(b.look->mesh->submeshes[static_cast<size_t>(b.look->submesh)].count / 3) *
            static_cast<size_t>(b.count);
        if (unflushed >= kFlushTriangles) {
            glFlush();
            unflushed = 0;
        }
    }
    // Comes after the opaque surfaces, whose depth the visible and hidden modes test against, and
    // before transparent ones, which blend over the outlines.
    DrawOutlines({static_cast<float>(w), static_cast<float>(h)}, vp);

    UseBlend(true);
    // Transparent surfaces are still tested against depth but do not write it, so they cannot hide
    // what is drawn after them.
    glDepthMask(GL_FALSE);
    for (const Batch& b : _transparent)
        DrawBatch(b, true);

    // A ribbon's winding depends on which way it runs across the screen, so its back faces must
    // show as well.
    glDisable(GL_CULL_FACE);
    DrawRibbons(world, camera, vp, gpu, batch);
    DrawParticles(world, camera, vp, batch);
    _stats.uiDraws += ui.DrawForCamera(
        world, camera, vp,
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)}, gpu,
        batch);
    // Restores what the next camera and the overlay start from.
    glDepthMask(GL_TRUE);
    UseBlend(false);
    glDisable(GL_SCISSOR_TEST);
}

// Shows a texture camera's picture on the screen when its render-image hook asks for that, and
// records the scale it was drawn at.
void SceneRenderer::StretchIfAsked(Camera& camera, const GlTarget& drawn, const GlTarget& screen) {
    if (!RunRenderImage(camera)) return;
    Rect v = camera.rect;
    float x0 = Mathf::Clamp01(v.x), y0 = Mathf::Clamp01(v.y), x1 = Mathf::Clamp01(v.xMax()),
          y1 = Mathf::Clamp01(v.yMax());
    // The camera's rect is in fractions of the screen: x 0.5 and width 0.5 on 1920 pixels give a
    // strip 960 wide starting at 960. A picture drawn 480 wide then counts as a scale of 0.5.
    Rect onScreen{x0 * screen.width, y0 * screen.height, (x1 - x0) * screen.width, (y1 - y0) * screen.height};
    StretchToScreen(drawn, screen, onScreen);
    if (onScreen.width > 0.f) _stats.renderScale = static_cast<float>(drawn.width) / onScreen.width;
    _stats.scaledWidth = drawn.width;
    _stats.scaledHeight = drawn.height;
}

// Draws the whole frame into the targets; copying to the window is left to
// `RenderTargets::Present`.
void SceneRenderer::Render(World& world, int width, int height, RenderTargets& targets, GpuResources& gpu,
                           ImmediateBatch& batch, UiRenderer& ui) {
    _stats = {};
    // The counter runs on since start-up for all windows, so this frame's share is the difference
    // taken at the end.
    uint64_t uploadsBefore = RenderCounters::canvasUploads;
    // Set before any drawing, because `DrawBatch` tells untextured items by this name.
    _white = gpu.white();
    gpu.Sweep();
    targets.Sweep();
    GlTarget& screen = targets.Screen(width, height);
    Collect(world, gpu);

    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && &c->world() == &world) cameras.push_back(c);
    // Lower depth draws first, so higher cameras end up on top; equal depths keep the order of
    // `allCameras`.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Screen pixels no camera covers are black rather than last frame's.
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screen.width, screen.height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Targets are settled before drawing: a camera shown stretched gives its texture back once drawn.
    std::vector<bool> toTexture;
    for (Camera* c : cameras) {
        RunPreCull(*c);
        // Noted after the pre-cull hook, so a target texture the hook sets counts, and kept
        // because `targetTexture` may be cleared before the second pass.
        toTexture.push_back(c->targetTexture != nullptr);
    }
    // Texture cameras first, so screen cameras of this frame can show what they drew.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < cameras.size(); ++i) {
            Camera* c = cameras[i];
            // Pass 0 lets through cameras that draw to a texture and pass 1 the others.
            if (toTexture[i] != (pass == 0)) continue;
            GlTarget* t = toTexture[i] ? targets.For(c->targetTexture) : &screen;
            // `For` gives null for a texture without a usable size, and its camera is then
            // skipped.
            if (t) DrawCamera(world, *c, *t, gpu, batch, ui);
            if (t && toTexture[i]) StretchIfAsked(*c, *t, screen);
        }

    // The overlay is drawn over the whole screen after all cameras, so it lies on top of them.
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    glViewport(0, 0, screen.width, screen.height);
    _stats.uiDraws += ui.DrawOverlay(world, screen.width, screen.height, gpu, batch);
    _stats.canvasUploads = static_cast<int>(RenderCounters::canvasUploads - uploadsBefore);
    // Every camera has added its part by now, so the capture is completed and withdrawn. The two
    // maps hold indices into this capture's lists and must be emptied before another one starts.
    if (FrameCapture* capture = FrameCapture::pending()) {
        capture->width = screen.width;
        capture->height = screen.height;
        capture->toSun = _lights.sun().toLight;
        capture->lights = _lights;
        capture->done = true;
        FrameCapture::Request(nullptr);
        _capturedMeshes.clear();
        _capturedTextures.clear();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng::desktop
