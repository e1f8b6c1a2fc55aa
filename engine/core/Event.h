#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/time/InvokeScheduler.h"

namespace eng {

/// Common part of every event and query: its name for logs, and the list of all of them for resets.
class EventBase {
public:
    explicit EventBase(std::string name);
    virtual ~EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    const std::string& name() const { return _name; }
    virtual void Reset() = 0;
    virtual size_t HandlerCount() const = 0;
    bool HasHandlers() const { return HandlerCount() > 0; }

    /// Tests: detaches every handler of every event and query.
    static void ResetAll();
    /// When on, every raise logs "event: <name> <payload>".
    static void SetLogRaises(bool on) { s_logRaises = on; }
    static bool LogRaises() { return s_logRaises; }

protected:
    void LogRaise(const std::string& payload) const;

private:
    std::string _name;
    static inline bool s_logRaises = false;
};

namespace detail {

template <class T>
std::weak_ptr<void> LifeOf(const T* owner) {
    if constexpr (std::is_base_of_v<Object, T>)
        return owner ? static_cast<const Object*>(owner)->LifeToken() : std::weak_ptr<void>{};
    else
        return {};
}

/// Handlers in attach order, copied on write so a raise walks a stable snapshot. A list replaced
/// during a raise is kept until the outermost raise ends, so the hot path takes no reference counts.
template <class Fn>
class HandlerList {
public:
    struct Handler {
        const void* owner;
        std::weak_ptr<void> life;
        bool tracksLife;
        bool isMember;
        InvokeKey method;
        Fn fn;
        bool Alive() const { return !tracksLife || !life.expired(); }
    };
    using List = std::vector<Handler>;

    void Add(Handler h) {
        auto next = std::make_shared<List>(_list ? *_list : List{});
        next->push_back(std::move(h));
        Replace(std::move(next));
    }
    /// Removes the last handler matching the predicate.
    template <class P>
    void RemoveLast(P pred) {
        if (!_list) return;
        for (size_t i = _list->size(); i-- > 0;)
            if (pred((*_list)[i])) {
                auto next = std::make_shared<List>(*_list);
                next->erase(next->begin() + static_cast<long>(i));
                Replace(std::move(next));
                return;
            }
    }
    template <class P>
    void RemoveAll(P pred) {
        if (!_list || std::none_of(_list->begin(), _list->end(), pred)) return;
        auto next = std::make_shared<List>(*_list);
        std::erase_if(*next, pred);
        Replace(std::move(next));
    }
    void DropDead() {
        RemoveAll([](const Handler& h) { return !h.Alive(); });
    }
    size_t Count() const { return _list ? _list->size() : 0; }
    void Clear() { Replace(nullptr); }

    /// Calls `visit` for each live handler of the list as it was when the raise began.
    template <class V>
    void ForEach(V&& visit) {
        const List* list = _list.get();
        if (!list) return;
        _raising++;
        bool dead = false;
        for (const auto& h : *list) {
            if (!h.Alive()) {
                dead = true;
                continue;
            }
            visit(h);
        }
        if (--_raising == 0) _retired.clear();
        if (dead) DropDead();
    }

private:
    void Replace(std::shared_ptr<List> next) {
        if (_raising > 0 && _list) _retired.push_back(std::move(_list));
        _list = std::move(next);
    }
    std::shared_ptr<List> _list;
    std::vector<std::shared_ptr<List>> _retired;
    int _raising = 0;
};

template <class... Args>
std::string Payload(const Args&... args) {
    std::string out;
    ((out += (out.empty() ? "" : " ") + ToString(args)), ...);
    return out;
}

}  // namespace detail

/// A multicast notification. Handlers are (owner, member function) pairs or lambdas keyed by an owner;
/// a handler whose owner object has been destroyed is skipped and dropped.
template <class... Args>
class Event : public EventBase {
public:
    using EventBase::EventBase;
    using Fn = std::function<void(Args...)>;

