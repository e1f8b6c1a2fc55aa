#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/InvokeScheduler.h"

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
    ListenerId AddListener(Fn fn) { return Add(nullptr, {}, false, false, {}, std::move(fn)); }
    /// A lambda keyed by its owner; RemoveListeners(owner) removes it.
    template <class T, class F>
    requires std::is_invocable_v<F, Args...> ListenerId AddListener(T* owner, F&& fn) {
        return Add(owner, LifeOf(owner), std::is_base_of_v<Object, T>, false, {}, Fn(std::forward<F>(fn)));
    }
    template <class T, class R, class... P>
    ListenerId AddListener(T* owner, R (T::*method)(P...)) {
        return Add(owner, LifeOf(owner), std::is_base_of_v<Object, T>, true, InvokeKey::Of(method),
                   [owner, method](Args... a) { (owner->*method)(a...); });
    }
    void RemoveListener(ListenerId id) {
        Edit([&](List& l) { std::erase_if(l, [&](const Entry& e) { return e.id == id; }); });
    }
    /// Removes the last listener added with exactly this owner and method.
    template <class T, class R, class... P>
    void RemoveListener(T* owner, R (T::*method)(P...)) {
        InvokeKey key = InvokeKey::Of(method);
        Edit([&](List& l) {
            for (size_t i = l.size(); i-- > 0;)
                if (l[i].owner == owner && l[i].isMember && l[i].method == key) {
                    l.erase(l.begin() + static_cast<long>(i));
                    return;
                }
        });
    }
    /// Removes every listener of this owner.
    void RemoveListeners(const void* owner) {
        Edit([&](List& l) { std::erase_if(l, [&](const Entry& e) { return e.owner == owner; }); });
    }
    void RemoveAllListeners() { _list.reset(); }
    size_t listenerCount() const { return _list ? _list->size() : 0; }

    void Invoke(Args... args) {
        auto snapshot = _list;
        if (!snapshot) return;
        bool dead = false;
        for (const Entry& e : *snapshot) {
            if (e.tracksLife && e.life.expired()) {
                dead = true;
                continue;
            }
            e.fn(args...);
        }
        if (dead)
            Edit([](List& l) {
                std::erase_if(l, [](const Entry& e) { return e.tracksLife && e.life.expired(); });
            });
    }

private:
    struct Entry {
        ListenerId id;
        const void* owner;
        std::weak_ptr<void> life;
        bool tracksLife;
        bool isMember;
        InvokeKey method;
        Fn fn;
    };
    using List = std::vector<Entry>;

    template <class T>
    static std::weak_ptr<void> LifeOf(const T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return owner ? static_cast<const Object*>(owner)->LifeToken() : std::weak_ptr<void>{};
        else
            return {};
    }
    ListenerId Add(const void* owner, std::weak_ptr<void> life, bool tracks, bool member, InvokeKey key,
                   Fn fn) {
        ListenerId id = ++_nextId;
        Edit([&](List& l) { l.push_back({id, owner, std::move(life), tracks, member, key, std::move(fn)}); });
        return id;
    }
    template <class F>
    void Edit(F f) {
        auto next = std::make_shared<List>(_list ? *_list : List{});
        f(*next);
        _list = std::move(next);
    }

    std::shared_ptr<const List> _list;
    ListenerId _nextId = 0;
};

}  // namespace eng
