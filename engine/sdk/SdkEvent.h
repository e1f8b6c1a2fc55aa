#pragma once

#include <functional>
#include <mutex>
#include <utility>

#include "engine/core/ListenerList.h"

namespace eng::sdk {

/// A callback list that an SDK raises on its own thread while the game adds and removes handlers.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    /// Returns an id for Remove.
    int Add(Handler handler) { return static_cast<int>(_handlers.Add(std::move(handler))); }
    void Remove(int id) { _handlers.Remove(static_cast<uint64_t>(id)); }
    void Clear() { _handlers.Clear(); }
    /// Calls every handler present when the raise began.
    void Raise(Args... args) const {
        _handlers.ForEach([&](const Handler& h) { h(args...); });
    }

private:
    mutable ListenerList<void(Args...), std::mutex> _handlers;
};

}  // namespace eng::sdk
