#pragma once

#include <tuple>
#include <vector>

namespace game::test {

/// Every raise of one hub entry, with its payload.
template <class... Args>
struct Recorder {
    std::vector<std::tuple<Args...>> calls;
    template <class E>
    void Listen(E& entry) {
        entry.Attach(this, [this](Args... a) { calls.emplace_back(a...); });
    }
};

}  // namespace game::test
