#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/desktop/GpuResources.h"
#include "engine/core/Math.h"

namespace eng {
class Material;
class Outline;
class Renderer;
class World;
}  // namespace eng

namespace eng::desktop {

/// How one outline draws: the depth test of its mask and of its fill, the fill's width in pixels and colour.
struct OutlineStyle {
    GLenum maskTest = GL_ALWAYS;
    GLenum fillTest = GL_ALWAYS;
    float width = 2.f;
    Color color = Color::White();

    /// From the outline materials' "_ZTest" (platform compare numbers), "_OutlineWidth" and "_OutlineColor".
    static OutlineStyle FromMaterials(const Material& mask, const Material& fill);
    /// The platform component's three modes, drawn as the same two passes.
    static OutlineStyle FromOutline(const Outline& outline);
};

/// The GL depth function of a platform compare-function number; unknown numbers compare always.
GLenum DepthFunctionOf(int compare);

/// One outline to draw this frame: its style and the renderers it surrounds.
struct OutlineRequest {
    OutlineStyle style;
    std::vector<const Renderer*> renderers;
};

/// Collects the frame's outlines and keeps, per mesh, the shell the fill pushes out: the mesh's
/// triangles in one range with smoothed normals (the prepared ones when the mesh has them).
class OutlinePass {
public:
    void BeginFrame();
    /// True for an outline material; its renderer is noted for the outline and the material is not
    /// drawn as a surface.
    bool Claim(const Renderer& renderer, const Material& material);
    /// Whether Claim would take `material`.
    static bool IsOutlineMaterial(const Material& material);
    /// The platform components' outlines, then the claimed ones, in the order they were met.
    const std::vector<OutlineRequest>& Requests(World& world);
    /// The shell of the mesh `renderer` draws; null when it has none.
    const GpuMesh* Shell(const Renderer& renderer, GpuResources& gpu);

private:
    struct Claimed {
        const Renderer* renderer;
        const Material* mask = nullptr;
        const Material* fill = nullptr;
    };
    struct ShellEntry {
        std::weak_ptr<const eng::Mesh> source;
        std::shared_ptr<eng::Mesh> shell;
        size_t vertexCount = 0;
    };
    std::vector<Claimed> _claimed;
    std::vector<OutlineRequest> _requests;
    std::unordered_map<const eng::Mesh*, ShellEntry> _shells;
};

}  // namespace eng::desktop
