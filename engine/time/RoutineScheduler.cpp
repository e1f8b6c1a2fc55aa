/*
 * Resumes coroutines until each finishes, is stopped or loses its owner's life token. Start runs a
 * routine to its first wait; after that the update, fixed-step and end-of-frame passes resume
 * those whose recorded wait is met. Stopping only sets a flag, and Collect frees flagged, finished
 * and ownerless routines once _depth is back to 0.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(const void* owner, std::weak_ptr<void> life, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->life = std::move(life);
    entry->root.id = _nextId++;
    auto h = routine.Release();
    // The frame keeps this pointer, so the root must not move; each entry is heap-allocated and
    // stays put when the vector grows.
    h.promise().root = &entry->root;
    entry->root.top = h;
    entry->root.leaf = h;
    Entry& e = *entry;
    _entries.push_back(std::move(entry));
    // Taken before the first run, since a routine that finishes at once is freed in Collect along
    // with `e`.
    RoutineHandle handle{e.root.id};
    // A routine runs up to its first wait inside the call that starts it.
    Resume(e);
    Collect();
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    RoutineRoot& r = e.root;
    if (r.done || r.stopRequested) return;
    r.wait = RoutineWait::None;
    r.running = true;
    _depth++;
    // The leaf is the innermost nested routine; when it ends, its final awaiter makes the parent
    // the leaf and continues it within this same call.
    r.leaf.resume();
    _depth--;
    r.running = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : _entries)
        if (e && e->root.id == handle.id) e->root.stopRequested = true;
    Collect();
}

void RoutineScheduler::StopOwner(const void* owner) {
    for (auto& e : _entries)
        if (e && e->owner == owner) e->root.stopRequested = true;
    Collect();
}

void RoutineScheduler::StopAll() {
    for (auto& e : _entries)
        if (e) e->root.stopRequested = true;
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : _entries)
        if (e && e->root.id == handle.id) return !e->root.done && !e->root.stopRequested;
    return false;
}

size_t RoutineScheduler::Count() const {
    return std::count_if(_entries.begin(), _entries.end(),
                         [](auto& e) { return e && !e->root.done && !e->root.stopRequested; });
}

void RoutineScheduler::Collect() {
    // Frames are destroyed only when no routine is mid-resume, so a routine may stop itself.
    if (_depth > 0) return;
    for (auto& e : _entries) {
        if (!e) continue;
        bool dead = e->root.done || e->root.stopRequested || e->life.expired();
        if (dead && !e->root.running) {
            // The entry goes before the frame, so the handle has to be copied out first;
            // destroying the top frame also destroys nested routines held in it.
            auto top = e->root.top;
            e.reset();
            top.destroy();
        }
    }
    std::erase_if(_entries, [](auto& e) { return !e; });
}

template <class Ready>
void RoutineScheduler::RunPass(Ready ready) {
    // A wait predicate runs outside any routine and may stop routines (its own included) or destroy
    // their owners: nothing is freed and the list keeps its length until the pass is over.
    _depth++;
    // Routines started during the pass are appended past `count` and wait for a later pass.
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = _entries[i].get();
        if (!e || e->root.done || e->root.stopRequested) continue;
        if (e->life.expired()) {
            e->root.stopRequested = true;
            continue;
        }
        if (ready(e->root) && !e->life.expired()) Resume(*e);
    }
    _depth--;
    Collect();
}

void RoutineScheduler::RunUpdatePass() {
    int frame = Time::frameCount();
    double now = Time::timeAsDouble();
    double real = Time::realtimeSinceStartup();
    RunPass([&](RoutineRoot& r) {
        switch (r.wait) {
            case RoutineWait::NextFrame:
                return frame > r.frame;
            case RoutineWait::GameSeconds:
                // A wait armed in this frame is not met until a later one, even for zero seconds,
                // so Seconds(0) acts like NextFrame.
                return frame > r.frame && now + 1e-9 >= r.until;
            case RoutineWait::RealSeconds:
                return frame > r.frame && real + 1e-9 >= r.until;
            case RoutineWait::Until:
                return frame > r.frame && (!r.predicate || r.predicate());
            default:
                return false;
        }
    });
}

void RoutineScheduler::RunFixedStepPass() {
    RunPass([](RoutineRoot& r) { return r.wait == RoutineWait::FixedStep; });
}

void RoutineScheduler::RunEndOfFramePass() {
    RunPass([](RoutineRoot& r) { return r.wait == RoutineWait::EndOfFrame; });
}

}  // namespace eng
