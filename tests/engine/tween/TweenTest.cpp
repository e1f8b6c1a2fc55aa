/*
 * Checks tweens by stepping a test world in fixed frames and comparing the animated variable, the
 * handle's state and the order of callbacks with values worked out by hand. A tween reaches its
 * target through a getter and a setter lambda, so a test can watch a plain variable, often the
 * fixture's x. Values change when the world steps, or at once through handle calls such as Goto,
 * Rewind and Complete. Options are chained onto the handle before the first step, because that
 * step is when a tween without a delay starts.
 */
#include "engine/time/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// Quarter-second frames keep every time in these tests exact in binary.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { tw.frameSeconds = 0.25f; }
    // Replaces the default ease, so that for a tween from 0 to 1 over one second x equals the
    // seconds elapsed. Both lambdas capture the fixture, and the returned handle lets a test chain
    // further options.
    TweenHandle Linear(float to, float duration) {
        return Tween::To<float>([this] { return x; }, [this](float v) { x = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    test::TestWorld tw;
    float x = 0.f;
    std::vector<std::string> calls;
    // The name is captured by value because the callback runs in a later step, long after the
    // argument has gone. All recorded names go into one list, so the order between different
    // callbacks can be compared.
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(TweenTest, FirstValueArrivesAtTheNextUpdateNotInTheCreatingCall) {
    auto h = Linear(1.f, 1.f);
    EXPECT_EQ(x, 0.f);
    EXPECT_TRUE(h.IsActive());
    tw.Step(1);
    EXPECT_FLOAT_EQ(x, 0.25f);
    tw.Step(3);
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_FALSE(h.IsActive()) << "a finished tween is killed by default";
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::To<float>([this] { return x; }, [this](float v) { x = v; }, 1.f, 1.f);
    // Two frames are half of the duration, and an out-quad ease gives 1 - (1 - 0.5)^2 = 0.75
    // there, where a linear one would give 0.5.
    tw.Step(2);
    EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenTest, TweensEverySupportedValueType) {
    int i = 0;
    Vector3 v{0.f};
    Color c = Color::Black();
    Quaternion q = QuaternionIdentity();
    Vector2 v2{0.f};
    Vector4 v4{0.f};
    Tween::To<int>([&] { return i; }, [&](int n) { i = n; }, 10, 1.f).SetEase(Ease::Linear);
    Tween::To<Vector3>([&] { return v; }, [&](Vector3 n) { v = n; }, Vector3{2, 4, -2}, 1.f)
        .SetEase(Ease::Linear);
    Tween::To<Color>([&] { return c; }, [&](Color n) { c = n; }, Color::White(), 1.f).SetEase(Ease::Linear);
    Tween::To<Quaternion>([&] { return q; }, [&](Quaternion n) { q = n; }, Euler(0, 90, 0), 1.f)
        .SetEase(Ease::Linear);
    Tween::To<Vector2>([&] { return v2; }, [&](Vector2 n) { v2 = n; }, Vector2{1, 2}, 1.f)
        .SetEase(Ease::Linear);
    Tween::To<Vector4>([&] { return v4; }, [&](Vector4 n) { v4 = n; }, Vector4{4}, 1.f).SetEase(Ease::Linear);
    // Half of every duration: the int reaches 5 of 10, v.y 2 of 4, the green channel 0.5, the
    // rotation 45 of 90 degrees and v4.w 2 of 4. Alpha is expected to stay at 1 throughout.
    tw.Step(2);
    EXPECT_EQ(i, 5);
    EXPECT_FLOAT_EQ(v.y, 2.f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    EXPECT_NEAR(Angle(q, QuaternionIdentity()), 45.f, 1e-3f);
    EXPECT_FLOAT_EQ(v2.y, 1.f);
    EXPECT_FLOAT_EQ(v4.w, 2.f);
}

TEST_F(TweenTest, FromAndRelativeFormsReadTheStartValueWhenTheyStart) {
    struct Case {
        const char* name;
        bool from, relative;
        float start, given, atHalf, atEnd;
    };
    // With a start of 2 and a given value of 6, "to" runs 2 to 6 and "to relative" runs 2 to 2 + 6
    // = 8, so its half is 5. "From" runs 6 back to 2, and "from relative" runs 8 back to 2, again
    // with 5 at the half.
    const Case cases[] = {
        {"to", false, false, 2.f, 6.f, 4.f, 6.f},
        {"to relative", false, true, 2.f, 6.f, 5.f, 8.f},
        {"from", true, false, 2.f, 6.f, 4.f, 2.f},
        {"from relative", true, true, 2.f, 6.f, 5.f, 2.f},
    };
    for (const auto& c : cases) {
        x = c.start;
        auto get = [this] { return x; };
        auto set = [this](float v) { x = v; };
        auto h =
            c.from ? Tween::From<float>(get, set, c.given, 1.f) : Tween::To<float>(get, set, c.given, 1.f);
        // SetRelative comes after To or From has returned, so the end points cannot be final at
        // creation. They have to be worked out when the tween starts.
        h.SetEase(Ease::Linear).SetRelative(c.relative);
        tw.Step(2);
        EXPECT_FLOAT_EQ(x, c.atHalf) << c.name;
        // These two frames also finish the tween, which is then killed by default, so it no longer
        // writes x when the next case resets it.
        tw.Step(2);
        EXPECT_FLOAT_EQ(x, c.atEnd) << c.name;
    }
}

TEST_F(TweenTest, DelayHoldsTheTweenButAFromTweenShowsItsStartMeanwhile) {
    auto h = Linear(1.f, 1.f).SetDelay(0.5f).OnStart(Record("start"));
    // The 0.5 s delay takes two frames. After the first the tween counts as playing but has no
    // elapsed time; the second fires OnStart with x still 0, and only the third moves x to 0.25.
    tw.Step(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.f);
    tw.Step(1);
    EXPECT_EQ(calls, std::vector<std::string>{"start"}) << "starts the moment its delay is over";
    EXPECT_EQ(x, 0.f);
    tw.Step(1);
    EXPECT_FLOAT_EQ(x, 0.25f);

    float y = 5.f;
    // The from value 0 is written at the first update, although three quarters of the delay are
    // still to come. Without that, y would show 5 until the delay ran out and then jump.
    Tween::From<float>([&] { return y; }, [&](float v) { y = v; }, 0.f, 1.f).SetDelay(1.f);
    tw.Step(1);
    EXPECT_EQ(y, 0.f);
}

TEST_F(TweenTest, CallbacksFireInOrderOverLoops) {
    Linear(1.f, 0.5f)
        .SetLoops(2)
        .OnStart(Record("start"))
        .OnUpdate(Record("update"))
        .OnStepComplete(Record("step"))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    // Each loop of 0.5 s takes two frames, so four frames cover both loops. In the final frame the
    // update comes first, then the step, the completion and the kill; OnComplete fires once for
    // the whole tween, not once per loop.
    tw.Step(4);
    // The second frame lands on the loop's end: the step completes, then that frame's update follows.
    const std::vector<std::string> want = {"start",  "update", "step",     "update", "update",
                                           "update", "step",   "complete", "kill"};
    EXPECT_EQ(calls, want);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsAtTheNextUpdate) {
    float y = 0.f;
    TweenHandle second;
    // The first tween ends in the first frame, so the second is created while that frame's tweens
    // are being updated. It must not also advance in that same frame: y stays 0 until the next
    // step brings it to 0.25.
    Linear(1.f, 0.25f).OnComplete([&] {
        second = Tween::To<float>([&] { return y; }, [&](float v) { y = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    });
    tw.Step(1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(y, 0.f);
    tw.Step(1);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(TweenTest, LoopTypesEndWhereTheyShould) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAQuarter, atEnd;
    };
    // A linear 0 -> 1 tween over 1 s per loop.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.25f, 1.f},     {LoopType::Yoyo, 2, 0.75f, 0.f},
        {LoopType::Yoyo, 4, 0.75f, 0.f},        {LoopType::Yoyo, 3, 0.75f, 1.f},
        {LoopType::Incremental, 3, 1.25f, 3.f},
    };
    for (const auto& c : cases) {
        x = 0.f;
        Linear(1.f, 1.f).SetLoops(c.loops, c.type);
        tw.Step(5);
        EXPECT_FLOAT_EQ(x, c.atOneAndAQuarter) << "type " << static_cast<int>(c.type) << " loops " << c.loops;
        // With the five frames already run, this goes past the last loop, so the check also shows
        // that the end value holds. The tween is finished by then and cannot disturb the next
        // case.
        tw.Step(c.loops * 4);
        EXPECT_FLOAT_EQ(x, c.atEnd) << "type " << static_cast<int>(c.type) << " loops " << c.loops;
    }
}

TEST_F(TweenTest, EndlessLoopKilledMidwayStopsAtOnceAndFiresOnKillOnly) {
    auto h =
        Linear(1.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnComplete(Record("complete")).OnKill(Record("kill"));
    // Seven frames are 1.75 s, so the kill lands in the returning half of the yoyo. The value must
    // stay exactly where it was, with no jump to either end, and an endless tween reports an
    // infinite duration.
    tw.Step(7);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_TRUE(std::isinf(h.Duration()));
    float held = x;
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    tw.Step(3);
    EXPECT_EQ(x, held);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
}

TEST_F(TweenTest, AtTimeScaleZeroOnlyUnscaledTweensAndCallsAdvanceAndDelayedCallsAreUnscaledByDefault) {
    float scaled = 0.f, unscaled = 0.f;
    int scaledCalls = 0, unscaledCalls = 0;
    Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f);
    Tween::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f).SetUpdate(true);
    // The last argument puts this call on scaled time; the call below leaves it out and gets
    // unscaled time.
    Tween::DelayedCall(
        0.5f, [&] { ++scaledCalls; }, false);
    Tween::DelayedCall(0.5f, [&] { ++unscaledCalls; });
    Time::SetTimeScale(0.f);
    tw.Step(4);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 1.f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    // Once time runs again, two frames supply the 0.5 s the scaled call was waiting for. None of
    // the frames at scale zero counted towards it.
    Time::SetTimeScale(1.f);
    tw.Step(2);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_GT(scaled, 0.f);
}

TEST_F(TweenTest, TimeScaleSpeedsUpScaledTweens) {
    Linear(1.f, 1.f);
    Time::SetTimeScale(2.f);
    // One frame of 0.25 s at scale 2 advances the tween by 0.5 s.
    tw.Step(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, DelayedCallFiresOnceAndCanBeKilledFirst) {
    int fired = 0, killed = 0;
    auto keep = Tween::DelayedCall(0.5f, [&] { ++fired; });
    auto drop = Tween::DelayedCall(0.5f, [&] { ++killed; });
    // Half of the delay has passed when one call is killed, so its function must never run. The
    // other fires at the second frame, and the four extra frames below show that it does not
    // repeat.
    tw.Step(1);
    drop.Kill();
    tw.Step(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(keep.IsActive());
    tw.Step(4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(killed, 0);
}

TEST_F(TweenTest, PausePlayRewindRestartAndGoto) {
    auto h = Linear(1.f, 1.f).OnComplete(Record("complete"));
    tw.Step(1);
    h.Pause();
    tw.Step(2);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    tw.Step(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);

    // Rewind puts the start value back at once and leaves the tween paused, so the next step
    // changes nothing.
    h.Rewind();
    EXPECT_EQ(x, 0.f);
    EXPECT_FALSE(h.IsPlaying());
    tw.Step(1);
    EXPECT_EQ(x, 0.f);

    // Goto writes the value without a step, even though the tween is paused. Restart then plays
    // again from the beginning, so one frame gives 0.25 and not 0.75 plus a frame.
    h.Goto(0.75f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_TRUE(calls.empty()) << "Goto fires no callbacks";

    h.Restart();
    tw.Step(1);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(h.Duration(), 1.f);
}

TEST_F(TweenTest, CompleteAndKillWithCompleteFinishTheValueAndFireCallbacks) {
    auto a = Linear(1.f, 1.f).OnComplete(Record("a.complete")).OnKill(Record("a.kill"));
    float y = 0.f;
    auto b = Tween::To<float>([&] { return y; }, [&](float v) { y = v; }, 3.f, 1.f)
                 .OnComplete(Record("b.complete"))
                 .OnKill(Record("b.kill"));
    tw.Step(1);
    // Both calls take effect without another step: the end value is written, then OnComplete
    // fires, then OnKill. Complete ends in a kill here because auto-kill is on by default.
    a.Complete();
    b.Kill(true);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(y, 3.f);
    const std::vector<std::string> want = {"a.complete", "a.kill", "b.complete", "b.kill"};
    EXPECT_EQ(calls, want);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenWaitsAndCanRestart) {
    int completes = 0;
    auto h = Linear(1.f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // The tween needs two frames; the third shows that it rests at its end value, still active but
    // not playing. Restart can then run it again, and OnComplete fires a second time.
    tw.Step(3);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(x, 1.f);
    h.Restart();
    tw.Step(1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    tw.Step(1);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, SpeedBasedTweenTakesDistanceOverSpeed) {
    // Speed-based tweens read the 5 as units per second instead of seconds, so a distance of 10
    // takes 10 / 5 = 2 s and four frames cover half of it.
    auto h = Linear(10.f, 5.f).SetSpeedBased();
    tw.Step(4);
    EXPECT_FLOAT_EQ(x, 5.f);
    EXPECT_FLOAT_EQ(h.Duration(), 2.f);
    tw.Step(4);
    EXPECT_FLOAT_EQ(x, 10.f);
}

TEST_F(TweenTest, CallsThroughADeadHandleDoNothing) {
    // A default-made handle refers to no tween, yet its calls still chain and its queries return
    // neutral values.
    TweenHandle none;
    none.SetEase(Ease::InQuad).Play();
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Elapsed(), 0.f);

    int kills = 0;
    auto h = Linear(1.f, 0.25f).OnKill([&] { ++kills; });
    // The tween ends and is killed in the first of these frames. The later Kill must not fire
    // OnKill again, and Restart must not bring the tween back.
    tw.Step(2);
    h.Kill();
    h.Restart();
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ATweenMayKillItselfInsideItsOwnCallback) {
    TweenHandle h;
    int updates = 0;
    // The callback captures h by reference and first runs in a step, by which time h has been
    // assigned. The value is written before OnUpdate, so x keeps the first frame's 0.25 and the
    // remaining two frames add nothing.
    h = Linear(1.f, 1.f).OnUpdate([&] {
        ++updates;
        h.Kill();
    });
    tw.Step(3);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(x, 0.25f);
}

}  // namespace
}  // namespace eng
