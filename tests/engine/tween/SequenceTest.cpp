/*
 * Checks how a sequence lays out tweens, gaps and callbacks on one timeline, and how nesting,
 * looping, rewinding and killing act on it. Item and Mark make children that write their name and
 * the current time into events, so a test can compare both the order and the moment of what fired.
 * A frame is a quarter of a second, and an event is stamped with the end of the frame that reaches
 * it. Children are built and added before the next step, because a tween that has already run is
 * refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/time/tween/Tween.h"
#include "tests/support/TestWorld.h"

namespace eng {
namespace {

// Equality compares the times exactly. That works because the expected times are multiples of
// 0.25, which a float holds without rounding.
struct Event {
    std::string name;
    float time;
    bool operator==(const Event&) const = default;
};
// Found by gtest through argument-dependent lookup, so a failed comparison prints events as
// name@time.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.name << "@" << e.time;
}

class SequenceTest : public ::testing::Test {
public:
    SequenceTest() { tw.frameSeconds = 0.25f; }

    // A do-nothing tween that records when it starts.
    TweenHandle Item(const std::string& name, float duration) {
        return Tween::To<float>([] { return 0.f; }, [](float) {}, 1.f, duration).OnStart(Mark(name));
    }
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { events.push_back({name, Time::time()}); };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : events)
            out.push_back(e.name);
        return out;
    }

    test::TestWorld tw;
    std::vector<Event> events;
};

TEST_F(SequenceTest, LayoutGivesDurationStartTimesAndCallbackOrder) {
    struct Case {
        const char* name;
        std::function<void(SequenceTest&, SequenceHandle&)> build;
        float duration;
        std::vector<Event> want;  // times are frame ends: an item at 0 fires in the first frame (0.25)
    };
    const std::vector<Case> cases = {
        {"append, interval, callback",
         [](SequenceTest& t, SequenceHandle& s) {
             // Here a fills 0 to 1, b 1 to 1.5 and the gap ends at 2. The callback takes no time,
             // so cb and c share 2 and c ends at 2.25.
             s.Append(t.Item("a", 1.f)).Append(t.Item("b", 0.5f)).AppendInterval(0.5f);
             s.AppendCallback(t.Mark("cb")).Append(t.Item("c", 0.25f));
         },
         2.25f,
         {{"a", 0.25f}, {"b", 1.f}, {"cb", 2.f}, {"c", 2.f}, {"done", 2.25f}}},
        {"join and insert",
         [](SequenceTest& t, SequenceHandle& s) {
             // Join starts b together with a at 0, and Insert puts c at 0.5 to 1.5 without moving
             // the others. The callback at 2 lies past the last tween and stretches the duration
             // to 2.
             s.Append(t.Item("a", 1.f)).Join(t.Item("b", 0.5f)).Insert(0.5f, t.Item("c", 1.f));
             s.InsertCallback(2.f, t.Mark("cb"));
         },
         2.f,
         {{"a", 0.25f}, {"b", 0.25f}, {"c", 0.5f}, {"cb", 2.f}, {"done", 2.f}}},
        {"prepend and prepend interval",
         [](SequenceTest& t, SequenceHandle& s) {
             // Each prepend shifts what is already there: b moves a to 0.5, then the interval
             // moves b to 0.25 and a to 0.75.
             s.Append(t.Item("a", 1.f)).Prepend(t.Item("b", 0.5f)).PrependInterval(0.25f);
         },
         1.75f,
         {{"b", 0.25f}, {"a", 0.75f}, {"done", 1.75f}}},
        {"join follows the last insert",
         [](SequenceTest& t, SequenceHandle& s) {
             // Here b joins a at 1, where a was inserted. Append goes to the end of the whole
             // timeline, which is a's end at 1.5 and not b's at 1.25.
             s.Insert(1.f, t.Item("a", 0.5f)).Join(t.Item("b", 0.25f)).Append(t.Item("c", 0.5f));
         },
         2.f,
         {{"a", 1.f}, {"b", 1.f}, {"c", 1.5f}, {"done", 2.f}}},
        {"a child's delay is part of its slot",
         [](SequenceTest& t, SequenceHandle& s) {
             // The slot of a is 1 s long, delay included, so b starts at 1. OnStart waits for the
             // delay and marks a at 0.5.
             s.Append(t.Item("a", 0.5f).SetDelay(0.5f)).Append(t.Item("b", 0.5f));
         },
         1.5f,
         {{"a", 0.5f}, {"b", 1.f}, {"done", 1.5f}}},
    };
    for (const auto& c : cases) {
        events.clear();
        auto s = Tween::Sequence();
        c.build(*this, s);
        s.OnComplete(Mark("done"));
        EXPECT_FLOAT_EQ(s.Duration(), c.duration) << c.name;
        // The extra half second would expose anything that fires after the end.
        tw.StepSeconds(c.duration + 0.5f);
        EXPECT_EQ(events, c.want) << c.name;
        EXPECT_FALSE(s.IsActive()) << c.name;
        // The expected times count from zero, so the clock must go back before the next case.
        Time::Reset();
    }
}

TEST_F(SequenceTest, NestedSequencesRunInsideTheirSlot) {
    auto inner = Tween::Sequence();
    // One pass lasts 1 s, so two loops and the 0.5 s of c make 2.5 s. OnStart marks a and b in the
    // first pass only, while the callback fires in both, at 0.5 and 1.5.
    inner.Append(Item("a", 0.5f)).AppendCallback(Mark("inner.cb")).Append(Item("b", 0.5f)).SetLoops(2);
    auto outer = Tween::Sequence();
    outer.AppendCallback(Mark("outer.cb")).Append(inner).Append(Item("c", 0.5f)).OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    tw.StepSeconds(3.f);
    const std::vector<Event> want = {{"outer.cb", 0.25f}, {"a", 0.25f}, {"inner.cb", 0.5f}, {"b", 0.5f},
                                     {"inner.cb", 1.5f},  {"c", 2.f},   {"done", 2.5f}};
    EXPECT_EQ(events, want);
}

TEST_F(SequenceTest, LaterStepsStartFromWhereEarlierOnesLeftTheValue) {
    float x = 0.f;
    auto get = [&] { return x; };
    auto set = [&](float v) { x = v; };
    auto s = Tween::Sequence();
    s.Append(Tween::To<float>(get, set, 1.f, 0.5f).SetEase(Ease::Linear));
    // The start value is read when this step begins, not when it is built: 1 left by the first
    // step plus 2 ends at 3. Read at build time, it would end at 2.
    s.Append(Tween::To<float>(get, set, 2.f, 1.f).SetRelative().SetEase(Ease::Linear));
    tw.Step(2);
    EXPECT_FLOAT_EQ(x, 1.f);
    tw.Step(2);
    EXPECT_FLOAT_EQ(x, 2.f);
    tw.Step(2);
    EXPECT_FLOAT_EQ(x, 3.f);
}

TEST_F(SequenceTest, LoopsOfASequenceReplayItsStepsAndYoyoEndsAtTheStart) {
    struct Case {
        LoopType type;
        int loops;
        float atEnd;
        std::vector<std::string> marks;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 2.f, {"mid", "mid"}},
        {LoopType::Yoyo, 2, 0.f, {"mid", "mid"}},
        {LoopType::Yoyo, 4, 0.f, {"mid", "mid", "mid", "mid"}},
    };
    for (const auto& c : cases) {
        events.clear();
        float x = 0.f;
        auto get = [&] { return x; };
        auto set = [&](float v) { x = v; };
        auto s = Tween::Sequence();
        s.Append(Tween::To<float>(get, set, 1.f, 0.5f).SetEase(Ease::Linear))
            .InsertCallback(0.25f, Mark("mid"));
        s.Append(Tween::To<float>(get, set, 2.f, 0.5f).SetEase(Ease::Linear)).SetLoops(c.loops, c.type);
        tw.Step(5);  // 1.25 s: a quarter into the second loop
        // Restart is 0.25 s into its second pass, halfway from 0 to 1. Yoyo runs that pass
        // backwards and stands at 0.75 s of the timeline, halfway between 1 and 2.
        EXPECT_FLOAT_EQ(x, c.type == LoopType::Yoyo ? 1.5f : 0.5f) << static_cast<int>(c.type);
        tw.Step(c.loops * 4);
        EXPECT_FLOAT_EQ(x, c.atEnd) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(Names(), c.marks) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, EndlessSequenceKilledMidwayStopsAtOnceAndFiresOnKillOnly) {
    float x = 0.f;
    auto s = Tween::Sequence();
    s.Append(Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f))
        .AppendCallback(Mark("loop"))
        .SetLoops(-1)
        .OnComplete(Mark("complete"))
        .OnKill(Mark("kill"));
    // Six frames are 1.5 s, so the callback at the end of the 1 s pass has fired once and the
    // second pass is half done.
    tw.Step(6);
    float held = x;
    s.Kill();
    tw.Step(8);
    EXPECT_EQ(x, held);
    EXPECT_EQ(Names(), (std::vector<std::string>{"loop", "kill"}));
}

TEST_F(SequenceTest, SequenceControlsActOnTheWholeTimeline) {
    float x = 0.f;
    auto tween = Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    auto s = Tween::Sequence();
    // Keeps the sequence alive past its end, so IsComplete can still be asked of it at the bottom.
    s.AppendInterval(0.5f).Append(tween).SetAutoKill(false);
    // One second is the 0.5 s gap plus half of the tween.
    tw.Step(4);
    EXPECT_FLOAT_EQ(x, 0.5f);
    tween.Pause();  // a child follows its sequence
    tw.Step(1);
    EXPECT_FLOAT_EQ(x, 0.75f);
    s.Rewind();
    EXPECT_EQ(x, 0.f);
    s.Restart();
    tw.Step(8);
    EXPECT_EQ(x, 1.f);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, RefusesChildrenThatCannotJoin) {
    auto running = Item("running", 1.f);
    // One frame is enough to start the tween, after which a sequence refuses it and keeps a
    // duration of 0.
    tw.Step(1);
    auto s = Tween::Sequence();
    s.Append(running);
    EXPECT_TRUE(tw.log().Saw("fresh, live tween"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.f);

    auto nested = Tween::Sequence();
    nested.Append(s).AppendInterval(1.f);
    // Since nested already holds s, this would close a cycle.
    s.Append(nested);
    EXPECT_TRUE(tw.log().Saw("inside itself"));
    tw.Step(1);
    auto late = Item("late", 1.f);
    // The new tween is fresh, so the refusal comes from nested having started in the step above.
    nested.Append(late);
    EXPECT_TRUE(tw.log().Saw("has started"));
}

}  // namespace
}  // namespace eng
