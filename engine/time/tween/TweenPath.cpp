/*
 * Evaluates a path in two ways that share one length table. The constructor walks the curve
 * through Point and stores the running length at evenly spaced parameters. PointAtLength searches
 * that table to turn a fraction of length back into a parameter, then hands it to Point, which
 * picks the segment and leaves the curve's shape to SegmentPoint.
 */
#include "engine/time/tween/TweenPath.h"

#include <algorithm>

namespace eng {

namespace {
constexpr int kSamplesPerSegment = 16;
}

TweenPath::TweenPath(std::vector<Vector3> points, PathType type) : _points(std::move(points)), _type(type) {
    int segments = static_cast<int>(_points.size()) - 1;
    if (segments < 1) return;
    int samples = segments * kSamplesPerSegment;
    // Three points make 2 segments and 32 samples, so 33 entries with the leading 0; entry k
    // belongs to u = k / samples.
    _lengths.reserve(samples + 1);
    _lengths.push_back(0.f);
    Vector3 prev = _points.front();
    for (int i = 1; i <= samples; ++i) {
        Vector3 p = Point(static_cast<float>(i) / samples);
        _lengths.push_back(_lengths.back() + glm::length(p - prev));
        prev = p;
    }
}

Vector3 TweenPath::SegmentPoint(int i, float s) const {
    const Vector3& p1 = _points[i];
    const Vector3& p2 = _points[i + 1];
    if (_type == PathType::Linear) return p1 + (p2 - p1) * s;
    // The ends repeat themselves as outer control points, so the curve still starts and ends on them.
    const Vector3& p0 = _points[i > 0 ? i - 1 : i];
    const Vector3& p3 = _points[i + 2 < static_cast<int>(_points.size()) ? i + 2 : i + 1];
    float s2 = s * s, s3 = s2 * s;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * s + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * s2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * s3);
}

Vector3 TweenPath::Point(float u) const {
    if (_points.empty()) return Vector3{0.f};
    int segments = static_cast<int>(_points.size()) - 1;
    if (segments < 1) return _points.front();
    float x = std::clamp(u, 0.f, 1.f) * segments;
    // At u = 1, x equals segments; the cap keeps the last segment with s = 1, so SegmentPoint
    // never reads past the last point.
    int i = std::min(static_cast<int>(x), segments - 1);
    return SegmentPoint(i, x - i);
}

Vector3 TweenPath::PointAtLength(float fraction) const {
    if (_lengths.size() < 2 || Length() <= 0.f) return Point(fraction);
    float want = std::clamp(fraction, 0.f, 1.f) * Length();
    auto it = std::lower_bound(_lengths.begin(), _lengths.end(), want);
    if (it == _lengths.begin()) return _points.front();
    if (it == _lengths.end()) return _points.back();
    size_t hi = static_cast<size_t>(it - _lengths.begin());
    float l0 = _lengths[hi - 1], l1 = _lengths[hi];
    float s = l1 > l0 ? (want - l0) / (l1 - l0) : 0.f;
    float samples = static_cast<float>(_lengths.size() - 1);
    // In a shortened table of 0, 2, 6, a wanted length of 3 gives hi = 2, s = 0.25 and u = 1.25 /
    // 2 = 0.625.
    return Point((static_cast<float>(hi - 1) + s) / samples);
}

}  // namespace eng
