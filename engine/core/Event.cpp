/*
 * Keeps a process-wide list of the live events and queries so that ResetAll can reach them. Each
 * one joins in its constructor and leaves in its destructor, with one mutex guarding the list.
 */
#include "engine/core/Event.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {

namespace {
struct EventRegistry {
    std::mutex mutex;
    std::vector<EventBase*> all;
};
EventRegistry& Registry() {
    // Built on first use, so events that are globals in other files can register during static
    // initialisation.
    static EventRegistry r;
    return r;
}
}  // namespace

EventBase::EventBase(std::string name) : _name(std::move(name)) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    r.all.push_back(this);
}

EventBase::~EventBase() {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.all, this);
}

void EventBase::ResetAll() {
    std::vector<EventBase*> all;
    {
        auto& r = Registry();
        std::lock_guard lock(r.mutex);
        // The resets run on a copy, outside the lock: the mutex is not recursive, and an event
        // constructed during a reset has to take it.
        all = r.all;
    }
    for (EventBase* e : all)
        e->Reset();
}

void EventBase::LogRaise(const std::string& payload) const {
    if (payload.empty())
        Log::Info("event: {}", _name);
    else
        Log::Info("event: {} {}", _name, payload);
}

}  // namespace eng
