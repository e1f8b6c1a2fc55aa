#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

/// A ribbon left behind a moving object: a point is dropped each time it moves minVertexDistance, and
/// points fade out after `time` seconds of game time.
class TrailRenderer : public Renderer {
public:
    /// Seconds a point lives.
    float time = 5.f;
    float minVertexDistance = 0.1f;
    float startWidth = 1.f;
    float endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.f);
    /// While false no points are added; existing ones still age out.
    bool emitting = true;

    /// Points, oldest first, in world space.
    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;
    /// Removes every point.
    void Clear() { _points.clear(); }

    Bounds bounds() const override;

    static void Reflect(FieldTable<TrailRenderer>& f);

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> _points;
};

}  // namespace eng
