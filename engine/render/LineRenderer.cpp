/*
 * Stores a line's points, blends its width and colour along the length and computes its bounds.
 * Single points are checked on reading and writing, so a bad index is logged and never touches
 * memory outside the list. Flipping useWorldSpace reinterprets the stored points; it does not
 * convert them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list; unclamped, the cast would turn it into a huge size.
    // Points that remain keep their values.
    _positions.resize(static_cast<size_t>(std::max(count, 0)), Vector3{0.f});
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on {}: no position {} (count {})", gameObject().name, index,
                   positionCount());
        return Vector3{0.f};
    }
    return _positions[index];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on {}: no position {} (count {})", gameObject().name, index,
                   positionCount());
        return;
    }
    _positions[index] = position;
}

float LineRenderer::WidthAt(float t) const {
    // With widths 1 and 3 and a multiplier of 0.5, the middle of the line is 1 wide.
    return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}
Color LineRenderer::ColorAt(float t) const {
    return LerpColor(startColor, endColor, t);
}

Bounds LineRenderer::bounds() const {
    if (_positions.empty()) return {transform().position(), Vector3{0.f}};
    auto world = [&](Vector3 p) { return useWorldSpace ? p : transform().TransformPoint(p); };
    // Starts from the first point, because a box begun at the origin would always stretch to
    // include it.
    Bounds b{world(_positions[0]), Vector3{0.f}};
    for (auto& p : _positions)
        b.Encapsulate(world(p));
    return b;
}

void LineRenderer::Reflect(FieldTable<LineRenderer>& f) {
    f.AddProperty<std::vector<Vector3>>("positions", &LineRenderer::positions, &LineRenderer::SetPositions,
                                        {})
        .Add("startWidth", &LineRenderer::startWidth, 1.f)
        .Add("endWidth", &LineRenderer::endWidth, 1.f)
        .Add("widthMultiplier", &LineRenderer::widthMultiplier, 1.f)
        .Add("startColor", &LineRenderer::startColor, Color::White())
        .Add("endColor", &LineRenderer::endColor, Color::White())
        .Add("useWorldSpace", &LineRenderer::useWorldSpace, true)
        .Add("loop", &LineRenderer::loop, false);
}

}  // namespace eng
