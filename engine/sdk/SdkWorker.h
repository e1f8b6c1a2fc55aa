#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace eng::sdk {

/// An SDK stand-in's own thread: runs actions after a delay, in due order (ties in posting order).
class SdkWorker {
public:
    explicit SdkWorker(std::string name) : _name(std::move(name)) {}
    ~SdkWorker() { Stop(); }
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    /// Runs `action` on the worker after `seconds` of real time; starts the thread if needed.
    void Schedule(float seconds, std::function<void()> action);
    void Post(std::function<void()> action) { Schedule(0.f, std::move(action)); }
    /// Joins the thread; pending actions are dropped.
    void Stop();
    bool OnWorkerThread() const { return std::this_thread::get_id() == _threadId.load(); }
    /// Tests: waits (at most `timeoutSeconds`) until nothing is pending or running.
    bool WaitIdle(float timeoutSeconds);

private:
    using Clock = std::chrono::steady_clock;
    struct Item {
        Clock::time_point due;
        uint64_t seq;
        std::function<void()> action;
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    void Run();

    std::string _name;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> _items;
    uint64_t _seq = 0;
    bool _running = false;
    bool _stop = false;
    std::thread _thread;
    std::atomic<std::thread::id> _threadId{};
};

}  // namespace eng::sdk
