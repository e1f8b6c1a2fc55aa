/*
 * Feeds mouse and key events to the touch emulator and checks the fingers it reports. Events only
 * change its state; Frame returns the touches for one frame and moves their phases on, so each
 * call counts as a frame and can't be repeated for a second look.
 */
#include <gtest/gtest.h>

#include "engine/backend/desktop/TouchEmulator.h"

namespace eng::desktop {
namespace {

// The pointer refers into the given vector and is lost once that vector is reassigned or
// destroyed.
const Touch* Finger(const std::vector<Touch>& touches, int id) {
    for (const Touch& t : touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

TEST(TouchEmulator, LeftButtonIsFingerZeroThroughItsPhases) {
    TouchEmulator e;
    e.SetScreen(100, 200);
    e.LeftButton(true, {10, 20}, false);
    auto f = e.Frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].fingerId, 0);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].position, (Vector2{10, 20}));

    EXPECT_EQ(e.Frame()[0].phase, TouchPhase::Stationary);
    e.MouseMoved({15, 22}, {5, 2});
    f = e.Frame();
    EXPECT_EQ(f[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f[0].deltaPosition, (Vector2{5, 2}));

    e.LeftButton(false, {15, 22}, false);
    f = e.Frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    // An ended finger is reported for one frame and then gone.
    EXPECT_TRUE(e.Frame().empty());
}

TEST(TouchEmulator, AClickShorterThanAFrameStillBeginsAndEnds) {
    TouchEmulator e;
    e.LeftButton(true, {1, 1}, false);
    e.LeftButton(false, {1, 1}, false);
    // Both events arrive before the first Frame, so the release has to wait: the finger begins in
    // one frame and ends in the next.
    EXPECT_EQ(e.Frame().at(0).phase, TouchPhase::Began);
    EXPECT_EQ(e.Frame().at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(e.Frame().empty());
}

TEST(TouchEmulator, CtrlClickIsASecondFingerBesideTheLookFinger) {
    TouchEmulator e;
    e.SetScreen(100, 200);
    e.SetLookHeld(true);
    e.LeftButton(true, {10, 10}, true);
    auto f = e.Frame();
    ASSERT_EQ(f.size(), 2u);
    ASSERT_TRUE(Finger(f, TouchEmulator::kSecondFinger));
    EXPECT_EQ(Finger(f, TouchEmulator::kSecondFinger)->phase, TouchPhase::Began);
    EXPECT_FALSE(Finger(f, TouchEmulator::kPointerFinger));
}

TEST(TouchEmulator, LookFingerStaysOnTheRightHalfButKeepsTheWholeMotion) {
    TouchEmulator e;
    e.SetScreen(100, 200);
    e.ToggleLook();
    auto f = e.Frame();
    const Touch* look = Finger(f, TouchEmulator::kLookFinger);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->phase, TouchPhase::Began);
    // The look finger starts in the middle of the right half: x 75 of 100, y 100 of 200.
    EXPECT_EQ(look->position, (Vector2{75, 100}));

    e.MouseMoved({0, 0}, {-60, 0});
    f = e.Frame();
    // The list was replaced, so the finger must be looked up again.
    look = Finger(f, TouchEmulator::kLookFinger);
    EXPECT_EQ(look->phase, TouchPhase::Moved);
    EXPECT_EQ(look->deltaPosition, (Vector2{-60, 0}));
    // Moving 60 left from 75 would give 15, in the left half. The position is held at 50 or more
    // while the delta keeps the full -60.
    EXPECT_GE(look->position.x, 50.f);

    e.ToggleLook();
    EXPECT_EQ(Finger(e.Frame(), TouchEmulator::kLookFinger)->phase, TouchPhase::Ended);
}

TEST(TouchEmulator, ReleaseAllEndsEveryFinger) {
    TouchEmulator e;
    e.LeftButton(true, {1, 1}, false);
    e.SetLookHeld(true);
    // This frame lets both fingers begin, so the next one can report them as ended.
    e.Frame();
    e.ReleaseAll();
    auto f = e.Frame();
    ASSERT_EQ(f.size(), 2u);
    for (const Touch& t : f)
        EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_TRUE(e.Frame().empty());
}

}  // namespace
}  // namespace eng::desktop
