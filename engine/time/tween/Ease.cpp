/*
 * Maps a normalised time to eased progress, with curves going from 0 at t = 0 to 1 at t = 1. `t`
 * is not clamped on entry; the exponential and elastic curves pin the ends their formulas would
 * miss. The power curves share Power and the bounce curves share OutBounce, while the others are
 * written out in place.
 */
#include "engine/time/tween/Ease.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that each meet the next at 1: n1 is d1 squared, so the first reaches 1 at t = 1 /
// d1. Each later one is centred on its own span and raised so its ends touch 1; the second has a
// half-width of 0.5 / d1, which adds 0.25 to its low point of 0.75.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.f / d1) return n1 * t * t;
    if (t < 2.f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// In, out and in-out of a power curve share one shape.
float Power(float t, int n, int variant) {
    auto pow = [n](float v) {
        float r = 1.f;
        for (int i = 0; i < n; ++i)
            r *= v;
        return r;
    };
    switch (variant) {
        case 0:
            return pow(t);
        case 1:
            return 1.f - pow(1.f - t);
        default:
            // Each half is the curve at double speed and half height; for n = 2, t = 0.25 gives
            // 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? pow(2.f * t) * 0.5f : 1.f - pow(-2.f * t + 2.f) * 0.5f;
    }
}

}  // namespace

float EaseValue(Ease ease, float t, float s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) * 0.5f;
        case Ease::InQuad:
            return Power(t, 2, 0);
        case Ease::OutQuad:
            return Power(t, 2, 1);
        case Ease::InOutQuad:
            return Power(t, 2, 2);
        case Ease::InCubic:
            return Power(t, 3, 0);
        case Ease::OutCubic:
            return Power(t, 3, 1);
        case Ease::InOutCubic:
            return Power(t, 3, 2);
        case Ease::InQuart:
            return Power(t, 4, 0);
        case Ease::OutQuart:
            return Power(t, 4, 1);
        case Ease::InOutQuart:
            return Power(t, 4, 2);
        case Ease::InQuint:
            return Power(t, 5, 0);
        case Ease::OutQuint:
            return Power(t, 5, 1);
        case Ease::InOutQuint:
            return Power(t, 5, 2);
        case Ease::InExpo:
            // The formula gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
            return t <= 0.f ? 0.f : std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            return t < 0.5f ? std::exp2(20.f * t - 10.f) * 0.5f : (2.f - std::exp2(-20.f * t + 10.f)) * 0.5f;
        case Ease::InCirc:
            // fmax keeps the root's argument from going negative when t is slightly past 1, which
            // would give NaN.
            return 1.f - std::sqrt(std::fmax(0.f, 1.f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::fmax(0.f, 1.f - (t - 1.f) * (t - 1.f)));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.f - std::sqrt(std::fmax(0.f, 1.f - 4.f * t * t))) * 0.5f
                       : (std::sqrt(std::fmax(0.f, 1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f))) + 1.f) * 0.5f;
        case Ease::InBack:
            // Stays below 0 until t = s / (s + 1), about 0.63 with the default overshoot.
            return (s + 1.f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (s + 1.f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Halving each half would shrink the overshoot too; with the default, 1.525 brings it
            // back to about 0.1, as in InBack.
            float s2 = s * 1.525f;
            if (t < 0.5f) {
                float u = 2.f * t;
                return u * u * ((s2 + 1.f) * u - s2) * 0.5f;
            }
            float u = 2.f * t - 2.f;
            return (u * u * ((s2 + 1.f) * u + s2) + 2.f) * 0.5f;
        }
        case Ease::InElastic:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            // The phase puts the sine at -1 when t = 1, so the last swing arrives at 1.
            return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
        case Ease::OutElastic:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
        case Ease::InOutElastic: {
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            float w = std::sin((20.f * t - 11.125f) * (2.f * kPi / 4.5f));
            return t < 0.5f ? -std::exp2(20.f * t - 10.f) * w * 0.5f
                            : std::exp2(-20.f * t + 10.f) * w * 0.5f + 1.f;
        }
        case Ease::InBounce:
            // Flips both time and value, so the bounces come at the start.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f
                            : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    }
    // Reached by a number outside the enum, which is then eased linearly.
    return t;
}

}  // namespace eng
