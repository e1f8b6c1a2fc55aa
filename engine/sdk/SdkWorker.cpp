#include "engine/sdk/SdkWorker.h"

namespace eng::sdk {

namespace {

std::atomic<bool> s_stepped{false};
// Read by Schedule, which any thread may call.
std::atomic<double> s_steppedNow{0.0};
thread_local const SdkWorker* t_running = nullptr;

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
std::vector<SdkWorker*>& Registry() {
    static std::vector<SdkWorker*> workers;
    return workers;
}

}  // namespace

SdkWorker::SdkWorker(std::string name) : _name(std::move(name)) {
    std::lock_guard lock(RegistryMutex());
    Registry().push_back(this);
}

SdkWorker::~SdkWorker() {
    Stop();
    std::lock_guard lock(RegistryMutex());
    std::erase(Registry(), this);
}

bool SdkWorker::OnWorkerThread() const {
    if (s_stepped) return t_running == this;
    return std::this_thread::get_id() == _threadId.load();
}

void SdkWorker::UseSteppedClock(bool on) {
    s_stepped = on;
    s_steppedNow = 0.0;
}

bool SdkWorker::steppedClock() {
    return s_stepped;
}

void SdkWorker::AdvanceSteppedClock(double seconds) {
    if (!s_stepped) return;
    s_steppedNow.fetch_add(seconds);
    const auto now = SteppedNow();
    std::vector<SdkWorker*> workers;
    {
        std::lock_guard lock(RegistryMutex());
        workers = Registry();
    }
    // An action may schedule on another worker that already ran this pass; repeat until all are quiet.
    for (bool ran = true; ran;) {
        ran = false;
        for (SdkWorker* w : workers)
            ran |= w->RunDueStepped(now);
    }
}

SdkWorker::Clock::time_point SdkWorker::SteppedNow() {
    return Clock::time_point{} +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s_steppedNow.load()));
}

bool SdkWorker::RunDueStepped(Clock::time_point now) {
    bool ran = false;
    std::unique_lock lock(_mutex);
    while (!_items.empty() && _items.top().due <= now) {
        RunTop(lock);
        ran = true;
    }
    return ran;
}

void SdkWorker::RunTop(std::unique_lock<std::mutex>& lock) {
    auto action = std::move(const_cast<Item&>(_items.top()).action);
    _items.pop();
    _running = true;
    lock.unlock();
    // Read by OnWorkerThread on the stepped clock, where every worker shares the caller's thread.
    const SdkWorker* outer = t_running;
    t_running = this;
    action();
    action = nullptr;
    t_running = outer;
    lock.lock();
    _running = false;
}

void SdkWorker::Schedule(float seconds, std::function<void()> action) {
    std::lock_guard lock(_mutex);
    auto delay =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    if (s_stepped) {
        _items.push({SteppedNow() + delay, _seq++, std::move(action)});
        return;
    }
    if (!_thread.joinable()) {
        _stop = false;
        _thread = std::thread([this] { Run(); });
        _threadId = _thread.get_id();
    }
    _items.push({Clock::now() + delay, _seq++, std::move(action)});
    _wake.notify_one();
}

void SdkWorker::Stop() {
    // Dropped actions are destroyed with the lock released: their captures may schedule here again, or
    // stop and join another worker, from their destructors. What they schedule is dropped in turn.
    const bool onWorker = OnWorkerThread();
    for (bool droppedSome = true; droppedSome;) {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
            _wake.notify_all();
        }
        if (_thread.joinable() && !onWorker) _thread.join();
        decltype(_items) dropped;
        {
            std::lock_guard lock(_mutex);
            dropped.swap(_items);
            _threadId = std::thread::id{};
            _idle.notify_all();
        }
        droppedSome = !dropped.empty();
    }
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
            // Copied: a Schedule while we wait may reallocate the queue under a reference.
            const auto due = _items.top().due;
            _wake.wait_until(lock, due);
            continue;
        }
        RunTop(lock);
    }
}

bool SdkWorker::WaitIdle(float timeoutSeconds) {
    std::unique_lock lock(_mutex);
    // Nothing runs a stepped worker while we wait here.
    if (s_stepped) return _items.empty() && !_running;
    return _idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                          [this] { return _items.empty() && !_running; });
}

}  // namespace eng::sdk
