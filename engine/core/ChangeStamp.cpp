/*
 * Draws stamps from one atomic counter, so concurrent bumps still get distinct values.
 */
#include "engine/core/ChangeStamp.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<uint64_t> g_lastStamp{0};
}

void ChangeStamp::Bump() {
    _value = ++g_lastStamp;
}

}  // namespace eng
