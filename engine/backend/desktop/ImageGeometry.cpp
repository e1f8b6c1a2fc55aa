/*
 * Turns an image description into a flat triangle list, each vertex carrying a position in the
 * rect and a texture coordinate. BuildImageGeometry picks one builder by image type. Simple and
 * filled images are worked out in the unit square and pass through a Mapper, while sliced and
 * tiled ones compute rect and uv coordinates directly. The builders append to the caller's vector
 * without clearing it, so an image with nothing to show leaves it as it was.
 */
#include "engine/backend/desktop/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::desktop {

namespace {

// Work is done in the unit square, then mapped onto the rect and the sprite's uvs.
struct Mapper {
    // Held by reference, so a Mapper must not outlive the shape it was made from.
    const ImageShape& s;
    ImageVertex operator()(Vector2 n) const {
        return {{s.rect.x + n.x * s.rect.width, s.rect.y + n.y * s.rect.height},
                {s.uvRect.x + n.x * s.uvRect.width, s.uvRect.y + n.y * s.uvRect.height}};
    }
};

// Splits along the a-c diagonal, so the corners must be given in order round the perimeter;
// swapping two neighbours would fold the quad over itself.
void Quad(std::vector<ImageVertex>& out, ImageVertex a, ImageVertex b, ImageVertex c, ImageVertex d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

void UnitQuad(std::vector<ImageVertex>& out, const Mapper& map, Vector2 lo, Vector2 hi) {
    Quad(out, map(lo), map({lo.x, hi.y}), map(hi), map({hi.x, lo.y}));
}

// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 ExitPoint(Vector2 c, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    // In floats the cosine of 90 degrees is about -4e-8, not 0. For a centre on the left edge that
    // would make tx 0 and the exit point the centre itself, collapsing the triangle.
    if (std::fabs(d.x) < 1e-6f) d.x = 0.f;
    if (std::fabs(d.y) < 1e-6f) d.y = 0.f;
    const float inf = std::numeric_limits<float>::infinity();
    // Distance along the ray to the side it is heading for; a zero component never gets there,
    // hence infinity. From (0.5, 0.5) at 0 degrees tx is 0.5 and ty infinite, so the ray leaves at
    // (1, 0.5).
    float tx = d.x > 0.f ? (1.f - c.x) / d.x : d.x < 0.f ? -c.x / d.x : inf;
    float ty = d.y > 0.f ? (1.f - c.y) / d.y : d.y < 0.f ? -c.y / d.y : inf;
    Vector2 p = c + d * std::min(tx, ty);
    return glm::clamp(p, Vector2{0.f}, Vector2{1.f});
}

// A fan from `centre` over `sweep` degrees (negative is clockwise) from `start`. The edge between two
// consecutive directions is straight unless a corner lies between them, so corners are added as directions.
void RadialFan(std::vector<ImageVertex>& out, const Mapper& map, Vector2 centre, float start, float sweep) {
    if (std::fabs(sweep) < 1e-4f) return;
    float sign = sweep < 0.f ? -1.f : 1.f, span = std::fabs(sweep);
    std::vector<float> along{0.f};
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = corner - centre;
        // A centre that sits on a corner, as in Radial90, has no direction towards that corner.
        if (glm::length(d) < 1e-5f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees travelled from `start` to the corner in the direction of the sweep. Adding 720
        // keeps the operand of fmod positive. With start 90, clockwise, a corner at 45 gives (45 -
        // 90) * -1 + 720 = 765, which wraps to 45.
        float rel = std::fmod((a - start) * sign + 720.f, 360.f);
        // Corners at either end of the sweep are left out: 0 and `span` are in the list already,
        // and a repeat would add a triangle without area.
        if (rel > 1e-3f && rel < span - 1e-3f) along.push_back(rel);
    }
    along.push_back(span);
    std::sort(along.begin(), along.end());
    ImageVertex c = map(centre);
    // Each neighbouring pair of directions gives one triangle. Their winding follows the sign of
    // the sweep.
    for (size_t i = 0; i + 1 < along.size(); ++i) {
        ImageVertex p0 = map(ExitPoint(centre, start + sign * along[i]));
        ImageVertex p1 = map(ExitPoint(centre, start + sign * along[i + 1]));
        out.insert(out.end(), {c, p0, p1});
    }
}

void Filled(const ImageShape& s, const Mapper& map, std::vector<ImageVertex>& out) {
    float f = Mathf::Clamp01(s.fillAmount);
    if (f <= 0.f) return;
    int origin = s.fillOrigin;
    // Clockwise start directions (degrees) and centres per origin, as the fill methods count them.
    switch (s.fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right and any other value from the left. With f = 0.25 and
            // origin 1 the quad covers x from 0.75 to 1; the uvs are cut the same way, so the
            // sprite is cropped, not squeezed.
            if (origin == 1)
                UnitQuad(out, map, {1.f - f, 0.f}, {1.f, 1.f});
            else
                UnitQuad(out, map, {0.f, 0.f}, {f, 1.f});
            return;
        case FillMethod::Vertical:
            if (origin == 1)
                UnitQuad(out, map, {0.f, 1.f - f}, {1.f, 1.f});
            else
                UnitQuad(out, map, {0.f, 0.f}, {1.f, f});
            return;
        case FillMethod::Radial90: {
            // The centre is a corner and the whole sweep a quarter turn. Counter-clockwise starts
            // 90 degrees earlier, at the far end of the clockwise sweep, so both cover the same
            // quadrant. Origin 0, clockwise, at 0.5 runs from 90 to 45 degrees: the upper left
            // triangle.
            static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float starts[4] = {90.f, 0.f, -90.f, 180.f};
            int o = std::clamp(origin, 0, 3);
            float start = s.fillClockwise ? starts[o] : starts[o] - 90.f;
            RadialFan(out, map, centres[o], start, (s.fillClockwise ? -90.f : 90.f) * f);
            return;
        }
        case FillMethod::Radial180: {
            // The centre is the middle of an edge. Origin 0, clockwise, at 0.5 runs from 180 to 90
            // degrees and picks up corner (0, 1) on the way, so two triangles cover the left half.
            static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float starts[4] = {180.f, 90.f, 0.f, -90.f};
            int o = std::clamp(origin, 0, 3);
            float start = s.fillClockwise ? starts[o] : starts[o] - 180.f;
            RadialFan(out, map, centres[o], start, (s.fillClockwise ? -180.f : 180.f) * f);
            return;
        }
        case FillMethod::Radial360: {
            // A full turn begins at the same direction either way round, so only the sign of the
            // sweep changes.
            static const float starts[4] = {-90.f, 0.f, 90.f, 180.f};
            float start = starts[std::clamp(origin, 0, 3)];
            RadialFan(out, map, {0.5f, 0.5f}, start, (s.fillClockwise ? -360.f : 360.f) * f);
            return;
        }
    }
}

void Sliced(const ImageShape& s, std::vector<ImageVertex>& out) {
    const Rect& r = s.rect;
    float l = s.border.x, b = s.border.y, rt = s.border.z, t = s.border.w;
    // Borders wider than the rect shrink together so the corners still meet.
    if (l + rt > r.width && l + rt > 0.f) {
        // For a width of 30 with borders 20 and 40, k is 0.5 and they become 10 and 20, leaving no
        // middle column. The uv borders stay as they are, so the corner art is squeezed, not
        // cropped.
        float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (b + t > r.height && b + t > 0.f) {
        float k = r.height / (b + t);
        b *= k, t *= k;
    }
    const Rect& u = s.uvRect;
    float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    float us[4] = {u.x, u.x + s.uvBorder.x, u.xMax() - s.uvBorder.z, u.xMax()};
    float vs[4] = {u.y, u.y + s.uvBorder.y, u.yMax() - s.uvBorder.w, u.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as those of a zero border or a middle that the
            // borders have used up.
            if (xs[i + 1] - xs[i] <= 0.f || ys[j + 1] - ys[j] <= 0.f) continue;
            Quad(out, {{xs[i], ys[j]}, {us[i], vs[j]}}, {{xs[i], ys[j + 1]}, {us[i], vs[j + 1]}},
                 {{xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}}, {{xs[i + 1], ys[j]}, {us[i + 1], vs[j]}});
        }
}

void Tiled(const ImageShape& s, const Mapper& map, std::vector<ImageVertex>& out) {
    const Rect& r = s.rect;
    Vector2 tile = s.tileSize;
    // A tile size of zero would keep the loops below from advancing, so the sprite is stretched
    // over the rect once instead.
    if (tile.x <= 0.f || tile.y <= 0.f || r.width <= 0.f || r.height <= 0.f) {
        UnitQuad(out, map, {0.f, 0.f}, {1.f, 1.f});
        return;
    }
    // Too many tiles would flood the frame; past this the tiles grow instead.
    const float maxTiles = 4096.f;
    float count = std::ceil(r.width / tile.x) * std::ceil(r.height / tile.y);
    // Growing both sides by the square root brings the product down to about the limit: 16384
    // tiles give a factor of 2, leaving about 4096.
    if (count > maxTiles) tile *= std::sqrt(count / maxTiles);
    const Rect& u = s.uvRect;
    for (float y = 0.f; y < r.height; y += tile.y)
        for (float x = 0.f; x < r.width; x += tile.x) {
            // The last column and row are cut to what is left, and their uvs by the same fraction.
            // A width of 250 with tiles of 100 ends in a tile 50 wide showing half the sprite.
            float w = std::min(tile.x, r.width - x), h = std::min(tile.y, r.height - y);
            float fu = w / tile.x, fv = h / tile.y;
            Vector2 p0{r.x + x, r.y + y}, p1 = p0 + Vector2{w, h};
            Vector2 t0{u.x, u.y}, t1{u.x + u.width * fu, u.y + u.height * fv};
            Quad(out, {p0, t0}, {{p0.x, p1.y}, {t0.x, t1.y}}, {p1, t1}, {{p1.x, p0.y}, {t1.x, t0.y}});
        }
}

}  // namespace

void BuildImageGeometry(const ImageShape& s, std::vector<ImageVertex>& out) {
    Mapper map{s};
    switch (s.type) {
        case ImageType::Simple:
            UnitQuad(out, map, {0.f, 0.f}, {1.f, 1.f});
            break;
        case ImageType::Sliced:
            Sliced(s, out);
            break;
        case ImageType::Tiled:
            Tiled(s, map, out);
            break;
        case ImageType::Filled:
            Filled(s, map, out);
            break;
    }
}

}  // namespace eng::desktop
