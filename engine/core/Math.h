/*
 * Supplies the engine's maths vocabulary: glm aliases, small value types for colours, rectangles,
 * boxes and rays, and scalar, rotation and vector helpers. Short functions are inline here and the
 * longer ones are defined in Math.cpp. DeltaAngle, LerpAngle and PingPong all rest on Repeat, so a
 * change to its range reaches them too.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

// Coordinates: metres, Y up, +Z forward, +X right (left-handed, as the game's content was authored).
// Euler angles are degrees, applied Z first, then X, then Y (roll, pitch, yaw).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Channels are not clamped, and the arithmetic covers alpha too: White() * 0.5f is half
// transparent. WithAlpha changes the opacity alone.
struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Contains counts all four edges, while Overlaps ignores touching ones: rectangles spanning x 0 to
// 10 and 10 to 20 do not overlap, though both contain x = 10.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    bool operator==(const Rect&) const = default;
};

struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};
    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // A default Bounds is a point at the origin, not an empty box, so the origin stays inside:
    // adding (4, 0, 0) gives centre x 2 and extent x 2. To fit a set of points, start with the
    // centre on the first.
    void Encapsulate(Vector3 p) {
        Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // Touching faces count, unlike in Rect::Overlaps.
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

// `distance` is in units of the direction's length, so it means metres when `direction` is a unit
// vector; nothing here normalises it.
struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Works for a falling range too: from 10 to 0, the value 2.5 gives 0.75. Equal ends give 0 instead
// of a division by zero.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance is 1e-6 up to magnitude 1 and grows with the larger value beyond that, to 1e-3 at
// 1000.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// floor rounds down for negatives, so Repeat(-30, 360) is 330. The clamp absorbs rounding at the
// ends, so `length` itself can come back.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
// Rises over one length and falls over the next: PingPong(7, 5) is 5 - |7 - 5| = 3.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
// The shortest signed turn, in (-180, 180]: from 350 to 10 it is 20, not -340.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}
// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float Sign(float v) {
    return v >= 0.f ? 1.f : -1.f;
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::lround(v));
}
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
// `velocity` is the caller's state: keep one variable per smoothed value and pass it back on the
// next call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
}  // namespace Mathf

/// Rotation from Euler degrees (Z, then X, then Y).
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3{x, y, z});
}
/// Euler degrees of a rotation, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Rotation whose +Z points along `forward` and whose +Y leans toward `up`.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0.f, 1.f, 0.f});
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
inline Quaternion QuaternionIdentity() {
    return Quaternion(1.f, 0.f, 0.f, 0.f);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
/// Unsigned angle in degrees between two directions.
float Angle(Vector3 from, Vector3 to);
// Positive when the turn agrees with `axis`: from +Z to +X about +Y is +90.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
// Vectors no longer than 1e-8 give zero rather than NaN, so a caller can test the result's length,
// as LookRotation does.
inline Vector3 SafeNormalize(Vector3 v) {
    float l = glm::length(v);
    return l > 1e-8f ? v / l : Vector3{0.f};
}
inline Vector2 SafeNormalize(Vector2 v) {
    float l = glm::length(v);
    return l > 1e-8f ? v / l : Vector2{0.f};
}
inline Color LerpColor(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng
