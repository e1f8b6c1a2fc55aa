/*
 * Keeps a time-ordered list of world-space points: the late update expires old ones and adds new
 * ones, and the queries read what is left.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace eng {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("TrailRenderer on {}: no position {} (count {})", gameObject().name, index,
                   positionCount());
        return Vector3{0.f};
    }
    return _points[index].position;
}

void TrailRenderer::LateUpdate() {
    double now = Time::timeAsDouble();
    // Runs before the emitting check, so points still age out while emission is off. With time 5,
    // a point born at 10.0 goes once now reaches 15.0.
    std::erase_if(_points, [&](const Point& p) { return now - p.born >= time; });
    if (!emitting) return;
    Vector3 here = transform().position();
    // Measured from the newest stored point, not from last frame, so slow movement adds up until
    // it reaches the minimum.
    if (_points.empty() || glm::distance(_points.back().position, here) >= minVertexDistance)
        _points.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    if (_points.empty()) return {transform().position(), Vector3{0.f}};
    // Seeded with a real point, since a box begun at the origin would stretch to include it.
    Bounds b{_points[0].position, Vector3{0.f}};
    for (auto& p : _points)
        b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::Reflect(FieldTable<TrailRenderer>& f) {
    f.Add("time", &TrailRenderer::time, 5.f)
        .Add("minVertexDistance", &TrailRenderer::minVertexDistance, 0.1f)
        .Add("startWidth", &TrailRenderer::startWidth, 1.f)
        .Add("endWidth", &TrailRenderer::endWidth, 0.f)
        .Add("startColor", &TrailRenderer::startColor, Color::White())
        .Add("endColor", &TrailRenderer::endColor, Color::White().WithAlpha(0.f))
        .Add("emitting", &TrailRenderer::emitting, true);
}

}  // namespace eng
