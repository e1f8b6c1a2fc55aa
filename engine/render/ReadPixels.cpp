#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// Headless there is no image, so the best stand-in is what the camera would clear its target to.
Color HeadlessClearColor(const RenderTexture* source) {
    Camera* best = nullptr;
    for (Camera* c : Camera::allCameras()) {
        if (c->targetTexture.get() != source) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    if (!best && source) {
        // A camera kept disabled and rendered by hand still names its target.
        if (World* w = World::TryCurrent())
            for (Camera* c : w->FindObjectsOfType<Camera>(true))
                if (c->targetTexture.get() == source) best = c;
    }
    if (!best) return Color::Black();
    return best->clearFlags == CameraClearFlags::Depth || best->clearFlags == CameraClearFlags::Nothing
               ? Color::Black()
               : best->backgroundColor;
}

}  // namespace

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    const RenderTexture* rt = RenderTexture::active();
    int sw = std::max(0, static_cast<int>(source.width)), sh = std::max(0, static_cast<int>(source.height));
    if (sw == 0 || sh == 0) return;
    std::vector<Color> pixels;
    const auto& hook = RenderTexture::pixelSource();
    if (!hook || !hook(rt, source, pixels) || pixels.size() != static_cast<size_t>(sw) * sh)
        pixels.assign(static_cast<size_t>(sw) * sh, HeadlessClearColor(rt));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            SetPixel(destX + x, destY + y, pixels[static_cast<size_t>(y) * sw + x]);
}

}  // namespace eng
