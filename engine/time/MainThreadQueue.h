#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

/// Work posted from other threads (SDK stand-ins, HTTP) and run on the game thread at the start of a frame.
class MainThreadQueue {
public:
    /// Safe from any thread.
    static void Post(std::function<void()> action);
    /// Game thread: runs everything posted before this call; actions posted meanwhile wait for the next
    /// drain.
    static size_t Drain();
    static void Clear();
    static size_t Pending();

private:
    static inline std::mutex s_mutex;
    static inline std::vector<std::function<void()>> s_actions;
};

}  // namespace eng
