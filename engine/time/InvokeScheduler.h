#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

/// Names a delayed call by the member function it calls, so it can be cancelled by that name.
struct InvokeKey {
    std::array<unsigned char, 16> bytes{};
    size_t size = 0;
    template <class M>
    static InvokeKey Of(M member) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        InvokeKey k;
        std::memcpy(k.bytes.data(), &member, sizeof(M));
        k.size = sizeof(M);
        return k;
    }
    bool operator==(const InvokeKey&) const = default;
};

/// Delayed and repeating calls in game time. They belong to an owner and die with its life token.
class InvokeScheduler {
public:
    void Schedule(const void* owner, std::weak_ptr<void> life, InvokeKey key, std::function<void()> fn,
                  double dueTime, double repeatRate);
    void Cancel(const void* owner, const InvokeKey& key);
    void CancelAll(const void* owner);
    bool IsInvoking(const void* owner, const InvokeKey& key) const;
    bool IsInvoking(const void* owner) const;
    void Clear() { _entries.clear(); }
    size_t Count() const { return _entries.size(); }

    /// Runs every call due at `now`, earliest first; calls scheduled meanwhile wait for the next run.
    void Run(double now);

private:
    struct Entry {
        uint64_t seq;
        const void* owner;
        std::weak_ptr<void> life;
        InvokeKey key;
        std::function<void()> fn;
        double due;
        double repeat;
    };
    std::vector<Entry> _entries;
    uint64_t _nextSeq = 1;
};

}  // namespace eng
