#pragma once

#include <vector>

#include "engine/backend/desktop/GpuResources.h"
#include "engine/backend/desktop/ImmediateBatch.h"
#include "engine/backend/desktop/TextRenderer.h"

namespace eng {
class Camera;
class World;
struct UiGraphicEntry;
struct UiSnapshot;
}  // namespace eng

namespace eng::desktop {

/// Draws canvases from the UI snapshot: overlays over the whole screen, camera and world-space canvases
/// within a camera's pass. Masks clip by scissor to the screen box of their rect.
class UiRenderer {
public:
    explicit UiRenderer(TextRenderer& text) : _text(text) {}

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
    void AppendGraphic(const UiGraphicEntry& entry, float pixelsPerUnit, GpuResources& gpu);
    /// A stretch of the frame's vertices drawn with one texture and clip.
    struct Command {
        GLuint texture;
        Scissor scissor;
        size_t first, count;
    };
    void Submit(const Run& run, const Scissor& scissor);
    /// Uploads every queued vertex at once, then draws the commands in order.
    void Execute(ImmediateBatch& batch);
    Scissor ClipFor(const UiSnapshot& snapshot, int clip, const Matrix4x4& viewProjection,
                    Rect viewport) const;

    TextRenderer& _text;
    std::vector<Vertex2> _vertices;
    std::vector<Command> _commands;
    Scissor _scissor;
    int _draws = 0;
    std::vector<TextQuad> _quads;
    std::vector<Run> _runs;
};

}  // namespace eng::desktop
