/*
 * Keeps delayed and repeating calls in one list, from which Run calls the due ones. An entry is
 * cancelled through its owner pointer and dropped once its life token expires. Run first notes the
 * due sequence numbers, then looks each one up again before the call, so callbacks may schedule
 * and cancel freely and a call cancelled by an earlier one is skipped.
 */
#include "engine/time/InvokeScheduler.h"

#include <algorithm>

namespace eng {

void InvokeScheduler::Schedule(const void* owner, std::weak_ptr<void> life, InvokeKey key,
                               std::function<void()> fn, double dueTime, double repeatRate) {
    _entries.push_back({_nextSeq++, owner, std::move(life), key, std::move(fn), dueTime, repeatRate});
}

void InvokeScheduler::Cancel(const void* owner, const InvokeKey& key) {
    std::erase_if(_entries, [&](const Entry& e) { return e.owner == owner && e.key == key; });
}

void InvokeScheduler::CancelAll(const void* owner) {
    std::erase_if(_entries, [&](const Entry& e) { return e.owner == owner; });
}

bool InvokeScheduler::IsInvoking(const void* owner, const InvokeKey& key) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.owner == owner && e.key == key && !e.life.expired(); });
}

bool InvokeScheduler::IsInvoking(const void* owner) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.owner == owner && !e.life.expired(); });
}

void InvokeScheduler::Run(double now) {
    std::erase_if(_entries, [](const Entry& e) { return e.life.expired(); });
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& e : _entries)
        if (e.due <= now + 1e-9) due.emplace_back(e.due, e.seq);
    std::sort(due.begin(), due.end());
    for (auto& [time, seq] : due) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [seq = seq](const Entry& e) { return e.seq == seq; });
        if (it == _entries.end() || it->life.expired()) continue;
        // Copied, because the entry may be erased below or by the callback itself while it runs.
        std::function<void()> fn = it->fn;
        if (it->repeat > 0.0) {
            it->due += it->repeat;
            // Missed repeats collapse into one call: due at 1.0 with a rate of 0.5, a run at 3.0
            // calls once and sets 3.5.
            if (it->due <= now) it->due = now + it->repeat;
        } else {
            _entries.erase(it);
        }
        fn();
    }
}

}  // namespace eng
