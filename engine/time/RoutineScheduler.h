#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/time/Routine.h"

namespace eng {

/// Identifies a started routine, so its owner can stop it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Runs started routines in the frame's passes. Each routine belongs to an owner (any address with a
/// life token); a routine whose owner's token has expired is dropped.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(const void* owner, std::weak_ptr<void> life, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwner(const void* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    /// The pass after Update: next-frame, time and predicate waits.
    void RunUpdatePass();
    void RunFixedStepPass();
    void RunEndOfFramePass();

private:
    struct Entry {
        RoutineRoot root;
        const void* owner = nullptr;
        std::weak_ptr<void> life;
    };
    void Resume(Entry& e);
    void Collect();
    template <class Ready>
    void RunPass(Ready ready);

    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 1;
    int _depth = 0;
};

}  // namespace eng
