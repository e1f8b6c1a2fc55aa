#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// Pixel layouts a texture may be created with; the CPU copy is always full colour.
enum class TextureFormat : int { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

/// A texture whose pixels live on the CPU. Pixel (0, 0) is the bottom-left corner and pixel lists run
/// bottom row first, left to right, as a GPU samples them; PNG bytes run top row first.
class Texture2D {
public:
    /// Starts transparent black. Sizes below one pixel become one pixel.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    std::string name;
    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }

    /// Coordinates outside the texture clamp to its edge.
    Color GetPixel(int x, int y) const;
    /// Coordinates outside the texture are ignored.
    void SetPixel(int x, int y, Color c);
    /// Bottom row first.
    const std::vector<Color>& GetPixels() const { return _pixels; }
    /// Bottom row first; a list of the wrong length is refused with an error and changes nothing.
    bool SetPixels(const std::vector<Color>& pixels);
    /// Reads the pixels inside `source` from the active render texture (the screen when none is
    /// active) into this texture at (destX, destY); the part outside this texture is dropped.
    void ReadPixels(Rect source, int destX, int destY);
    /// Marks the pixels for upload; the back end re-uploads when version() has moved.
    void Apply() { ++_version; }
    uint64_t version() const { return _version; }

    /// PNG bytes of the pixels (8 bits per channel, top row first as PNG stores them).
    std::vector<uint8_t> EncodeToPNG() const;
    /// Replaces size and pixels with a PNG or JPEG image; false (texture unchanged) for other bytes.
    bool LoadImage(const std::vector<uint8_t>& bytes);

    /// A texture by name from the sprites folder (`name`.png), shared by every caller; null when missing.
    static std::shared_ptr<Texture2D> Load(const std::string& name);

private:
    int _width, _height;
    TextureFormat _format;
    std::vector<Color> _pixels;
    uint64_t _version = 1;
};

}  // namespace eng
