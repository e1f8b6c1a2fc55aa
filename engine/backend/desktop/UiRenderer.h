#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/backend/desktop/GpuResources.h"
#include "engine/backend/desktop/ImmediateBatch.h"
#include "engine/backend/desktop/TextRenderer.h"

namespace eng {
class Camera;
class Canvas;
class Graphic;
class World;
struct UiCanvasEntry;
struct UiGraphicEntry;
struct UiSnapshot;
}  // namespace eng

namespace eng::desktop {

/// Draws canvases from the UI snapshot: overlays over the whole screen, camera and world-space canvases
/// within a camera's pass. Masks clip by scissor to the screen box of their rect.
class UiRenderer {
public:
    explicit UiRenderer(TextRenderer& text) : _text(text) {}
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    /// Overlay canvases (and camera canvases that have no camera), in sorting order. Returns draw calls.
    int DrawOverlay(World& world, int width, int height, GpuResources& gpu, ImmediateBatch& batch);
    /// World-space canvases this camera sees and the camera canvases that name it. `viewport` in pixels.
    int DrawForCamera(World& world, const Camera& camera, const Matrix4x4& viewProjection, Rect viewport,
                      GpuResources& gpu, ImmediateBatch& batch);

private:
    enum class Pass { Overlay, Camera };
    int Draw(World& world, Pass pass, const Camera* camera, const Matrix4x4& viewProjection, Rect viewport,
             GpuResources& gpu, ImmediateBatch& batch);
    struct Scissor {
        int x = 0, y = 0, w = -1, h = -1;  // w < 0: none
        bool operator==(const Scissor&) const = default;
    };
    /// Triangles that share one texture.
    struct Run {
        GLuint texture;
        std::vector<Vertex2> vertices;
    };
    /// Appends the graphic's runs, its corners placed by `m`.
    void AppendGraphic(const UiGraphicEntry& entry, const Matrix4x4& m, float pixelsPerUnit,
                       GpuResources& gpu);
    /// What one graphic's vertices were built from; equal keys build equal vertices.
    struct GraphicKey {
        const Graphic* graphic = nullptr;
        uint64_t version = 0;
        Matrix4x4 inCanvas{1.f};  // relative to the root canvas, so a canvas moved whole keeps its vertices
        Rect rect;
        Color color;
        const void* texture = nullptr;
        uint64_t textureVersion = 0;
        int clip = -1;
        bool shown = false;
        bool operator==(const GraphicKey&) const = default;
    };
    /// A stretch of a canvas's vertices drawn with one texture and clip.
    struct Piece {
        GLuint texture;
        int clip;
        size_t first, count;
    };
    /// One canvas's vertices as last built, in a buffer of its own, kept while its graphics stay the same.
    struct CanvasBuffer {
        float pixelsPerUnit = 0.f;
        uint64_t atlas = 0;
        std::vector<GraphicKey> keys;
        std::vector<size_t> graphicStart;  // each graphic's first vertex, then the end of the last
        std::vector<Piece> pieces;
        std::vector<Vertex2> vertices;  // as uploaded, for a frame capture
        ImmediateBatch::Stream stream;
        uint64_t lastFrame = 0;
    };
    /// A canvas as this pass draws it: its graphics in drawing order.
    struct FrameCanvas {
        const UiCanvasEntry* entry;
        const Canvas* root;
        Matrix4x4 rootWorld, rootInverse;
        float pixelsPerUnit;
        CanvasBuffer* buffer = nullptr;
        std::vector<const UiGraphicEntry*> graphics;
    };
    GraphicKey KeyOf(const UiGraphicEntry& entry, const Matrix4x4& rootInverse) const;
    /// Rebuilds and uploads the canvas's buffer when a graphic in it changed.
    void Prepare(FrameCanvas& canvas, GpuResources& gpu);
    /// Draws the canvas's graphics [from, to).
    void DrawGraphics(const FrameCanvas& canvas, size_t from, size_t to, const UiSnapshot& snapshot,
                      const Matrix4x4& viewProjection, Rect viewport, ImmediateBatch& batch);
    Scissor ClipFor(const UiSnapshot& snapshot, int clip, const Matrix4x4& viewProjection,
                    Rect viewport) const;

    TextRenderer& _text;
    std::vector<Vertex2> _vertices;
    std::map<std::pair<const Canvas*, const Camera*>, CanvasBuffer> _canvases;
    uint64_t _frame = 0;
    Scissor _scissor;
    int _draws = 0;
    std::vector<TextQuad> _quads;
    std::vector<Run> _runs;
};

}  // namespace eng::desktop
