#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/InvokeScheduler.h"

namespace eng {

/// Lock policy of a listener list that only the game thread touches.
struct NoLock {
    void lock() {}
    void unlock() {}
};

template <class Sig, class Lock = NoLock>
class ListenerList;

/// Listeners in the order added, copied on write so a raise walks the list as it was when it began:
/// adding or removing during a raise takes effect from the next one. A listener keyed by an `Object`
/// owner is skipped and dropped once that owner is destroyed. `Lock` (`NoLock`, or a mutex where other
/// threads add, remove or raise) guards the list only; no lock is held while a listener runs.
template <class R, class... Args, class Lock>
class ListenerList<R(Args...), Lock> {
public:
    using Fn = std::function<R(Args...)>;
    using Id = uint64_t;

    ListenerList() = default;
    /// A copy starts with the same listeners; the two lists change independently from then on.
    ListenerList(const ListenerList& other) {
        auto [list, lastId] = other.Share();
        _list = std::move(list);
        _lastId = lastId;
    }
    ListenerList& operator=(const ListenerList& other) {
        if (this == &other) return *this;
        auto [list, lastId] = other.Share();
        std::shared_ptr<List> old;
        Guard guard(_lock);
        old = Install(std::move(list));
        _lastId = lastId;
        return *this;
    }
    ~ListenerList() { assert(_raising == 0 && "a listener list destroyed by one of its own listeners"); }

    /// A listener without an owner; only its id removes it.
    Id Add(Fn fn) { return Insert(nullptr, {}, false, false, {}, std::move(fn)); }
    /// A callable keyed by its owner; RemoveOwner removes it.
    template <class T>
    Id Add(T* owner, Fn fn) {
        return Insert(owner, LifeOf(owner), std::is_base_of_v<Object, T>, false, {}, std::move(fn));
    }
    /// An (owner, method) pair; RemoveLast removes it by the same pair.
    template <class T, class MR, class... P>
    Id AddMember(T* owner, MR (T::*method)(P...)) {
        return Insert(owner, LifeOf(owner), std::is_base_of_v<Object, T>, true, InvokeKey::Of(method),
                      Bind(owner, method));
    }
    template <class T, class MR, class... P>
    Id AddMember(T* owner, MR (T::*method)(P...) const) {
        return Insert(owner, LifeOf(owner), std::is_base_of_v<Object, T>, true, InvokeKey::Of(method),
                      Bind(owner, method));
    }

    void Remove(Id id) {
        RemoveWhere([id](const Listener& l) { return l.id == id; }, false);
    }
    /// Removes the last occurrence of exactly this (owner, method) pair.
    template <class M>
    void RemoveLast(const void* owner, M method) {
        const InvokeKey key = InvokeKey::Of(method);
        RemoveWhere([&](const Listener& l) { return l.owner == owner && l.isMember && l.method == key; },
                    true);
    }
    /// Removes every listener keyed by this owner.
    void RemoveOwner(const void* owner) {
        RemoveWhere([owner](const Listener& l) { return l.owner == owner; }, false);
    }
    void Clear() {
        std::shared_ptr<List> old;
        Guard guard(_lock);
        old = Install(nullptr);
    }
    size_t Count() const {
        Guard guard(_lock);
        return _list ? _list->size() : 0;
    }

    /// Calls `visit(fn)` for each live listener of the list as it was when the raise began. A list
    /// replaced meanwhile is kept until the outermost raise ends, so the walk takes no reference count.
    template <class V>
    void ForEach(V&& visit) {
        const List* list = nullptr;
        {
            Guard guard(_lock);
            list = _list.get();
            if (!list) return;
            ++_raising;
        }
        bool dead = false;
        for (const Listener& l : *list) {
            if (!l.Alive()) {
                dead = true;
                continue;
            }
            visit(l.fn);
        }
        std::vector<std::shared_ptr<List>> retired;
        {
            Guard guard(_lock);
            if (--_raising == 0) retired.swap(_retired);
        }
        if (dead) RemoveWhere([](const Listener& l) { return !l.Alive(); }, false);
    }

private:
    struct Listener {
        Id id;
        const void* owner;
        std::weak_ptr<void> life;
        bool tracksLife;
        bool isMember;
        InvokeKey method;
        Fn fn;
        bool Alive() const { return !tracksLife || !life.expired(); }
    };
    using List = std::vector<Listener>;

    // Lists dropped by an edit are destroyed after the guard is released (declared before it), because a
    // listener's captures may add, remove or lock again from their destructors.
    struct Guard {
        explicit Guard(Lock& l) : lock(l) { lock.lock(); }
        ~Guard() { lock.unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Lock& lock;
    };

    template <class T>
    static std::weak_ptr<void> LifeOf(const T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return owner ? static_cast<const Object*>(owner)->LifeToken() : std::weak_ptr<void>{};
        else
            return {};
    }
    template <class T, class M>
    static Fn Bind(T* owner, M method) {
        return [owner, method](Args... a) -> R {
            if constexpr (std::is_void_v<R>)
                (owner->*method)(a...);
            else
                return (owner->*method)(a...);
        };
    }

    std::pair<std::shared_ptr<List>, Id> Share() const {
        Guard guard(_lock);
        return {_list, _lastId};
    }
    /// Makes `next` the list; returns the old one for the caller to drop outside the lock.
    std::shared_ptr<List> Install(std::shared_ptr<List> next) {
        std::shared_ptr<List> old = std::exchange(_list, std::move(next));
        if (_raising > 0 && old) _retired.push_back(std::move(old));
        return old;
    }
    Id Insert(const void* owner, std::weak_ptr<void> life, bool tracksLife, bool isMember, InvokeKey method,
              Fn fn) {
        std::shared_ptr<List> old;
        Guard guard(_lock);
        auto next = std::make_shared<List>(_list ? *_list : List{});
        const Id id = ++_lastId;
        next->push_back({id, owner, std::move(life), tracksLife, isMember, method, std::move(fn)});
        old = Install(std::move(next));
        return id;
    }
    // Plain loops rather than <algorithm>: every hub user includes this header.
    template <class P>
    void RemoveWhere(P pred, bool lastOnly) {
        std::shared_ptr<List> old;
        Guard guard(_lock);
        if (!_list) return;
        size_t hits = 0, last = 0;
        for (size_t i = 0; i < _list->size(); ++i)
            if (pred((*_list)[i])) {
                ++hits;
                last = i;
            }
        if (hits == 0) return;
        auto next = std::make_shared<List>();
        next->reserve(_list->size() - (lastOnly ? 1 : hits));
        for (size_t i = 0; i < _list->size(); ++i)
            if (lastOnly ? i != last : !pred((*_list)[i])) next->push_back((*_list)[i]);
        old = Install(std::move(next));
    }

    std::shared_ptr<List> _list;
    std::vector<std::shared_ptr<List>> _retired;
    int _raising = 0;
    Id _lastId = 0;
    [[no_unique_address]] mutable Lock _lock;
};

}  // namespace eng
