#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Named handlers for animation events. C++ cannot call a method by name, so behaviours register theirs
/// under the event's function name; a handler dies with its owner.
class AnimationEventHandlers {
public:
    /// `owner` is any engine Object (usually the behaviour that owns `method`).
    template <class T>
    void Add(std::string functionName, T* owner, void (T::*method)()) {
        AddHandler(std::move(functionName), owner, owner->LifeToken(),
                   [owner, method] { (owner->*method)(); });
    }
    template <class T, class F>
    requires std::is_invocable_v<F>
    void Add(std::string functionName, T* owner, F&& fn) {
        AddHandler(std::move(functionName), owner, owner->LifeToken(),
                   std::function<void()>(std::forward<F>(fn)));
    }
    void Remove(const std::string& functionName, const void* owner);
    void RemoveOwner(const void* owner);

    /// Calls the live handlers of `functionName` in the order they were added; false when there were none.
    bool Invoke(const std::string& functionName);

private:
    struct Handler {
        std::string name;
        const void* owner;
        std::weak_ptr<void> life;
        std::function<void()> fn;
    };
    void AddHandler(std::string name, const void* owner, std::weak_ptr<void> life, std::function<void()> fn);
    std::vector<Handler> _handlers;
};

}  // namespace eng
