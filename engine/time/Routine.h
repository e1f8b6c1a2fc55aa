#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace eng {

/// What a suspended routine waits for before the scheduler resumes it.
enum class RoutineWait : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, FixedStep, EndOfFrame };

/// Scheduler state of one started routine: the top frame it owns and the innermost frame running.
struct RoutineRoot {
    uint64_t id = 0;
    std::coroutine_handle<> top;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    int frame = 0;
    std::function<bool()> predicate;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

struct RoutinePromiseBase {
    RoutineRoot* root = nullptr;
    std::coroutine_handle<> continuation;
    void unhandled_exception() { std::terminate(); }
};

namespace detail {
struct RoutineFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        RoutinePromiseBase& p = h.promise();
        if (p.continuation) {
            if (p.root) p.root->leaf = p.continuation;
            return p.continuation;
        }
        if (p.root) p.root->done = true;
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct RoutinePromiseValue : RoutinePromiseBase {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
};
template <>
struct RoutinePromiseValue<void> : RoutinePromiseBase {
    void return_void() {}
};
}  // namespace detail

/// A coroutine the engine schedules. Awaiting one from another routine runs it as a nested routine
/// (it starts at once) and yields its result.
template <class T>
class [[nodiscard]] RoutineT {
public:
    struct promise_type : detail::RoutinePromiseValue<T> {
        RoutineT get_return_object() {
            return RoutineT(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        detail::RoutineFinalAwaiter final_suspend() noexcept { return {}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    RoutineT() = default;
    explicit RoutineT(Handle h) : _h(h) {}
    RoutineT(RoutineT&& o) noexcept : _h(std::exchange(o._h, {})) {}
    RoutineT& operator=(RoutineT&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    RoutineT(const RoutineT&) = delete;
    RoutineT& operator=(const RoutineT&) = delete;
    ~RoutineT() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    /// Gives up the frame; the scheduler owns it from then on.
    Handle Release() { return std::exchange(_h, {}); }

    bool await_ready() const noexcept { return !_h || _h.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& child = _h.promise();
        child.root = parent.promise().root;
        child.continuation = parent;
        if (child.root) child.root->leaf = _h;
        return _h;
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) {
            return std::move(*_h.promise().value);
        }
    }

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

using Routine = RoutineT<void>;

namespace detail {
struct RoutineWaitAwaiter {
    RoutineWait wait;
    double until = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const {
        if (wait == RoutineWait::Until) return !predicate || predicate();
        return false;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineRoot* r = h.promise().root;
        if (!r) return;
        r->leaf = h;
        Arm(*r);
    }
    void await_resume() const noexcept {}
    void Arm(RoutineRoot& r);
};
}  // namespace detail

/// Resume in the next frame's routine pass.
detail::RoutineWaitAwaiter NextFrame();
/// Resume once `seconds` of game (scaled) time have passed.
detail::RoutineWaitAwaiter Seconds(float seconds);
/// Resume once `seconds` of real time have passed, whatever the time scale.
detail::RoutineWaitAwaiter RealSeconds(float seconds);
/// Resume at the first routine pass where `predicate` holds (at once if it already does).
detail::RoutineWaitAwaiter Until(std::function<bool()> predicate);
/// Resume after the next physics step.
detail::RoutineWaitAwaiter FixedStep();
/// Resume at the end of this frame, after LateUpdate and rendering.
detail::RoutineWaitAwaiter EndOfFrame();

}  // namespace eng
