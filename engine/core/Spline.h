#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

template <class C>
class FieldTable;

/// How a knot's tangents are set.
enum class TangentMode : int { AutoSmooth = 0, Linear = 1, Broken = 2 };

/// One point the curve passes through, with its tangents relative to it.
struct BezierKnot {
    Vector3 position{0.f};
    Vector3 tangentIn{0.f};
    Vector3 tangentOut{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
};

/// A cubic Bezier curve through its knots, in the space of the container that holds it.
class Spline {
public:
    /// A spline through `points` with automatic smooth tangents.
    static Spline AutoSmooth(const std::vector<Vector3>& points);

    int count() const { return static_cast<int>(_knots.size()); }
    const BezierKnot& knot(int index) const { return _knots[static_cast<size_t>(index)]; }
    /// Moves knot `index`, keeping its tangents and rotation; an index out of range changes nothing.
    void SetKnotPosition(int index, Vector3 position);
    void Add(BezierKnot knot, TangentMode mode = TangentMode::Broken);
    void Clear() { _knots.clear(); }

    /// The point at `t` (0 start, 1 end) of the curve's length; the origin when it has no knots.
    Vector3 EvaluatePosition(float t) const;
    float Length() const;

private:
    /// A point of segment `segment` at its own parameter `u`.
    Vector3 SegmentPoint(int segment, float u) const;
    /// The lengths of each segment, measured along samples.
    std::vector<float> SegmentLengths() const;

    std::vector<BezierKnot> _knots;
};

/// Holds a spline on an object; world points go through the object's transform.
class SplineContainer : public Component {
public:
    Spline spline;

    /// The curve's world position at fraction `t` of its length.
    Vector3 EvaluateWorldPosition(float t) const;

    static void Reflect(FieldTable<SplineContainer>& f);
};

}  // namespace eng
