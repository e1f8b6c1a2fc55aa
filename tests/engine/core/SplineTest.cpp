/*
 * Checks that a spline through given knots is read by fraction of its length, not by knot number.
 * Small curves with easily worked points are compared within 0.001, and the last test edits and
 * then empties one.
 */
#include <gtest/gtest.h>

#include "engine/core/Spline.h"

namespace eng {
namespace {

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(Spline, AutoSmoothPassesThroughItsKnotsAtTheirFractionsOfTheLength) {
    // A symmetric arc: the middle knot is half way along.
    const Spline arc = Spline::AutoSmooth({{0.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {2.f, 0.f, 0.f}});
    struct Case {
        float t;
        Vector3 at;
    };
    // Fractions outside 0 to 1 clamp to the ends: -1 gives the first knot, 2 the last.
    for (Case c : {Case{0.f, {0.f, 0.f, 0.f}}, Case{0.5f, {1.f, 1.f, 0.f}}, Case{1.f, {2.f, 0.f, 0.f}},
                   Case{-1.f, {0.f, 0.f, 0.f}}, Case{2.f, {2.f, 0.f, 0.f}}})
        ExpectNear(arc.EvaluatePosition(c.t), c.at, "fraction");
    // Straight lines between the knots measure 2 * sqrt(2), about 2.83, and no curve through them
    // can be shorter.
    EXPECT_GT(arc.Length(), 2.f * std::sqrt(2.f) - 0.01f);
}

TEST(Spline, FractionsAreDistancesEvenWhenTheKnotsAreUnevenlySpaced) {
    // Knots at 0, 1 and 4 on a line: half the length is at 2, inside the second segment.
    const Spline line = Spline::AutoSmooth({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {4.f, 0.f, 0.f}});
    ExpectNear(line.EvaluatePosition(0.5f), {2.f, 0.f, 0.f}, "half way");
    ExpectNear(line.EvaluatePosition(0.25f), {1.f, 0.f, 0.f}, "the middle knot");
}

TEST(Spline, MovingAKnotKeepsItsTangentsAndAnEmptySplineAnswersTheOrigin) {
    Spline s = Spline::AutoSmooth({{0.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {2.f, 0.f, 0.f}});
    const Vector3 out = s.knot(1).tangentOut;
    s.SetKnotPosition(1, {1.f, 3.f, 0.f});
    // There is no knot 7 among three, so this write must change nothing below.
    s.SetKnotPosition(7, {9.f, 9.f, 9.f});
    ExpectNear(s.knot(1).tangentOut, out, "tangent kept");
    ExpectNear(s.EvaluatePosition(0.5f), {1.f, 3.f, 0.f}, "moved knot");
    s.Clear();
    EXPECT_EQ(s.count(), 0);
    ExpectNear(s.EvaluatePosition(0.5f), {0.f, 0.f, 0.f}, "empty");
}

}  // namespace
}  // namespace eng
