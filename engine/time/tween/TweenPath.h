#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// How a path joins its waypoints. Stored in data.
enum class PathType : int { Linear = 0, CatmullRom = 1 };

/// A curve through points, sampled by a normalised parameter or by a fraction of its length.
class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vector3> points, PathType type);

    /// The point at `u` in [0, 1], each segment taking an equal share of `u`.
    Vector3 Point(float u) const;
    /// The point `fraction` of the way along the curve's length.
    Vector3 PointAtLength(float fraction) const;
    float Length() const { return _lengths.empty() ? 0.f : _lengths.back(); }

private:
    Vector3 SegmentPoint(int segment, float s) const;

    std::vector<Vector3> _points;
    PathType _type = PathType::Linear;
    std::vector<float> _lengths;  // cumulative length at each sample
};

}  // namespace eng
