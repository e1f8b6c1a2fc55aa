#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/World.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/time/tween/TweenSystem.h"
#include "engine/time/tween/ValueTween.h"

namespace eng {

/// The value-animation library's entry points; tweens go to the current world's TweenSystem.
/// Supported value types: float, int, Vector2, Vector3, Vector4, Quaternion, Color.
struct Tween {
    template <class T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <class T>
    using Setter = std::type_identity_t<std::function<void(T)>>;

    /// From the value read at the start to `endValue` over `duration` seconds.
    template <class T>
    static TweenHandle To(Getter<T> getter, Setter<T> setter, T endValue, float duration) {
        return Make<T>(std::move(getter), std::move(setter), endValue, duration, false, nullptr);
    }
    /// The same, bound to `target`: it dies silently with it and answers Kill(target).
    template <class T>
    static TweenHandle To(const Object& target, Getter<T> getter, Setter<T> setter, T endValue,
                          float duration) {
        return Make<T>(std::move(getter), std::move(setter), endValue, duration, false, &target);
    }
    /// From `startValue` back to the value read at the start.
    template <class T>
    static TweenHandle From(Getter<T> getter, Setter<T> setter, T startValue, float duration) {
        return Make<T>(std::move(getter), std::move(setter), startValue, duration, true, nullptr);
    }
    template <class T>
    static TweenHandle From(const Object& target, Getter<T> getter, Setter<T> setter, T startValue,
                            float duration) {
        return Make<T>(std::move(getter), std::move(setter), startValue, duration, true, &target);
    }

    /// A tween of a custom shape: `capture` once at the start, then `apply(eased, linear)` each update.
    static TweenHandle Custom(std::function<void()> capture, std::function<void(float, float)> apply,
                              float duration, const Object* target = nullptr);
    /// An empty sequence; fill it before the next tween update.
    static SequenceHandle Sequence();
    /// Calls `fn` once after `seconds`: unscaled seconds unless `ignoreTimeScale` is false.
    static TweenHandle DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);

    /// Each returns how many tweens it reached (root tweens only; children follow their sequence).
    static int Kill(const Object& target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string(id), complete); }
    static int Complete(const Object& target);
    static int KillAll(bool complete = false);

    /// The current world's tween system.
    static TweenSystem& System() { return World::Current().System<TweenSystem>(); }
    /// Engine use: registers a new tween with the current world.
    static TweenHandle Register(std::shared_ptr<TweenBase> tween, float duration, const Object* target);

private:
    template <class T>
    static TweenHandle Make(std::function<T()> getter, std::function<void(T)> setter, T value, float duration,
                            bool from, const Object* target) {
        return Register(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), value, from),
                        duration, target);
    }
};

}  // namespace eng
