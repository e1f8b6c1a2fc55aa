#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/SdkWorker.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace eng::sdk {
namespace {

struct SteppedClock : ::testing::Test {
    test::SteppedClockGuard stepped;
};

TEST_F(SteppedClock, RunsDueActionsOnTheAdvancingThreadInDueOrder) {
    SdkWorker a("a"), b("b");
    std::vector<std::string> ran;
    a.Schedule(0.5f, [&] {
        ran.push_back("a0.5");
        EXPECT_TRUE(a.OnWorkerThread());
        EXPECT_FALSE(b.OnWorkerThread());
        // Work handed on with no delay runs in the same advance, even on a worker already visited.
        b.Post([&] { ran.push_back("b-posted"); });
    });
    a.Schedule(0.2f, [&] { ran.push_back("a0.2"); });
    b.Schedule(1.0f, [&] { ran.push_back("b1.0"); });

    SdkWorker::AdvanceSteppedClock(0.1);
    EXPECT_TRUE(ran.empty());
    SdkWorker::AdvanceSteppedClock(0.45);
    EXPECT_EQ(ran, (std::vector<std::string>{"a0.2", "a0.5", "b-posted"}));
    EXPECT_FALSE(a.OnWorkerThread());
    EXPECT_FALSE(b.WaitIdle(0.f));
    SdkWorker::AdvanceSteppedClock(0.45);
    EXPECT_EQ(ran.back(), "b1.0");
    EXPECT_TRUE(b.WaitIdle(0.f));
}

TEST_F(SteppedClock, StopDropsWhatIsPending) {
    SdkWorker w("w");
    bool ran = false;
    w.Schedule(0.1f, [&] { ran = true; });
    w.Stop();
    SdkWorker::AdvanceSteppedClock(1.0);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace eng::sdk
