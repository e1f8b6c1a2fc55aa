/*
 * Computes punch and shake offsets from normalised time. PunchOffset is a stateless formula, while
 * ShakeOffsets draws its random points once, in the constructor, and At only interpolates between
 * them, so asking twice for the same time gives the same offset.
 */
#include "engine/time/tween/TweenShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace eng {

Vector3 PunchOffset(Vector3 punch, float t, int vibrato, float elasticity) {
    t = std::clamp(t, 0.f, 1.f);
    float wave = std::sin(2.f * Mathf::PI * static_cast<float>(std::max(1, vibrato)) * t);
    // With vibrato 1 and elasticity 0.5, t = 0.75 gives a wave of -1, scaled here to -0.5 and by
    // the fade to -0.125 of the punch.
    if (wave < 0.f) wave *= std::clamp(elasticity, 0.f, 1.f);
    return punch * (wave * (1.f - t));
}

namespace {
// Keeps a direction to the axes the strength uses, so a one-axis shake swings fully along that axis.
Vector3 MaskToAxes(Vector3 d, Vector3 strength) {
    for (int i = 0; i < 3; ++i)
        if (strength[i] == 0.f) d[i] = 0.f;
    float len = glm::length(d);
    // Too short a remainder can't be normalised, so the first axis in use stands in.
    if (len > 1e-6f) return d / len;
    for (int i = 0; i < 3; ++i)
        if (strength[i] != 0.f) {
            Vector3 axis{0.f};
            axis[i] = 1.f;
            return axis;
        }
    return Vector3{0.f};
}
}  // namespace

ShakeOffsets::ShakeOffsets(Vector3 strength, int shakes, float randomness, bool fadeOut) {
    shakes = std::max(1, shakes);
    randomness = std::clamp(randomness, 0.f, 180.f);
    _points.push_back(Vector3{0.f});
    Vector3 dir = MaskToAxes(Random::onUnitSphere(), strength);
    for (int i = 0; i < shakes; ++i) {
        if (i > 0) {
            Vector3 back = -dir;
            Vector3 axis = SafeNormalize(glm::cross(back, Random::onUnitSphere()));
            if (glm::length(axis) > 0.f)
                back = AngleAxis(Random::Range(-randomness, randomness), axis) * back;
            dir = MaskToAxes(back, strength);
        }
        // Four fading shakes get 1, 0.75, 0.5 and 0.25; the return to zero is a separate last
        // point.
        float fade = fadeOut ? 1.f - static_cast<float>(i) / shakes : 1.f;
        _points.push_back(glm::abs(strength) * dir * fade);
    }
    _points.push_back(Vector3{0.f});
}

Vector3 ShakeOffsets::At(float t) const {
    if (_points.size() < 2) return Vector3{0.f};
    int segments = static_cast<int>(_points.size()) - 1;
    float x = std::clamp(t, 0.f, 1.f) * segments;
    int i = std::min(static_cast<int>(x), segments - 1);
    float s = x - i;
    return _points[i] + (_points[i + 1] - _points[i]) * s;
}

}  // namespace eng
