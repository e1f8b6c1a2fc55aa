/*
 * Blends rotations for quaternion tweens and finds where each incremental loop starts.
 */
#include "engine/time/tween/ValueTween.h"

namespace eng {

Quaternion TweenTraits<Quaternion>::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion to = glm::dot(a, b) < 0.f ? -b : b;
    float cosine = std::clamp(glm::dot(a, to), -1.f, 1.f);
    // As the angle nears 0 so does its sine, the divisor below; a normalised linear blend avoids
    // that.
    if (cosine > 0.9995f) return glm::normalize(a + (to - a) * t);
    float angle = std::acos(cosine);
    float s = std::sin(angle);
    return glm::normalize(a * (std::sin((1.f - t) * angle) / s) + to * (std::sin(t * angle) / s));
}

Quaternion TweenTraits<Quaternion>::Shifted(const Quaternion& start, const Quaternion& end, int loop) {
    Quaternion delta = end * glm::inverse(start);
    if (delta.w < 0.f) delta = -delta;
    float angle = 2.f * std::acos(std::clamp(delta.w, -1.f, 1.f));
    Vector3 axis{delta.x, delta.y, delta.z};
    float len = glm::length(axis);
    if (len < 1e-6f) return start;
    // If end is start turned by 30 degrees, loop 2 begins 60 degrees from start.
    return glm::angleAxis(angle * static_cast<float>(loop), axis / len) * start;
}

}  // namespace eng
