#pragma once

#include <string>

#include "engine/core/Event.h"

namespace game {

/// An ad state notification that remembers its last status, so a late subscriber hears it at once.
class AdStatusEvent {
public:
    explicit AdStatusEvent(std::string name) : _event(std::move(name)) {}

    /// Re-subscribing the same pair keeps one handler; the handler is called at once with the status.
    template <class T>
    void Subscribe(T* owner, void (T::*method)(bool)) {
        if (!owner || !method) return;
        _event.Detach(owner, method);
        _event.Attach(owner, method);
        (owner->*method)(_status);
    }
    template <class T>
    void UnSubscribe(T* owner, void (T::*method)(bool)) {
        _event.Detach(owner, method);
    }
    void Raise(bool status) {
        _status = status;
        _event.Raise(status);
    }
    /// False until the event first fired.
    bool status() const { return _status; }
    void Reset() {
        _event.Reset();
        _status = false;
    }

private:
    eng::Event<bool> _event;
    bool _status = false;
};

}  // namespace game
