#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace eng::desktop {

/// A framebuffer with a colour texture and a depth-stencil buffer.
struct GlTarget {
    GLuint fbo = 0, color = 0, depthStencil = 0;
    int width = 0, height = 0;
};

/// The off-screen copy of the screen (so screenshots and ReadPixels see the finished frame at any point
/// of the next one) and one target per render texture in use.
class RenderTargets {
public:
    RenderTargets() = default;
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;
    ~RenderTargets();

    /// The screen's target, resized to `width` x `height`.
    GlTarget& Screen(int width, int height);
    GlTarget& screen() { return _screen; }
    /// The render texture's target, made or resized to its current size.
    GlTarget* For(const std::shared_ptr<RenderTexture>& texture);
    /// Pixels of `rect` (bottom row first) from a render texture's target or the screen (null).
    bool ReadPixels(const RenderTexture* source, Rect rect, std::vector<Color>& pixels);
    /// The screen as RGBA8, rows top first, fully opaque; false before the first frame.
    bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height);
    /// Copies the screen's target to the window's framebuffer.
    void Present(int windowWidth, int windowHeight);
    /// Drops targets of render textures that are gone.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<RenderTexture> owner;
        GlTarget target;
    };
    static void Resize(GlTarget& t, int width, int height);
    static void Destroy(GlTarget& t);
    GlTarget _screen;
    std::unordered_map<const RenderTexture*, Entry> _textures;
};

}  // namespace eng::desktop
