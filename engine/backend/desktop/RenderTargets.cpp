/*
 * Owns the off-screen framebuffers that cameras draw into: one for the screen and one for each
 * render texture drawn to. `Screen` and `For` hand out targets and go through `Resize`, which
 * rebuilds the GL objects when the size differs. The finished screen then goes to the window
 * through `Present` or to memory through the read functions. Texture targets are keyed by address
 * and paired with a weak pointer, so `Sweep` can free those whose texture has died. These calls
 * need the GL context to be current.
 */
#include "engine/backend/desktop/RenderTargets.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng::desktop {

RenderTargets::~RenderTargets() {
    Destroy(_screen);
    for (auto& [key, e] : _textures)
        Destroy(e.target);
}

// Resets the struct after deleting its GL objects, so a second call on the same target does
// nothing. `For` relies on this when it destroys a target that was just default-made.
void RenderTargets::Destroy(GlTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depthStencil) glDeleteRenderbuffers(1, &t.depthStencil);
    t = {};
}

void RenderTargets::Resize(GlTarget& t, int width, int height) {
    // A size of zero, as a minimised window may report, becomes 1 x 1, so the target still has
    // storage.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (t.fbo && t.width == width && t.height == height) return;
    Destroy(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &t.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render target {}x{} is incomplete", width, height);
    // New storage has undefined contents, so it starts as opaque black. The new framebuffer stays
    // bound on return; callers bind the one they need before drawing.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

GlTarget& RenderTargets::Screen(int width, int height) {
    Resize(_screen, width, height);
    return _screen;
}

GlTarget* RenderTargets::For(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture || texture->width < 1 || texture->height < 1) return nullptr;
    // A camera drawing into a texture makes it exist, as the GPU would on first use.
    if (!texture->IsCreated()) texture->Create();
    auto& e = _textures[texture.get()];
    // A fresh entry has an empty owner and lands here too. An owner that is dead or different
    // means the address was reused, and the old target belongs to another texture.
    if (e.owner.expired() || e.owner.lock() != texture) {
        Destroy(e.target);
        e.owner = texture;
    }
    Resize(e.target, texture->width, texture->height);
    return &e.target;
}

// The result has `w` x `h` colours, where negative sizes count as zero. It returns false without
// touching `pixels` if the source has no live target.
bool RenderTargets::ReadPixels(const RenderTexture* source, Rect rect, std::vector<Color>& pixels) {
    GlTarget* t = &_screen;
    if (source) {
        auto it = _textures.find(source);
        if (it == _textures.end() || it->second.owner.expired()) return false;
        t = &it->second.target;
    }
    if (!t->fbo) return false;
    int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    int w = std::max(0, static_cast<int>(rect.width)), h = std::max(0, static_cast<int>(rect.height));
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4, 0);
    // Parts of the rect outside the target read as transparent black, as GL leaves them undefined.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The rect is cut to the target, and GL is asked for that part alone.
    int x1 = std::min(x + w, t->width), y1 = std::min(y + h, t->height);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    // Some drivers (llvmpipe under load) hand back a frame that is still being drawn otherwise.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (x1 > x0 && y1 > y0) {
        std::vector<uint8_t> part(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4);
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, part.data());
        // Moves the part to its place within the rect. For a rect at (-2, -1) of 4 x 3 the part
        // starts at (0, 0), so its first pixel goes to index (0 + 1) * 4 + 2 = 6, which is row 1,
        // column 2.
        for (int row = 0; row < y1 - y0; ++row)
            std::copy_n(&part[static_cast<size_t>(row) * (x1 - x0) * 4], static_cast<size_t>(x1 - x0) * 4,
                        &bytes[(static_cast<size_t>(row + y0 - y) * w + (x0 - x)) * 4]);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {bytes[i * 4] / 255.f, bytes[i * 4 + 1] / 255.f, bytes[i * 4 + 2] / 255.f,
                     bytes[i * 4 + 3] / 255.f};
    return true;
}

bool RenderTargets::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_screen.fbo) return false;
    width = _screen.width;
    height = _screen.height;
    std::vector<uint8_t> bottomFirst(static_cast<size_t>(width) * height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screen.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    rgba.resize(bottomFirst.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomFirst[static_cast<size_t>(height - 1 - y) * row], row,
                    &rgba[static_cast<size_t>(y) * row]);
    // Sets the fourth byte of each pixel, so the alpha that blending left in the target does not
    // reach the image.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

void RenderTargets::Present(int windowWidth, int windowHeight) {
    if (!_screen.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _screen.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The whole target is stretched over the window, with linear filtering where the two sizes
    // differ.
    glBlitFramebuffer(0, 0, _screen.width, _screen.height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTargets::Sweep() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            Destroy(it->second.target);
            // `erase` returns the next entry, so the iterator moves on by itself in this branch.
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::desktop
