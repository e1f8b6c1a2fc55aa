#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/ListenerList.h"

namespace eng {

/// A widget's listener list (onClick, onValueChanged). Listeners run in the order added, over a snapshot,
/// so adding or removing during Invoke takes effect from the next one; a listener whose owner object has
/// been destroyed is skipped and dropped.
template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    /// A listener without an owner; it lives until removed.
    ListenerId AddListener(Fn fn) { return _listeners.Add(std::move(fn)); }
    /// A lambda keyed by its owner; RemoveListeners(owner) removes it.
    template <class T, class F>
    requires std::is_invocable_v<F, Args...> ListenerId AddListener(T* owner, F&& fn) {
        return _listeners.Add(owner, Fn(std::forward<F>(fn)));
    }
    template <class T, class R, class... P>
    ListenerId AddListener(T* owner, R (T::*method)(P...)) {
        return _listeners.AddMember(owner, method);
    }
    void RemoveListener(ListenerId id) { _listeners.Remove(id); }
    /// Removes the last listener added with exactly this owner and method.
    template <class T, class R, class... P>
    void RemoveListener(T* owner, R (T::*method)(P...)) {
        _listeners.RemoveLast(owner, method);
    }
    /// Removes every listener of this owner.
    void RemoveListeners(const void* owner) { _listeners.RemoveOwner(owner); }
    void RemoveAllListeners() { _listeners.Clear(); }
    size_t listenerCount() const { return _listeners.Count(); }

    void Invoke(Args... args) {
        _listeners.ForEach([&](const Fn& fn) { fn(args...); });
    }

private:
    ListenerList<void(Args...)> _listeners;
};

}  // namespace eng
