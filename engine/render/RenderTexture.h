#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"

namespace eng {

template <class C>
class FieldTable;

/// Render-target colour formats; numbers as stored in assets.
enum class RenderTextureFormat : int {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    Default = 7,
    DefaultHDR = 9,
    R8 = 16
};

/// A texture a camera draws into. Headless it holds no pixels; reading it back gives the clear colour of
/// the camera that targets it, unless a back end supplies real pixels.
class RenderTexture : public DataAsset {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height, int depth,
                  RenderTextureFormat format = RenderTextureFormat::Default);

    int width = 256;
    int height = 256;
    /// Depth buffer bits: 0, 16 or 24.
    int depth = 24;
    RenderTextureFormat format = RenderTextureFormat::Default;
    /// Samples per pixel: 1 (none), 2, 4 or 8.
    int antiAliasing = 1;
    /// Shown by the debug overlay and in messages.
    std::string label;

    /// Whether the device can draw into this format; the formats listed here all can.
    static bool SupportsFormat(RenderTextureFormat format);

    /// Allocates the target (at most once); false for a size below one pixel.
    bool Create();
    void Release() { _created = false; }
    bool IsCreated() const { return _created; }

    /// The texture ReadPixels reads from; null means the screen.
    static RenderTexture* active() { return s_active; }
    static void SetActive(RenderTexture* rt) { s_active = rt; }

    /// Gives `rect`'s pixels (bottom row first) of `source` (null: the screen); false lets the headless
    /// answer stand. The desktop back end installs one.
    using PixelSource =
        std::function<bool(const RenderTexture* source, Rect rect, std::vector<Color>& pixels)>;
    static void SetPixelSource(PixelSource source) { s_pixelSource = std::move(source); }
    static const PixelSource& pixelSource() { return s_pixelSource; }

    static void Reflect(FieldTable<RenderTexture>& f);

private:
    bool _created = false;
    static inline RenderTexture* s_active = nullptr;
    static inline PixelSource s_pixelSource;
};

}  // namespace eng
