/*
 * Stores a texture as float colours in one array, row after row from the bottom, and converts to
 * and from 8-bit PNG data. PNG rows run from the top, so encoding and decoding both flip them.
 * Load finds a name in the cache or reads its file, decodes it through LoadImage and caches the
 * result only if that worked. The array's size must stay equal to width times height, since pixel
 * access computes its index from them.
 */
#include "engine/render/Texture2D.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteCache.h"

namespace eng {

namespace RenderAssets::detail {
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& TextureCache() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    return cache;
}
}  // namespace RenderAssets::detail

namespace {
uint8_t ToByte(float v) {
    // The cast cuts off the fraction, so adding 0.5 rounds to the nearest: 0.5 becomes 127.5 + 0.5
    // = 128. Clamping first keeps the result within a byte.
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f);
}
}  // namespace

// Sizes below 1 are raised to 1, so there is at least one pixel and the clamp ranges in GetPixel
// stay valid.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _format(format) {
    _pixels.assign(static_cast<size_t>(_width) * _height, Color::Clear());
}

// Reading outside the texture gives the nearest edge pixel, whereas SetPixel ignores a position
// outside it.
Color Texture2D::GetPixel(int x, int y) const {
    x = Mathf::Clamp(x, 0, _width - 1);
    y = Mathf::Clamp(y, 0, _height - 1);
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<size_t>(y) * _width + x] = c;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    // Taking a list of another length would break the match between the array and the texture's
    // size.
    if (pixels.size() != _pixels.size()) {
        Log::Error("Texture2D {}: SetPixels got {} pixels for a {}x{} texture", name, pixels.size(), _width,
                   _height);
        return false;
    }
    _pixels = pixels;
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> rgba(_pixels.size() * 4);
    for (int y = 0; y < _height; ++y) {
        // With a height of 4, output row 0 comes from stored row 3 and output row 3 from stored
        // row 0.
        const Color* row = &_pixels[static_cast<size_t>(_height - 1 - y) * _width];
        uint8_t* out = &rgba[static_cast<size_t>(y) * _width * 4];
        for (int x = 0; x < _width; ++x) {
            out[x * 4 + 0] = ToByte(row[x].r);
            out[x * 4 + 1] = ToByte(row[x].g);
            out[x * 4 + 2] = ToByte(row[x].b);
            out[x * 4 + 3] = ToByte(row[x].a);
        }
    }
    return png::Encode(_width, _height, rgba);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Everything is checked before a member changes, so a failed load leaves the old image whole.
    // The byte count is checked too, as the loops below index rgba by w and h.
    if (bytes.empty() || !png::Decode(bytes, w, h, rgba) || w < 1 || h < 1 ||
        rgba.size() != static_cast<size_t>(w) * h * 4)
        return false;
    // The texture takes on the image's size, whatever it was before; _format is left as it is.
    _width = w;
    _height = h;
    _pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
        Color* row = &_pixels[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x)
            row[x] = {in[x * 4] / 255.f, in[x * 4 + 1] / 255.f, in[x * 4 + 2] / 255.f, in[x * 4 + 3] / 255.f};
    }
    Apply();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& name) {
    auto& cache = RenderAssets::detail::TextureCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::ifstream in(RenderAssets::SpritesFolder() / (name + ".png"), std::ios::binary);
    // A missing file is reported only by the null result, while one that can't be decoded also
    // logs a warning. Neither is cached, so the next call tries the disk again.
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 1x1 size is just a start, as LoadImage replaces it.
    auto tex = std::make_shared<Texture2D>(1, 1);
    if (!tex->LoadImage(bytes)) {
        Log::Warning("Texture2D: {}.png in {} is not a readable image", name,
                     RenderAssets::SpritesFolder().string());
        return nullptr;
    }
    tex->name = name;
    // Callers asking for the same name share this one texture, so a pixel changed through one of
    // them shows for all.
    cache[name] = tex;
    return tex;
}

}  // namespace eng
