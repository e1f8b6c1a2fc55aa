/*
 * Keeps a CPU copy of a picture and erases it by writing alpha. Reset has to come first, since
 * Wipe, Clear and Sample do nothing without a layer. Wipe zeroes the alpha under a brush disc,
 * Sample averages the layer down into a smaller texture, and CleanShare works on whatever pixel
 * list it is given, holding no state of its own.
 */
#include "game/school/ChalkLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace game {

namespace {
bool AlphaByteIsZero(const eng::Color& c) {
    // Rounds as an 8-bit channel would: alpha 0.0019 gives 0.48 and counts as zero, 0.002 gives
    // 0.51 and does not.
    return std::lround(std::clamp(c.a, 0.f, 1.f) * 255.f) == 0;
}
}  // namespace

void ChalkLayer::Reset(const eng::Texture2D& picture) {
    // Each reset makes a new texture object, so a holder of an earlier texture() pointer keeps the
    // old layer until it fetches again.
    _layer = std::make_shared<eng::Texture2D>(picture.width(), picture.height(), eng::TextureFormat::RGBA32);
    _layer->name = picture.name + " (chalk)";
    _layer->SetPixels(picture.GetPixels());
    _layer->Apply();
}

void ChalkLayer::Release() {
    _layer.reset();
}

void ChalkLayer::Wipe(const eng::Material& wipe) {
    if (!_layer) return;
    eng::Color brush = wipe.GetColor("_BrushPos");
    float radiusSq = wipe.GetFloat("_Radius");
    if (radiusSq <= 0.f) return;
    const int w = _layer->width(), h = _layer->height();
    // The bounds need the plain radius while the disc test compares squares. With brush.r 0.5, a
    // squared radius of 0.0625 and 64 columns, the radius is 0.25 and columns 16 to 48 are
    // visited; the clamps cover a brush that hangs over the edge.
    const float radius = std::sqrt(radiusSq);
    // Only the rows and columns the disc can reach.
    int x0 = std::max(0, static_cast<int>(std::floor((brush.r - radius) * w)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil((brush.r + radius) * w)));
    int y0 = std::max(0, static_cast<int>(std::floor((brush.g - radius) * h)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil((brush.g + radius) * h)));
    bool changed = false;
    for (int y = y0; y <= y1; ++y) {
        // The half moves from the pixel's corner to its centre. Distances are in texture
        // coordinates, so on a picture that is not square the disc covers an ellipse of pixels.
        float dv = (y + 0.5f) / h - brush.g;
        for (int x = x0; x <= x1; ++x) {
            float du = (x + 0.5f) / w - brush.r;
            if (du * du + dv * dv > radiusSq) continue;
            eng::Color c = _layer->GetPixel(x, y);
            // Skipping cleared pixels leaves `changed` false when the brush rests on a wiped spot,
            // which saves the upload.
            if (c.a == 0.f) continue;
            c.a = 0.f;
            _layer->SetPixel(x, y, c);
            changed = true;
        }
    }
    if (changed) _layer->Apply();
}

void ChalkLayer::Clear() {
    if (!_layer) return;
    _layer->SetPixels(std::vector<eng::Color>(_layer->GetPixels().size(), eng::Color{0.f, 0.f, 0.f, 0.f}));
    _layer->Apply();
}

void ChalkLayer::Sample(eng::Texture2D& sample) const {
    if (!_layer) return;
    const int w = _layer->width(), h = _layer->height();
    const int sw = sample.width(), sh = sample.height();
    std::vector<eng::Color> out(static_cast<size_t>(sw) * sh);
    for (int sy = 0; sy < sh; ++sy) {
        // Integer bounds make neighbouring boxes meet without gaps: for 100 rows into 64, sy = 1
        // covers rows 1 and 2. The max keeps at least one row when the layer is smaller than the
        // sample, so n below is never zero.
        int ya = sy * h / sh, yb = std::max(ya + 1, (sy + 1) * h / sh);
        for (int sx = 0; sx < sw; ++sx) {
            int xa = sx * w / sw, xb = std::max(xa + 1, (sx + 1) * w / sw);
            eng::Color sum{0.f, 0.f, 0.f, 0.f};
            for (int y = ya; y < yb; ++y)
                for (int x = xa; x < xb; ++x) {
                    eng::Color c = _layer->GetPixel(x, y);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    sum.a += c.a;
                }
            float n = static_cast<float>((yb - ya) * (xb - xa));
            out[static_cast<size_t>(sy) * sw + sx] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    }
    sample.SetPixels(out);
}

float ChalkLayer::CleanShare(const std::vector<eng::Color>& pixels) {
    // Avoids 0 / 0; no pixels count as nothing cleaned.
    if (pixels.empty()) return 0.f;
    auto clean = std::ranges::count_if(pixels, AlphaByteIsZero);
    return static_cast<float>(clean) / static_cast<float>(pixels.size());
}

}  // namespace game
