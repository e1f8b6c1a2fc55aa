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
/// A headless run switches every worker to a stepped clock instead: no thread, and due actions run on
/// the calling thread when the game loop advances the clock, so simulated latencies follow game frames.
class SdkWorker {
public:
    explicit SdkWorker(std::string name);
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    /// Runs `action` on the worker after `seconds` of real time; starts the thread if needed.
    void Schedule(float seconds, std::function<void()> action);
    void Post(std::function<void()> action) { Schedule(0.f, std::move(action)); }
    /// Joins the thread; pending actions are dropped, and so is whatever their destructors schedule.
    void Stop();
    bool OnWorkerThread() const;
    /// Tests: waits (at most `timeoutSeconds`) until nothing is pending or running.
    bool WaitIdle(float timeoutSeconds);

    /// Switches every worker to the stepped clock (before anything is scheduled) or back to threads.
    static void UseSteppedClock(bool on);
    static bool steppedClock();
    /// Stepped clock: moves it on and runs every action that fell due, on the calling thread.
    static void AdvanceSteppedClock(double seconds);

private:
    using Clock = std::chrono::steady_clock;
    /// The stepped clock's reading as a time point on the worker clock.
    static Clock::time_point SteppedNow();
    bool RunDueStepped(Clock::time_point now);
    /// Pops the earliest item and runs it with `lock` released; `lock` is held again on return.
    void RunTop(std::unique_lock<std::mutex>& lock);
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
