/*
 * Steps a test world by hand and checks how its clock drives routines, delayed calls, fixed steps
 * and posted work. Waiter holds counters that rise when a wait ends or a call lands, and the
 * fixture puts one on a new object for each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/World.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

class Waiter : public Behaviour {
public:
    int game = 0, real = 0, ticks = 0, fixedSteps = 0, endOfFrame = 0;
    Routine GameWait() {
        co_await Seconds(0.5f);
        game++;
    }
    Routine RealWait() {
        co_await RealSeconds(0.5f);
        real++;
    }
    Routine Fixed() {
        for (;;) {
            co_await FixedStep();
            fixedSteps++;
        }
    }
    Routine End() {
        co_await EndOfFrame();
        endOfFrame = Time::frameCount();
    }
    void Tick() { ticks++; }
    void Other() {}
};

struct TimeTest : ::testing::Test {
    test::TestWorld tw;
    Waiter* w = tw.world().CreateObject("W")->AddComponent<Waiter>();
};

TEST_F(TimeTest, Waits_GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
    w->StartRoutine(w->GameWait());
    w->StartRoutine(w->RealWait());
    Time::SetTimeScale(0.f);
    // One real second outlasts the 0.5 s wait, while game time gains nothing until the scale is
    // back at 1.
    tw.StepSeconds(1.f);
    EXPECT_EQ(w->game, 0);
    EXPECT_EQ(w->real, 1);
    Time::SetTimeScale(1.f);
    tw.StepSeconds(0.6f);
    EXPECT_EQ(w->game, 1);
}

TEST_F(TimeTest, FixedSteps_FiftyPerSecondAndNoneAtTimeScaleZero) {
    w->StartRoutine(w->Fixed());
    tw.StepSeconds(1.f);
    EXPECT_EQ(w->fixedSteps, 50);
    Time::SetTimeScale(0.f);
    tw.StepSeconds(1.f);
    EXPECT_EQ(w->fixedSteps, 50);
}

TEST_F(TimeTest, Routine_EndOfFrameResumesInTheSameFrame) {
    tw.Step();
    int frame = Time::frameCount();
    w->StartRoutine(w->End());
    tw.Step();
    // A resume one frame late would leave endOfFrame at 0 here.
    EXPECT_EQ(w->endOfFrame, frame + 1);
}

TEST_F(TimeTest, Invoke_TwoPendingCallsBothRunAndCancelRemovesAllOfThatMethod) {
    w->Invoke(&Waiter::Tick, 0.1f);
    w->Invoke(&Waiter::Tick, 0.2f);
    w->Invoke(&Waiter::Other, 0.1f);
    tw.StepSeconds(0.5f);
    EXPECT_EQ(w->ticks, 2);
    w->InvokeRepeating(&Waiter::Tick, 0.1f, 0.1f);
    w->Invoke(&Waiter::Other, 1.f);
    // Repeats fall at 0.1, 0.2 and 0.3 s, adding three ticks to the earlier two. Ending at 0.35 s
    // keeps the count clear of rounding.
    tw.StepSeconds(0.35f);
    EXPECT_EQ(w->ticks, 5);
    w->CancelInvoke(&Waiter::Tick);
    EXPECT_FALSE(w->IsInvoking(&Waiter::Tick));
    EXPECT_TRUE(w->IsInvoking(&Waiter::Other));
    tw.StepSeconds(0.5f);
    EXPECT_EQ(w->ticks, 5);
}

TEST_F(TimeTest, Invoke_DiesWithItsObject) {
    w->Invoke(&Waiter::Tick, 0.1f);
    tw.world().Destroy(&w->gameObject());
    tw.StepSeconds(0.5f);
    // Zero entries shows the call was dropped, not just kept from running.
    EXPECT_EQ(tw.world().invokes().Count(), 0u);
}

TEST_F(TimeTest, MainThreadQueue_RunsWorkPostedFromAnotherThreadOnTheGameThread) {
    std::thread::id ran;
    std::atomic<bool> posted{false};
    std::thread t([&] {
        MainThreadQueue::Post([&] { ran = std::this_thread::get_id(); });
        posted = true;
    });
    // Joining first means the work is queued before the step that runs it.
    t.join();
    ASSERT_TRUE(posted);
    tw.Step();
    EXPECT_EQ(ran, std::this_thread::get_id());
}

TEST_F(TimeTest, DeltaTime_IsCappedAndScaled) {
    Time::SetTimeScale(0.5f);
    tw.frameSeconds = 1.f;
    tw.Step();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f);
    // The cap comes before the scale: 1 s is cut to 0.3333, then halved to 0.1667. Scaling first
    // would give 0.5, capped to 0.3333.
    EXPECT_NEAR(Time::deltaTime(), 0.3333333f * 0.5f, 1e-6f);
}

}  // namespace
}  // namespace eng
