#pragma once

#include <functional>
#include <memory>

namespace game {

/// The kit's one-argument result callback (shown, rewarded, displayed, initialised).
template <class T>
using ResponseCallback = std::function<void(T)>;

/// `callback` answered at most once, whichever path answers first; empty stays empty. Copies share
/// the one answer, so a callback handed down several fallbacks still reaches its caller once.
template <class T>
ResponseCallback<T> AnswerOnce(ResponseCallback<T> callback) {
    if (!callback) return {};
    auto slot = std::make_shared<ResponseCallback<T>>(std::move(callback));
    return [slot](T value) {
        if (auto cb = std::exchange(*slot, {})) cb(value);
    };
}

}  // namespace game
