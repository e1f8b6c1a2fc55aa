#pragma once

namespace eng {

/// The standard easing curves. Values are stored in data, so the numbers stay fixed.
enum class Ease : int {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
    InElastic = 25,
    OutElastic = 26,
    InOutElastic = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

/// The ease every tween gets unless it is told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// How far the Back eases overshoot by default.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The eased value of a normalised time `t` in [0, 1]; Back and Elastic leave [0, 1] on the way.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace eng
