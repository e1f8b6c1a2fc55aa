#pragma once

#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/time/tween/TweenBase.h"

namespace eng {

/// How a tweenable value blends, adds and measures. Specialised for each supported type.
template <class T>
struct TweenTraits;

template <class T>
struct LinearTweenTraits {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    /// Where loop `loop` of an incremental tween starts.
    static T Shifted(const T& start, const T& end, int loop) {
        return start + (end - start) * static_cast<float>(loop);
    }
};

template <>
struct TweenTraits<float> : LinearTweenTraits<float> {
    static float Distance(float a, float b) { return std::fabs(b - a); }
};
template <>
struct TweenTraits<Vector2> : LinearTweenTraits<Vector2> {
    static float Distance(const Vector2& a, const Vector2& b) { return glm::length(b - a); }
};
template <>
struct TweenTraits<Vector3> : LinearTweenTraits<Vector3> {
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(b - a); }
};
template <>
struct TweenTraits<Vector4> : LinearTweenTraits<Vector4> {
    static float Distance(const Vector4& a, const Vector4& b) { return glm::length(b - a); }
};
template <>
struct TweenTraits<Color> : LinearTweenTraits<Color> {
    static float Distance(const Color& a, const Color& b) {
        Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
};
template <>
struct TweenTraits<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Shifted(int start, int end, int loop) { return start + (end - start) * loop; }
    static float Distance(int a, int b) { return static_cast<float>(std::abs(b - a)); }
};
template <>
struct TweenTraits<Quaternion> {
    /// Shortest-way blend that keeps going past the ends, so Back and Elastic overshoot in rotation too.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// A relative rotation turns the start by the given rotation in its own frame.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    static Quaternion Shifted(const Quaternion& start, const Quaternion& end, int loop);
    static float Distance(const Quaternion& a, const Quaternion& b) { return Angle(a, b); }
};

/// A tween of one value read and written through a getter and a setter.
template <class T>
class ValueTween final : public TweenBase {
public:
    using Traits = TweenTraits<T>;
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T value, bool from)
        : _setter(std::move(setter)), _getter(std::move(getter)), _value(value), _from(from) {}

    const T& startValue() const { return _start; }
    const T& endValue() const { return _end; }

protected:
    void Capture() override {
        T current = _getter();
        T given = settings.relative ? Traits::Add(current, _value) : _value;
        _start = _from ? given : current;
        _end = _from ? current : given;
        if (settings.speedBased) {
            double speed = settings.duration;
            settings.duration = speed > 0.0 ? Traits::Distance(_start, _end) / speed : 0.0;
        }
    }
    void RenderSpan(int loop, double, double to, bool) override {
        double d = settings.duration;
        float t = d > 0.0 ? static_cast<float>(to / d) : 1.f;
        if (settings.loopType == LoopType::Yoyo && (loop & 1)) t = 1.f - t;
        float e = EaseValue(settings.ease, t, settings.overshoot);
        if (settings.loopType == LoopType::Incremental && loop > 0)
            _setter(Traits::Lerp(Traits::Shifted(_start, _end, loop), Traits::Shifted(_start, _end, loop + 1),
                                 e));
        else
            _setter(Traits::Lerp(_start, _end, e));
    }
    bool ShowsStartDuringDelay() const override { return _from; }

private:
    // The setter and the ends are read every frame; the getter only once.
    std::function<void(T)> _setter;
    T _start{}, _end{};
    std::function<T()> _getter;
    T _value;
    bool _from;
};

/// A tween whose shape is a function of eased time: shakes, punches, jumps, paths, text and delayed calls.
class CustomTween final : public TweenBase {
public:
    /// `capture` runs once at the start; `apply` gets the eased and the plain normalised time.
    CustomTween(std::function<void()> capture, std::function<void(float eased, float linear)> apply)
        : _capture(std::move(capture)), _apply(std::move(apply)) {}

protected:
    void Capture() override {
        if (_capture) _capture();
    }
    void RenderSpan(int loop, double, double to, bool) override {
        if (!_apply) return;
        double d = settings.duration;
        float t = d > 0.0 ? static_cast<float>(to / d) : 1.f;
        if (settings.loopType == LoopType::Yoyo && (loop & 1)) t = 1.f - t;
        _apply(EaseValue(settings.ease, t, settings.overshoot), t);
    }

private:
    std::function<void()> _capture;
    std::function<void(float, float)> _apply;
};

}  // namespace eng
