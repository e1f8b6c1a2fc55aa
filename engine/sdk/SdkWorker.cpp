#include "engine/sdk/SdkWorker.h"

namespace eng::sdk {

void SdkWorker::Schedule(float seconds, std::function<void()> action) {
    std::lock_guard lock(_mutex);
    if (!_thread.joinable()) {
        _stop = false;
        _thread = std::thread([this] { Run(); });
        _threadId = _thread.get_id();
    }
    auto delay =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    _items.push({Clock::now() + delay, _seq++, std::move(action)});
    _wake.notify_one();
}

void SdkWorker::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _wake.notify_all();
    }
    if (_thread.joinable() && !OnWorkerThread()) _thread.join();
    std::lock_guard lock(_mutex);
    // Dropped actions may own objects whose destructors post again; clear outside the pop loop.
    auto dropped = std::move(_items);
    _items = {};
    _threadId = std::thread::id{};
    _idle.notify_all();
}

void SdkWorker::Run() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
        if (_items.empty()) {
            _idle.notify_all();
            _wake.wait(lock);
            continue;
        }
        if (_items.top().due > Clock::now()) {
            _wake.wait_until(lock, _items.top().due);
            continue;
        }
        auto action = std::move(const_cast<Item&>(_items.top()).action);
        _items.pop();
        _running = true;
        lock.unlock();
        action();
        action = nullptr;
        lock.lock();
        _running = false;
    }
}

bool SdkWorker::WaitIdle(float timeoutSeconds) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                          [this] { return _items.empty() && !_running; });
}

}  // namespace eng::sdk