    template <class T, class R, class... P>
    void Attach(T* owner, R (T::*method)(P...)) {
        _handlers.Add({owner, detail::LifeOf(owner), std::is_base_of_v<Object, T>, true,
                       InvokeKey::Of(method), [owner, method](Args... a) { (owner->*method)(a...); }});
    }
    /// A lambda keyed by its owner; DetachOwner removes it.
    template <class T, class F>
    requires std::is_invocable_v<F, Args...>
    void Attach(T* owner, F&& fn) {
        _handlers.Add(
            {owner, detail::LifeOf(owner), std::is_base_of_v<Object, T>, false, {}, Fn(std::forward<F>(fn))});
    }
    /// Removes the last occurrence of exactly this pair.
    template <class T, class R, class... P>
    void Detach(T* owner, R (T::*method)(P...)) {
        InvokeKey key = InvokeKey::Of(method);
        _handlers.RemoveLast(
            [&](const auto& h) { return h.owner == owner && h.isMember && h.method == key; });
    }
    /// Removes every handler of this owner.
    void DetachOwner(const void* owner) {
        _handlers.RemoveAll([&](const auto& h) { return h.owner == owner; });
    }

    void Raise(Args... args) {
        if (LogRaises()) LogRaise(detail::Payload(args...));
        _handlers.ForEach([&](const auto& h) { h.fn(args...); });
    }
    /// Raises only when someone listens, so an unheard raise leaves no log line.
    void RaiseIfHeard(Args... args) {
        if (HasHandlers()) Raise(std::forward<Args>(args)...);
    }

    void Reset() override { _handlers.Clear(); }
    size_t HandlerCount() const override { return _handlers.Count(); }

private:
    detail::HandlerList<Fn> _handlers;
};

template <class Sig>
class Query;

/// A request for one answer: empty when nobody answers, otherwise the last live handler's answer.
template <class R, class... Args>
class Query<R(Args...)> : public EventBase {
public:
    using EventBase::EventBase;
    using Fn = std::function<R(Args...)>;

    template <class T, class MR, class... P>
    void Attach(T* owner, MR (T::*method)(P...)) {
        _handlers.Add({owner, detail::LifeOf(owner), std::is_base_of_v<Object, T>, true,
                       InvokeKey::Of(method),
                       [owner, method](Args... a) -> R { return (owner->*method)(a...); }});
    }
    template <class T, class MR, class... P>
    void Attach(T* owner, MR (T::*method)(P...) const) {
        _handlers.Add({owner, detail::LifeOf(owner), std::is_base_of_v<Object, T>, true,
                       InvokeKey::Of(method),
                       [owner, method](Args... a) -> R { return (owner->*method)(a...); }});
    }
    template <class T, class F>
    requires std::is_invocable_r_v<R, F, Args...>
    void Attach(T* owner, F&& fn) {
        _handlers.Add(
            {owner, detail::LifeOf(owner), std::is_base_of_v<Object, T>, false, {}, Fn(std::forward<F>(fn))});
    }
    template <class T, class MR, class... P>
    void Detach(T* owner, MR (T::*method)(P...)) {
        InvokeKey key = InvokeKey::Of(method);
        _handlers.RemoveLast(
            [&](const auto& h) { return h.owner == owner && h.isMember && h.method == key; });
    }
    template <class T, class MR, class... P>
    void Detach(T* owner, MR (T::*method)(P...) const) {
        InvokeKey key = InvokeKey::Of(method);
        _handlers.RemoveLast(
            [&](const auto& h) { return h.owner == owner && h.isMember && h.method == key; });
    }
    void DetachOwner(const void* owner) {
        _handlers.RemoveAll([&](const auto& h) { return h.owner == owner; });
    }

    std::optional<R> Raise(Args... args) {
        if (LogRaises()) LogRaise(detail::Payload(args...));
        std::optional<R> result;
        _handlers.ForEach([&](const auto& h) { result = h.fn(args...); });
        return result;
    }

    void Reset() override { _handlers.Clear(); }
    size_t HandlerCount() const override { return _handlers.Count(); }

private:
    detail::HandlerList<Fn> _handlers;
};

/// Attaches (owner, method) to an event or query when `attach`, detaches it otherwise, so one list of
/// pairs serves both OnEnable and OnDisable.
template <class E, class T, class M>
void Hook(bool attach, E& event, T* owner, M method) {
    if (attach)
        event.Attach(owner, method);
    else
        event.Detach(owner, method);
}

}  // namespace eng
