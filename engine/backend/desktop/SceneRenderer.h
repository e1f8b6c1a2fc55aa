#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/desktop/GlProgram.h"
#include "engine/backend/desktop/GpuResources.h"
#include "engine/backend/desktop/ImmediateBatch.h"
#include "engine/backend/desktop/LitShading.h"
#include "engine/backend/desktop/MeshInstances.h"
#include "engine/backend/desktop/OutlinePass.h"
#include "engine/backend/desktop/RenderTargets.h"
#include "engine/backend/desktop/ShadowPass.h"

namespace eng {
class Camera;
class Renderer;
class World;
}  // namespace eng

namespace eng::desktop {

class UiRenderer;
struct FrameCapture;

/// Counts of the last frame, for the debug overlay and the benchmark.
struct FrameStats {
    int cameras = 0;
    int meshDraws = 0;
    int uiDraws = 0;
    /// Renderers whose draw data was rebuilt, and canvases re-uploaded (see RenderCounters).
    int drawRefreshes = 0;
    int canvasUploads = 0;
    /// The world's drawing size against the screen's, when a camera drew smaller and was stretched up.
    float renderScale = 1.f;
    int scaledWidth = 0, scaledHeight = 0;
};

/// Draws the world's presentation model: every enabled camera in depth order into the screen or its
/// texture, then the overlay canvases.
class SceneRenderer {
public:
    bool Init();
    /// Renders the frame into the screen target of `targets` (sized `width` x `height`).
    void Render(World& world, int width, int height, RenderTargets& targets, GpuResources& gpu,
                ImmediateBatch& batch, UiRenderer& ui);
    const FrameStats& stats() const { return _stats; }

private:
    struct Item {
        const GpuMesh* mesh;
        int submesh;
        Matrix4x4 model;
        glm::mat3 normalMatrix;
        Color color;
        GLuint texture;
        Vector4 uvTransform;
        bool lit;
        bool transparent;
        int layer;
        Bounds bounds;
        const Renderer* renderer;
        const eng::Mesh* source;  // what `mesh` was uploaded from; alive for the frame
        /// Items that look alike draw together; equal keys mean the same mesh range and material.
        bool SameLook(const Item& o) const {
            return mesh == o.mesh && submesh == o.submesh && texture == o.texture && lit == o.lit &&
                   color == o.color && uvTransform == o.uvTransform;
        }
    };
    /// One instanced draw: `count` items alike, whose instance data starts at `first`.
    struct Batch {
        const Item* look;
        size_t first;
        int count;
    };
    struct OutlinePlan {
        OutlineStyle style;
        size_t first;  // the parts' batches
        size_t count;
    };
    struct View {
        int layerMask;
        float cullDistance[32];
        Vector3 eye, forward;
        bool spherical;
    };
    /// A renderer's draw items as last built, kept while nothing they were built from changes.
    struct DrawEntry {
        uint64_t transformVersion = 0, drawVersion = 0;
        Matrix4x4 model{1.f};
        std::vector<uint64_t> materialVersions;
        const eng::Mesh* source = nullptr;
        const GpuMesh* mesh = nullptr;
        uint64_t meshSignature = 0;
        int layer = 0;
        std::vector<Item> items;
        /// Each item's texture, asked for again every frame so changed pixels are uploaded.
        std::vector<std::shared_ptr<Texture2D>> textures;
        std::vector<const Material*> claimed;  // outline materials, claimed again each frame
        uint64_t lastFrame = 0;
        size_t firstItem = 0;  // where this frame's items begin in _items
        bool Fits(const Renderer& r, const eng::Mesh* source, const GpuMesh& mesh);
    };
    void Collect(World& world, GpuResources& gpu);
    void Refresh(DrawEntry& entry, Renderer& r, const eng::Mesh* source, const GpuMesh& mesh,
                 GpuResources& gpu);
    void AddRenderer(Renderer& r, const std::shared_ptr<const eng::Mesh>& mesh, bool mayChange,
                     GpuResources& gpu);
    /// The sun's shadow map for this camera's planned batches.
    void DrawShadows(const Camera& camera);
    void DrawCamera(World& world, Camera& camera, GlTarget& target, GpuResources& gpu, ImmediateBatch& batch,
                    UiRenderer& ui);
    /// Shows a texture camera's image on the screen when its callbacks ask for it (a scaled render).
    void StretchIfAsked(Camera& camera, const GlTarget& drawn, const GlTarget& screen);
    static View ViewOf(const Camera& camera);
    static bool Sees(const View& view, const Item& item);
    void PlanBatches(World& world, const View& view, GpuResources& gpu);
    /// Batches of the outlined renderers' shells, after the surfaces' batches.
    void PlanOutlines(World& world, const View& view, GpuResources& gpu);
    /// Appends a batch for `item`, merged into the last batch when that one looks the same.
    void Append(std::vector<Batch>& batches, const Item& item, bool merge);
    void DrawBatch(const Batch& batch, bool material);
    /// Adds the camera's planned batches to the frame capture asked for, if any.
    /// Records the camera's view and batches into the pending capture, if any.
    void CaptureBatches(const Camera& camera, const Matrix4x4& viewProjection, int x, int y, int w, int h);
    /// The capture's index of `texture`, its pixels read back the first time.
    int CaptureTexture(FrameCapture& capture, GLuint texture);
    void DrawOutlines(Vector2 viewport, const Matrix4x4& viewProjection);
    void DrawRibbons(World& world, const Camera& camera, const Matrix4x4& viewProjection, GpuResources& gpu,
                     ImmediateBatch& batch);
    void DrawParticles(World& world, const Camera& camera, const Matrix4x4& viewProjection,
                       ImmediateBatch& batch);

    GlProgram _mesh, _plain, _outline;
    const GlProgram* _current = nullptr;
    GLuint _white = 0;
    MeshInstances _instanceBuffer;
    std::vector<MeshInstance> _instances;
    std::vector<Batch> _opaque, _transparent, _outlineParts;
    std::vector<OutlinePlan> _outlines;
    OutlinePass _outlinePass;
    std::vector<Item> _shellItems;
    std::vector<std::pair<size_t, const Item*>> _grouped;
    std::vector<std::pair<float, const Item*>> _nearFirst, _farFirst;
    // Opaque look groups: candidates by look hash, and each group's first item; kept to reuse their storage.
    std::unordered_map<uint64_t, std::vector<size_t>> _groupsByHash;
    std::vector<const Item*> _groupLooks;
    GLuint _particleTexture = 0;
    std::vector<Item> _items;
    std::unordered_map<const Renderer*, DrawEntry> _drawCache;
    uint64_t _frame = 0;
    // Baked blend-shape meshes, one per skinned renderer, kept while the renderer lives.
    struct Baked {
        std::weak_ptr<void> life;
        std::shared_ptr<eng::Mesh> mesh;
    };
    std::unordered_map<const void*, Baked> _baked;
    SceneLights _lights;
    ShadowPass _shadow;
    FrameStats _stats;
    std::unordered_map<const void*, size_t> _capturedMeshes;
    std::unordered_map<GLuint, int> _capturedTextures;
};

}  // namespace eng::desktop
