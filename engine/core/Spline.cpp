/*
 * Evaluates a chain of cubic Bezier segments, one between each pair of neighbouring knots, by
 * distance rather than by raw curve parameter. SegmentPoint gives raw points, SegmentLengths adds
 * up the chords between them, and EvaluatePosition walks those same chords to the wanted distance.
 * Nothing is cached, so each query measures the whole curve again and knot edits need no
 * invalidation.
 */
#include "engine/core/Spline.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Samples per segment when measuring; plenty for the short arcs the game draws.
constexpr int kLengthSamples = 32;

Vector3 Bezier(Vector3 p0, Vector3 c0, Vector3 c1, Vector3 p1, float u) {
    const float v = 1.f - u;
    return v * v * v * p0 + 3.f * v * v * u * c0 + 3.f * v * u * u * c1 + u * u * u * p1;
}
}  // namespace

// End knots have one neighbour, so they take a third of that single chord; inner knots take a
// sixth of the chord spanning two segments. For x = 0, 3, 6 every tangent is 1 long: 3/3 at the
// ends, 6/6 in the middle. A lone point gets zero tangents.
Spline Spline::AutoSmooth(const std::vector<Vector3>& points) {
    Spline s;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 prev = points[i == 0 ? 0 : i - 1];
        const Vector3 next = points[i + 1 < n ? i + 1 : i];
        // A third of the neighbours' chord each way: the curve leaves every knot along that chord.
        const float share = (i == 0 || i + 1 == n) ? 1.f / 3.f : 1.f / 6.f;
        const Vector3 out = (next - prev) * share;
        s._knots.push_back({points[i], -out, out, Quaternion{1.f, 0.f, 0.f, 0.f}});
    }
    return s;
}

void Spline::SetKnotPosition(int index, Vector3 position) {
    if (index < 0 || index >= count()) return;
    _knots[static_cast<size_t>(index)].position = position;
}

void Spline::Add(BezierKnot knot, TangentMode mode) {
    // Zero tangents put the control points on the knots, which makes a segment straight when both
    // its ends are Linear.
    if (mode == TangentMode::Linear) knot.tangentIn = knot.tangentOut = Vector3{0.f};
    _knots.push_back(knot);
}

// Needs a knot after `segment`, so it must lie between 0 and count() - 2.
Vector3 Spline::SegmentPoint(int segment, float u) const {
    const BezierKnot& a = _knots[static_cast<size_t>(segment)];
    const BezierKnot& b = _knots[static_cast<size_t>(segment) + 1];
    return Bezier(a.position, a.position + a.tangentOut, b.position + b.tangentIn, b.position, u);
}

std::vector<float> Spline::SegmentLengths() const {
    std::vector<float> lengths;
    for (int s = 0; s + 1 < count(); ++s) {
        float length = 0.f;
        Vector3 last = SegmentPoint(s, 0.f);
        for (int i = 1; i <= kLengthSamples; ++i) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(i) / kLengthSamples);
            length += glm::length(p - last);
            last = p;
        }
        lengths.push_back(length);
    }
    return lengths;
}

float Spline::Length() const {
    float total = 0.f;
    for (float l : SegmentLengths())
        total += l;
    return total;
}

Vector3 Spline::EvaluatePosition(float t) const {
    if (_knots.empty()) return Vector3{0.f};
    if (count() == 1) return _knots[0].position;
    const std::vector<float> lengths = SegmentLengths();
    float total = 0.f;
    for (float l : lengths)
        total += l;
    t = std::clamp(t, 0.f, 1.f);
    // All sampled points coincide, so there is no distance to walk.
    if (total <= 0.f) return _knots[0].position;
    // With segments of length 2 and 6, t = 0.5 gives 4: the first segment uses up 2, and the point
    // lies 2 into the second.
    float along = t * total;
    for (int s = 0; s < static_cast<int>(lengths.size()); ++s) {
        const float l = lengths[static_cast<size_t>(s)];
        if (along <= l || s + 1 == static_cast<int>(lengths.size())) {
            // Walk the segment's samples to the distance, so equal fractions are equal distances.
            Vector3 last = SegmentPoint(s, 0.f);
            for (int i = 1; i <= kLengthSamples; ++i) {
                const Vector3 p = SegmentPoint(s, static_cast<float>(i) / kLengthSamples);
                const float step = glm::length(p - last);
                // The last sample accepts whatever rounding leaves over, and the step check avoids
                // dividing by zero.
                if (along <= step || i == kLengthSamples)
                    return step > 0.f ? last + (p - last) * std::min(along / step, 1.f) : p;
                along -= step;
                last = p;
            }
        }
        along -= l;
    }
    return _knots.back().position;
}

Vector3 SplineContainer::EvaluateWorldPosition(float t) const {
    return transform().TransformPoint(spline.EvaluatePosition(t));
}

void SplineContainer::Reflect(FieldTable<SplineContainer>&) {}

}  // namespace eng
