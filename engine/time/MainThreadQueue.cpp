/*
 * Actions wait in a mutex-guarded list until Drain swaps it out and runs the batch with the lock
 * released, so an action may itself call Post without deadlocking.
 */
#include "engine/time/MainThreadQueue.h"

namespace eng {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(s_mutex);
    s_actions.push_back(std::move(action));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s_mutex);
        batch.swap(s_actions);
    }
    for (auto& a : batch)
        a();
    return batch.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(s_mutex);
    s_actions.clear();
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(s_mutex);
    return s_actions.size();
}

}  // namespace eng
