/*
 * Rotation, direction and smoothing maths on top of glm. Angles enter and leave in degrees and
 * become radians just around the trigonometric calls. ToEuler undoes the axis order that Euler
 * applies, so the two must change together, and RotateTowards takes its step from the quaternion
 * Angle.
 */
#include "engine/core/Math.h"

namespace eng {

// Advances a critically damped spring by one step, with `exp` a rational approximation of e^-x.
// From 0 towards 10 with velocity 0, smoothTime 1 and deltaTime 0.1, x is 0.2, exp about 0.819,
// the result about 0.17 and the new velocity about 3.28.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the real target, which `original` keeps because the clamp above
    // may have moved `target`; snapping there prevents overshoot.
    if ((original - current > 0.f) == (output > original)) {
        output = original;
        velocity = (output - original) / deltaTime;
    }
    return output;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, SafeNormalize(axis));
}

Quaternion Euler(Vector3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

// fmod keeps the sign, so -90 becomes 270. Results within 1e-4 of 360 become 0, so that rounding
// noise just below zero does not read as a full turn.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}

Vector3 ToEuler(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Inverse of R = Ry * Rx * Rz: read pitch from the rotated forward's height.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; forward = column 2, up = column 1, right = column 0.
    float sinX = -m[2][1];
    sinX = Mathf::Clamp(sinX, -1.f, 1.f);
    float x = std::asin(sinX);
    float y, z;
    // 0.99999 is about 89.7 degrees of pitch; past it the forward's horizontal part is too small
    // to give a dependable yaw.
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = SafeNormalize(forward);
    if (glm::length(f) < 1e-6f) return QuaternionIdentity();
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
        r = glm::cross(Vector3{0, 0, 1} == f ? Vector3{1, 0, 0} : Vector3{0, 0, 1}, f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

// q and -q are the same rotation, hence the absolute value. Differences under about 0.16 degrees
// read as exactly 0, which makes RotateTowards land on its target.
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float l = glm::length(d);
    if (l <= maxDistance || l == 0.f) return target;
    return current + d / l * maxDistance;
}

float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.f;
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.f ? -a : a;
}

// Dividing by the squared length lets `n` have any length; a near-zero `n` leaves `v` unchanged.
Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
    float sq = glm::dot(n, n);
    if (sq < 1e-15f) return v;
    return v - n * (glm::dot(v, n) / sq);
}

}  // namespace eng
