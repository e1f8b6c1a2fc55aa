#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

/// A polyline with widths and colours blended from start to end.
class LineRenderer : public Renderer {
public:
    float startWidth = 1.f;
    float endWidth = 1.f;
    float widthMultiplier = 1.f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// Positions are world positions; otherwise in the object's space.
    bool useWorldSpace = true;
    /// Joins the last position back to the first.
    bool loop = false;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    /// New positions start at the origin.
    void SetPositionCount(int count);
    /// The origin (with an error) for an index out of range.
    Vector3 GetPosition(int index) const;
    /// An index out of range is an error and changes nothing.
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& positions() const { return _positions; }
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }

    /// Width and colour at `t` (0 start, 1 end) along the line.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    Bounds bounds() const override;

    static void Reflect(FieldTable<LineRenderer>& f);

private:
    std::vector<Vector3> _positions;
};

}  // namespace eng
