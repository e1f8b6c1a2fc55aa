/*
 * Checks when a worker runs its scheduled actions and what becomes of them when it stops. The
 * stepped-clock fixture moves time by hand, so due actions run inside AdvanceSteppedClock on the
 * test's own thread and can fill a plain vector without a lock. The last test repeats with a real
 * worker thread, and calls Stop under a time limit because a failure there would show as a hang.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/SdkWorker.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace eng::sdk {
namespace {

using namespace std::chrono_literals;

// A hung thread can be neither joined nor left behind safely, so a hang ends the test program.
void FinishesWithin(std::chrono::seconds limit, const std::function<void()>& fn) {
    std::promise<void> done;
    auto finished = done.get_future();
    std::thread runner([&] {
        fn();
        done.set_value();
    });
    if (finished.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "still running after " << limit.count() << " s";
        // _Exit doesn't flush stdio, so the failure message would be lost without this.
        std::fflush(stdout);
        std::_Exit(1);
    }
    runner.join();
}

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
    // The total is now 0.55, past 0.2 and 0.5 but short of 1.0. The 0.2 action was scheduled
    // second and still runs first.
    SdkWorker::AdvanceSteppedClock(0.45);
    EXPECT_EQ(ran, (std::vector<std::string>{"a0.2", "a0.5", "b-posted"}));
    EXPECT_FALSE(a.OnWorkerThread());
    // A zero timeout makes this a plain query: b still holds its action due at 1.0.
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

TEST(SdkWorker, StopReturnsWhenADroppedActionSchedulesFromItsDestructor) {
    struct SchedulesOnDestroy {
        explicit SchedulesOnDestroy(SdkWorker& w) : worker(w) {}
        ~SchedulesOnDestroy() {
            worker.Schedule(60.f, [] {});
        }
        SdkWorker& worker;
    };
    for (bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "stepped clock" : "own thread");
        std::optional<test::SteppedClockGuard> clock;
        if (stepped) clock.emplace();
        // Declared after the clock guard, so the worker is created under the chosen clock and
        // destroyed before the clock switches back.
        SdkWorker w("w");
        bool ran = false;
        auto capture = std::make_shared<SchedulesOnDestroy>(w);
        w.Schedule(60.f, [capture, &ran] { ran = true; });
        // Leaves the queued action as the last owner, so the destructor, and its call to Schedule,
        // runs while Stop is dropping that action.
        capture.reset();
        FinishesWithin(10s, [&] { w.Stop(); });
        EXPECT_FALSE(ran);
        EXPECT_TRUE(w.WaitIdle(0.f)) << "what the destructor scheduled is dropped too";
    }
}

}  // namespace
}  // namespace eng::sdk
