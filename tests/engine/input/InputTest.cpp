/*
 * Feeds the input state by hand, one frame at a time, and reads it back through the static
 * queries. Frame wraps each feed in the begin and commit calls that mark out 1/60 s, so presses,
 * axis ramps and mouse motion can be checked at known moments. The state is a single shared
 * instance, so the fixture resets it around each test, while inside a test it carries over from
 * frame to frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { in.Reset(); }
    ~InputTest() override { in.Reset(); }
    InputState& in = InputState::Instance();
    void Frame(auto feed) {
        in.BeginFrame(1.f / 60.f);
        feed();
        in.Commit();
    }
};

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    Frame([&] { in.SetKey(KeyCode::Space, true); });
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // An empty feed lets a frame pass. The key stays held until its release is fed; only the down
    // flag ends.
    Frame([] {});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    Frame([&] { in.SetKey(KeyCode::Space, false); });
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame([] {});
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    // A press shorter than a frame still shows as down and up in that frame.
    Frame([&] { in.TapKey(KeyCode::E); });
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(InputTest, MouseButtonsReadAsButtonsAndAsKeys) {
    Frame([&] {
        in.SetMousePosition({10.f, 20.f});
        in.SetMouseButton(0, true);
    });
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10.f, 20.f, 0.f}));
    EXPECT_TRUE(Input::mousePresent());
    Frame([&] { in.SetMouseButton(0, false); });
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeyboardAxesRampWhileRawAxesJump) {
    Frame([&] { in.SetKey(KeyCode::D, true); });
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    // The axis climbs by 3 per second, or 0.05 a frame, and so reaches 1 after 20 frames. The 30
    // below also show that it stops there.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.f / 60.f, 1e-5f);
    for (int i = 0; i < 30; ++i)
        Frame([] {});
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
    // Reversing snaps through zero rather than gliding back.
    Frame([&] {
        in.SetKey(KeyCode::D, false);
        in.SetKey(KeyCode::LeftArrow, true);
    });
    // Gliding back at the same rate would read 0.95 here.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.f / 60.f, 1e-5f);
    // A fed stick wins over the keys for that frame only.
    Frame([&] { in.SetAxis("Vertical", 0.25f); });
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.25f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.25f);
    Frame([] {});
    // The stick's value does not decay: the axis is at 0 one frame later.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(InputTest, MouseMotionAxesAndBadQueriesAreSafe) {
    Frame([&] { in.AddMouseDelta({20.f, -10.f}); });
    // Motion is scaled by 0.1, so 20 reads as 2, and it lasts for one frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.f);
    Frame([] {});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);

    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    // Asked twice, logged once, so a bad name queried every frame does not flood the log.
    EXPECT_EQ(log.Count("unknown axis \"Jump\""), 1);
    // With no touches fed, index 3 is out of range and gives a default touch plus a log line.
    Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log.Saw("out of range"));
}

TEST_F(InputTest, TouchesAreWhatTheBackEndFedThisFrame) {
    Frame([&] { in.SetTouches({Touch{2, {5.f, 6.f}, {0.f, 0.f}, TouchPhase::Began, 1}}); });
    ASSERT_EQ(Input::touchCount(), 1);
    // The argument is a place in the list, not a finger: place 0 holds finger 2.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame([&] { in.SetTouches({}); });
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeyNamesResolveWithShortForms) {
    EXPECT_EQ(KeyCodeFromName("Space"), KeyCode::Space);
    EXPECT_EQ(KeyCodeFromName("w"), KeyCode::W);
    EXPECT_EQ(KeyCodeFromName("W"), KeyCode::W);
    EXPECT_EQ(KeyCodeFromName("1"), KeyCode::Alpha1);
    EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
    // An unknown name gives an empty optional, not some default key.
    EXPECT_FALSE(KeyCodeFromName("Spacebar").has_value());
}

}  // namespace
}  // namespace eng
