/*
 * Checks the triangles built for filled, sliced and tiled images, with plain arithmetic and no
 * window. Each test describes a shape, builds its triangle list and measures it: Area shows how
 * much is covered, Covers shows where, and the texture coordinates show which part of the sprite
 * lands there. Area and place are checked together for fills because a fill from the wrong side
 * still has the right area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/desktop/ImageGeometry.h"

namespace eng::desktop {
namespace {

// Adds half the absolute cross product of each triangle's edges. Winding doesn't matter, and
// overlapping triangles count twice, so a correct total also speaks against double cover. An empty
// list gives 0.
float Area(const std::vector<ImageVertex>& tris) {
    float a = 0.f;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// A point is inside a triangle when its three edge tests don't show both signs. This works for
// either winding and counts a point on an edge as covered, so the outside probes must keep clear
// of edges.
bool Covers(const std::vector<ImageVertex>& tris, Vector2 pt) {
    auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        float d1 = side(tris[i].position, tris[i + 1].position, pt);
        float d2 = side(tris[i + 1].position, tris[i + 2].position, pt);
        float d3 = side(tris[i + 2].position, tris[i].position, pt);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside, outside;  // points in a 100 x 50 rect at the origin
};

TEST(ImageGeometry, FillsCoverTheirShareOfTheRectFromTheirOrigin) {
    // A quarter of a clockwise 360 fill from the bottom sweeps from (50, 0) about the centre (50,
    // 25) and takes the lower left quarter, so (25, 10) is covered and (75, 10) is not.
    const FillCase cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, true, 0.5f, {25, 25}, {75, 25}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, 0.5f, {75, 25}, {25, 25}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, 0.25f, {50, 5}, {50, 30}},
        {"vertical from top", FillMethod::Vertical, 1, true, 0.25f, {50, 45}, {50, 20}},
        {"radial 360 from bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, {25, 10}, {75, 10}},
        {"radial 360 from bottom, counter-clockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {75, 10},
         {25, 10}},
        {"radial 360 from top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {75, 40}, {25, 40}},
        {"radial 180 from bottom", FillMethod::Radial180, 0, true, 0.5f, {10, 40}, {90, 40}},
        {"radial 90 from bottom-left", FillMethod::Radial90, 0, true, 0.5f, {20, 45}, {95, 5}},
        {"radial 90 from bottom-left, counter-clockwise",
         FillMethod::Radial90,
         0,
         false,
         0.5f,
         {95, 5},
         {20, 45}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageShape s;
        s.rect = {0.f, 0.f, 100.f, 50.f};
        s.type = ImageType::Filled;
        s.fillMethod = c.method;
        s.fillOrigin = c.origin;
        s.fillClockwise = c.clockwise;
        s.fillAmount = c.amount;
        std::vector<ImageVertex> tris;
        BuildImageGeometry(s, tris);
        // Radial fills must also cover exactly their share of a rect that isn't square. Half of a
        // 90 fill is 2500 here, cut along the diagonal; a true 45 degree cut would leave 1250 on
        // one side.
        EXPECT_NEAR(Area(tris), 5000.f * c.amount, 1.f);
        EXPECT_TRUE(Covers(tris, c.inside));
        EXPECT_FALSE(Covers(tris, c.outside));
    }
}

TEST(ImageGeometry, EmptyAndFullRadialFillsCoverNothingAndEverything) {
    // These are the amounts where the sweep's start and end meet, so an empty fill and a full one
    // are easily confused: the areas must be 0 and 1600.
    for (float amount : {0.f, 1.f}) {
        ImageShape s;
        s.rect = {0.f, 0.f, 40.f, 40.f};
        s.type = ImageType::Filled;
        s.fillMethod = FillMethod::Radial360;
        s.fillAmount = amount;
        std::vector<ImageVertex> tris;
        BuildImageGeometry(s, tris);
        EXPECT_NEAR(Area(tris), 1600.f * amount, 0.5f) << amount;
    }
}

TEST(ImageGeometry, SlicedKeepsBorderUvsAtTheCornersAndShrinksBordersWiderThanTheRect) {
    ImageShape s;
    s.type = ImageType::Sliced;
    s.rect = {0.f, 0.f, 200.f, 100.f};
    s.border = {10.f, 10.f, 10.f, 10.f};
    s.uvBorder = {0.25f, 0.25f, 0.25f, 0.25f};
    std::vector<ImageVertex> tris;
    BuildImageGeometry(s, tris);
    // Borders cut the rect into three columns and three rows: nine quads of six vertices.
    EXPECT_EQ(tris.size(), 9u * 6u);
    EXPECT_NEAR(Area(tris), 20000.f, 0.5f);
    for (const ImageVertex& v : tris) {
        // (10, 10) is where the lower left corner piece ends, so it must carry the sprite's own
        // border coordinate, however far the middle is stretched.
        if (v.position == Vector2{10.f, 10.f}) {
            EXPECT_EQ(v.uv, (Vector2{0.25f, 0.25f}));
        }
    }

    s.rect = {0.f, 0.f, 10.f, 10.f};
    // Two borders of 20 need 40 units where only 10 exist. Unshrunk they would cross and leave the
    // rect, which the area and the x range would both show.
    s.border = {20.f, 20.f, 20.f, 20.f};
    // The list is reused, so the first shape's vertices are dropped before the second is measured.
    tris.clear();
    BuildImageGeometry(s, tris);
    EXPECT_NEAR(Area(tris), 100.f, 0.5f);
    for (const ImageVertex& v : tris) {
        EXPECT_GE(v.position.x, 0.f);
        EXPECT_LE(v.position.x, 10.f);
    }
}

TEST(ImageGeometry, TiledRepeatsTheSpriteAndCutsTheLastTile) {
    ImageShape s;
    s.type = ImageType::Tiled;
    s.rect = {0.f, 0.f, 25.f, 10.f};
    s.tileSize = {10.f, 10.f};
    std::vector<ImageVertex> tris;
    BuildImageGeometry(s, tris);
    // A width of 25 holds tiles of 10, 10 and 5, in a single row.
    EXPECT_EQ(tris.size(), 3u * 6u);
    EXPECT_NEAR(Area(tris), 250.f, 0.01f);
    float maxU = 0.f;
    for (const ImageVertex& v : tris)
        if (v.position.x > 20.f) maxU = std::max(maxU, v.uv.x);
    // The last tile is 5 of 10 units wide, so it must stop halfway across the sprite instead of
    // squeezing the whole of it in.
    EXPECT_NEAR(maxU, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace eng::desktop
