#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/time/MainThreadQueue.h"

namespace eng {

/// Hands work from any thread to the main thread for an owner that may be gone by then. Make it on the
/// main thread (it takes the owner's life token there); each call posts `step` to the main-thread queue,
/// where it runs as `step(owner)` only while the owner is alive.
template <class T>
class MainThreadPoster {
public:
    explicit MainThreadPoster(Ref<T> owner) : _owner(std::move(owner)) {}
    explicit MainThreadPoster(T* owner) : _owner(owner) {}

    template <class F>
    requires std::is_invocable_v<F&, T&>
    void operator()(F&& step) const {
        MainThreadQueue::Post([owner = _owner, step = std::forward<F>(step)]() mutable {
            if (T* live = owner.Get()) step(*live);
        });
    }

private:
    Ref<T> _owner;
};

/// Main thread: runs `step(owner)` at the next drain of the main-thread queue unless the owner dies first.
template <class T, class F>
void PostToMainThread(T* owner, F&& step) {
    MainThreadPoster<T>{owner}(std::forward<F>(step));
}

}  // namespace eng
