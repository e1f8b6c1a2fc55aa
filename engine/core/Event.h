#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/ListenerList.h"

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
        _handlers.AddMember(owner, method);
    }
    /// A lambda keyed by its owner; DetachOwner removes it.
    template <class T, class F>
    requires std::is_invocable_v<F, Args...>
    void Attach(T* owner, F&& fn) { _handlers.Add(owner, Fn(std::forward<F>(fn))); }
    /// Removes the last occurrence of exactly this pair.
    template <class T, class R, class... P>
    void Detach(T* owner, R (T::*method)(P...)) {
        _handlers.RemoveLast(owner, method);
    }
    /// Removes every handler of this owner.
    void DetachOwner(const void* owner) { _handlers.RemoveOwner(owner); }

    void Raise(Args... args) {
        if (LogRaises()) LogRaise(detail::Payload(args...));
        _handlers.ForEach([&](const Fn& fn) { fn(args...); });
    }
    /// Raises only when someone listens, so an unheard raise leaves no log line.
    void RaiseIfHeard(Args... args) {
        if (HasHandlers()) Raise(std::forward<Args>(args)...);
    }

    void Reset() override { _handlers.Clear(); }
    size_t HandlerCount() const override { return _handlers.Count(); }

private:
    ListenerList<void(Args...)> _handlers;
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
        _handlers.AddMember(owner, method);
    }
    template <class T, class MR, class... P>
    void Attach(T* owner, MR (T::*method)(P...) const) {
        _handlers.AddMember(owner, method);
    }
    template <class T, class F>
    requires std::is_invocable_r_v<R, F, Args...>
    void Attach(T* owner, F&& fn) { _handlers.Add(owner, Fn(std::forward<F>(fn))); }
    template <class T, class MR, class... P>
    void Detach(T* owner, MR (T::*method)(P...)) {
        _handlers.RemoveLast(owner, method);
    }
    template <class T, class MR, class... P>
    void Detach(T* owner, MR (T::*method)(P...) const) {
        _handlers.RemoveLast(owner, method);
    }
    void DetachOwner(const void* owner) { _handlers.RemoveOwner(owner); }

    std::optional<R> Raise(Args... args) {
        if (LogRaises()) LogRaise(detail::Payload(args...));
        std::optional<R> result;
        _handlers.ForEach([&](const Fn& fn) { result = fn(args...); });
        return result;
    }

    void Reset() override { _handlers.Clear(); }
    size_t HandlerCount() const override { return _handlers.Count(); }

private:
    ListenerList<R(Args...)> _handlers;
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
