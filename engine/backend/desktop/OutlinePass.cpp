/*
 * Gathers the outlines to draw and supplies the widened geometry's source mesh for them.
 * `BeginFrame` opens a frame, `Claim` then pairs mask and fill materials met on renderers, and
 * `Requests` merges those pairs with the `Outline` components of the world. `Shell` gives the
 * smoothed copy of a renderer's mesh, cached in `_shells` until the mesh is gone. Claims are kept
 * as raw pointers, so they are good for the current frame and have to be made again in the next.
 */
#include "engine/backend/desktop/OutlinePass.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlineShading.h"
#include "engine/render/RenderLists.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng::desktop {

namespace {

// A skinned renderer carries its mesh itself; any other needs a `MeshFilter` on the same object,
// and without one the result is null.
std::shared_ptr<const eng::Mesh> MeshOf(const Renderer& r) {
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r)) return skinned->sharedMesh;
    if (const auto* filter = r.gameObject().GetComponent<MeshFilter>()) return filter->sharedMesh();
    return nullptr;
}

// The triangles once: a submesh that repeats all the others (added so extra materials cover the whole
// mesh) is left out.
std::vector<int> TrianglesOnce(const eng::Mesh& mesh) {
    size_t count = mesh.submeshes.size();
    if (count > 1) {
        size_t before = 0;
        for (size_t i = 0; i + 1 < count; ++i)
            before += mesh.submeshes[i].size();
        // The check compares index counts: submeshes of 300, 600 and 900 indices give 900 before
        // the last, so the last is dropped and 900 indices remain instead of 1800.
        if (before == mesh.submeshes.back().size()) --count;
    }
    std::vector<int> out;
    for (size_t i = 0; i < count; ++i)
        out.insert(out.end(), mesh.submeshes[i].begin(), mesh.submeshes[i].end());
    return out;
}

std::shared_ptr<eng::Mesh> BuildShell(const eng::Mesh& mesh) {
    auto shell = std::make_shared<eng::Mesh>();
    shell->vertices = mesh.vertices;
    const auto& stored = mesh.uv3D[kSmoothNormalChannel];
    // Prepared normals are used when there is exactly one per vertex; otherwise they are computed
    // from the mesh.
    std::vector<Vector3> smooth = stored.size() == mesh.vertices.size() ? stored : SmoothedNormals(mesh);
    shell->normals.resize(mesh.vertices.size());
    for (size_t i = 0; i < smooth.size(); ++i) {
        // A normal of almost no length gives no direction to push the vertex in, so the mesh's own
        // normal takes its place where there is one.
        bool none = glm::length(smooth[i]) <= 1e-5f;
        shell->normals[i] = none && i < mesh.normals.size() ? mesh.normals[i] : smooth[i];
    }
    shell->SetTriangles(TrianglesOnce(mesh));
    shell->RecalculateBounds();
    return shell;
}

}  // namespace

// Zero, 8 and anything else outside 1 to 7 end in the default. `SceneRenderer::DrawOutlines` turns
// the depth test off for `GL_ALWAYS`.
GLenum DepthFunctionOf(int compare) {
    switch (compare) {
        case 1:
            return GL_NEVER;
        case 2:
            return GL_LESS;
        case 3:
            return GL_EQUAL;
        case 4:
            return GL_LEQUAL;
        case 5:
            return GL_GREATER;
        case 6:
            return GL_NOTEQUAL;
        case 7:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}

OutlineStyle OutlineStyle::FromMaterials(const Material& mask, const Material& fill) {
    OutlineStyle s;
    s.maskTest = DepthFunctionOf(mask.GetInt("_ZTest"));
    s.fillTest = DepthFunctionOf(fill.GetInt("_ZTest"));
    s.width = fill.GetFloat("_OutlineWidth");
    s.color = fill.GetColor("_OutlineColor");
    return s;
}

OutlineStyle OutlineStyle::FromOutline(const Outline& outline) {
    OutlineStyle s;
    s.width = outline.outlineWidth;
    s.color = outline.outlineColor;
    // Both tests start as `GL_ALWAYS`, so the first mode changes nothing. The other two restrict
    // the fill and leave the mask covering the whole object, hidden parts included.
    switch (outline.outlineMode) {
        case OutlineMode::OutlineAll:
            break;
        case OutlineMode::OutlineVisible:
            s.fillTest = GL_LEQUAL;
            break;
        case OutlineMode::OutlineHidden:
            s.fillTest = GL_GREATER;
            break;
    }
    return s;
}

// Must run before the frame's first `Claim`, or pairs from the last frame, with pointers that may
// be dead, would be drawn again.
void OutlinePass::BeginFrame() {
    _claimed.clear();
    std::erase_if(_shells, [](const auto& kv) { return kv.second.source.expired(); });
}

bool OutlinePass::IsOutlineMaterial(const Material& material) {
    return material.shader == kOutlineMaskShader || material.shader == kOutlineFillShader;
}

bool OutlinePass::Claim(const Renderer& renderer, const Material& material) {
    bool mask = material.shader == kOutlineMaskShader, fill = material.shader == kOutlineFillShader;
    if (!mask && !fill) return false;
    // Looks for an entry of this renderer whose slot is still free. Materials met as mask, mask,
    // fill, fill thus make two entries, the first fill completing the first mask and the second
    // fill the second.
    auto it = std::find_if(_claimed.begin(), _claimed.end(), [&](const Claimed& c) {
        return c.renderer == &renderer && (mask ? !c.mask : !c.fill);
    });
    if (it == _claimed.end()) it = _claimed.insert(_claimed.end(), {&renderer});
    (mask ? it->mask : it->fill) = &material;
    return true;
}

// Rebuilds the list on each call and returns a reference to it, so the result holds until the next
// call. Components with a width of zero or less are left out.
const std::vector<OutlineRequest>& OutlinePass::Requests(World& world) {
    _requests.clear();
    for (Outline* o : world.System<RenderLists>().outlines()) {
        if (!o->isActiveAndEnabled() || o->outlineWidth <= 0.f) continue;
        OutlineRequest req{OutlineStyle::FromOutline(*o), {}};
        for (Renderer* r : o->gameObject().GetComponentsInChildren<Renderer>())
            req.renderers.push_back(r);
        _requests.push_back(std::move(req));
    }
    // A mask without its fill draws nothing visible, so only complete pairs count.
    for (const Claimed& c : _claimed)
        if (c.mask && c.fill)
            _requests.push_back({OutlineStyle::FromMaterials(*c.mask, *c.fill), {c.renderer}});
    return _requests;
}

const GpuMesh* OutlinePass::Shell(const Renderer& renderer, GpuResources& gpu) {
    std::shared_ptr<const eng::Mesh> mesh = MeshOf(renderer);
    if (!mesh || mesh->vertices.empty()) return nullptr;
    ShellEntry& e = _shells[mesh.get()];
    // The map is keyed by address, which a new mesh can reuse after the old one dies; comparing
    // the weak pointer catches that. A changed vertex count also forces a rebuild.
    if (e.source.lock() != mesh || !e.shell || e.vertexCount != mesh->vertices.size()) {
        e = {mesh, BuildShell(*mesh), mesh->vertices.size()};
    }
    return gpu.Mesh(e.shell, false);
}

}  // namespace eng::desktop
