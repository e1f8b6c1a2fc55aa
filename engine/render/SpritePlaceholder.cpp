#include "engine/render/SpritePlaceholder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace eng {

namespace {

constexpr int kSize = 64;

// A stable colour per name, so a missing image is recognisable on screen run after run.
Color TileColor(const std::string& name) {
    // Hashed by hand because std::hash may give other values with another library, and the colour
    // would change with it.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // The hue is split into six sectors. A remainder of 90 gives hue 1.5, x = 0.5 and sector 1, so
    // {0.5, 1, 0}, which the last line lifts to (0.65, 0.95, 0.35).
    float hue = static_cast<float>(h % 360u) / 60.f;
    float x = 1.f - std::fabs(std::fmod(hue, 2.f) - 1.f);
    Color rgb[] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    Color c = rgb[static_cast<int>(hue) % 6];
    return {0.35f + 0.6f * c.r, 0.35f + 0.6f * c.g, 0.35f + 0.6f * c.b, 1.f};
}

// Coverage of a shape whose signed distance (negative inside) is d pixels: one pixel of soft edge.
float Cover(float d) {
    return std::clamp(0.5f - d, 0.f, 1.f);
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // t is how far along the segment the nearest point lies; clamping it to the ends gives strokes
    // round caps. The two ends must differ, or this divides by zero.
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

float RoundedBoxDistance(float px, float py, float half, float radius) {
    // Measures from a box shrunk by the radius, then takes the radius off again, which rounds the
    // corners. With half 32 and radius 8, the centre has qx = qy = -24 and a distance of -24 - 8 =
    // -32.
    float qx = std::fabs(px) - (half - radius), qy = std::fabs(py) - (half - radius);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

Color Shade(PlaceholderShape shape, const Color& tile, float x, float y) {
    const float cx = x - kSize / 2.f, cy = y - kSize / 2.f;
    switch (shape) {
        case PlaceholderShape::Coin: {
            // A face inside a darker rim, with an inner ring struck into it.
            float r = std::hypot(cx, cy);
            // From outside in: the rim beyond 25 pixels, full brightness, the ring between 16.5
            // and 19.5, and full brightness again.
            float shade = r > 25.f ? 0.72f : std::fabs(r - 18.f) < 1.5f ? 0.8f : 1.f;
            return {shade, shade, shade, Cover(r - 30.f)};
        }
        case PlaceholderShape::Tick: {
            // Two strokes meet at (26, 18), the low point since y runs upwards. Taking the nearer
            // one joins them, and the 5 below makes each 10 pixels wide.
            float d = std::min(SegmentDistance(x, y, 12.f, 34.f, 26.f, 18.f),
                               SegmentDistance(x, y, 26.f, 18.f, 52.f, 48.f));
            return {1.f, 1.f, 1.f, Cover(d - 5.f)};
        }
        case PlaceholderShape::Tile:
            break;
    }
    float d = RoundedBoxDistance(cx, cy, kSize / 2.f, 8.f);
    // The outer four pixels form the darker frame.
    Color c = d > -4.f ? tile * 0.6f : tile;
    c.a = Cover(d);
    return c;
}

}  // namespace

PlaceholderShape PlaceholderShapeFor(const std::string& name) {
    // Folders don't count: "coins/star" is a tile. Without a slash, npos + 1 wraps to 0 and the
    // whole name is kept.
    std::string leaf = name.substr(name.find_last_of('/') + 1);
    std::transform(leaf.begin(), leaf.end(), leaf.begin(), [](unsigned char c) { return std::tolower(c); });
    // Tested first, so a name with both "coin" and "check" is a coin.
    if (leaf.find("coin") != std::string::npos) return PlaceholderShape::Coin;
    if (leaf.find("tick") != std::string::npos || leaf.find("check") != std::string::npos)
        return PlaceholderShape::Tick;
    return PlaceholderShape::Tile;
}

std::shared_ptr<Texture2D> MakePlaceholderTexture(const std::string& name) {
    const PlaceholderShape shape = PlaceholderShapeFor(name);
    const Color tile = TileColor(name);
    std::vector<Color> pixels(kSize * kSize);
    // Sampling at pixel centres, hence the 0.5, keeps the shapes centred on 32 symmetrical.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels[y * kSize + x] = Shade(shape, tile, x + 0.5f, y + 0.5f);
    auto texture = std::make_shared<Texture2D>(kSize, kSize);
    texture->name = name;
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

}  // namespace eng
