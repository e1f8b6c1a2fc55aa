/*
 * Checks how finger movement becomes a camera turn in two stages: ReadFingers adds the movement of
 * the fingers it tracks to delta, and Turn spends that sum on yaw and pitch. The tests hand
 * touches or a delta straight to the object, except the one about on-screen controls, which goes
 * through the engine's input and frame update. Configure comes first wherever a test needs a
 * target, a limit, a gate or a hint; the finger-tracking test runs on the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/CameraLook.h"
#include "game/school/TouchLookAround.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

using eng::Touch;
using eng::TouchPhase;

// Only sideways movement is set, so the gathered sum can be read from delta.x alone.
Touch Finger(int id, TouchPhase phase, float dx = 0.f) {
    Touch t;
    t.fingerId = id;
    t.phase = phase;
    t.deltaPosition = {dx, 0.f};
    return t;
}

/// Reads the fingers in its update, before the frame's pointer events run, as a panel does.
class LookReader : public eng::Behaviour {
public:
    TouchLookAround look;

protected:
    void Update() override { look.ReadFingers(*this, eng::Input::touches()); }
};

class TouchLookAroundTest : public SchoolTest {
public:
    // The camera is a child of the root, so a yaw set on the root carries the camera along while
    // the pitch stays on the camera.
    TouchLookAroundTest() {
        owner = world().CreateObject("Panel", nullptr)->AddComponent<UIPanel>();
        root = &world().CreateObject("Root", nullptr)->transform();
        cam = &world().CreateObject("Cam", root)->transform();
    }
    UIPanel* owner = nullptr;
    eng::Transform* root = nullptr;
    eng::Transform* cam = nullptr;
};

TEST_F(TouchLookAroundTest, Fingers_AreTrackedByTheirOwnIdsUpToFour) {
    const auto B = TouchPhase::Began, M = TouchPhase::Moved, E = TouchPhase::Ended, C = TouchPhase::Canceled;
    // Each inner list holds the touches of one frame. The frames of touching down and lifting
    // count towards the sum too: 1 + 10 + 5 = 16 in the first case and 3 + 4 + 2 = 9 in the third.
    // With four fingers tracked the fifth is refused, so its 100 is missing from the sum of 4, and
    // its later move does not bring it in.
    const struct {
        const char* name;
        std::vector<std::vector<Touch>> frames;
        std::vector<std::string> tracked;
        float gathered;
    } cases[] = {
        {"one finger down, moved, lifted",
         {{Finger(0, B, 1.f)}, {Finger(0, M, 10.f)}, {Finger(0, E, 5.f)}},
         {},
         16.f},
        {"two fingers moving the same way add up",
         {{Finger(0, B), Finger(1, B)}, {Finger(0, M, 10.f), Finger(1, M, 10.f)}},
         {"0", "1"},
         20.f},
        {"the later of two lifts: the held one stays",
         {{Finger(0, B), Finger(1, B)}, {Finger(0, M, 3.f), Finger(1, E, 4.f)}, {Finger(0, M, 2.f)}},
         {"0"},
         9.f},
        {"a cancelled finger leaves by its own id",
         {{Finger(3, B), Finger(7, B)}, {Finger(3, M, 1.f), Finger(7, C, 1.f)}},
         {"3"},
         2.f},
        {"a fifth finger is never tracked",
         {{Finger(0, B), Finger(1, B), Finger(2, B), Finger(3, B), Finger(4, B)},
          {Finger(0, M, 1.f), Finger(1, M, 1.f), Finger(2, M, 1.f), Finger(3, M, 1.f), Finger(4, M, 100.f)}},
         {"0", "1", "2", "3"},
         4.f},
        {"after a lift a new finger is tracked again",
         {{Finger(0, B), Finger(1, B), Finger(2, B), Finger(3, B)},
          {Finger(2, E)},
          {Finger(0, M), Finger(1, M), Finger(3, M), Finger(4, B, 6.f)}},
         {"0", "1", "3", "4"},
         6.f},
        {"an untracked finger's lift changes nothing",
         {{Finger(0, B), Finger(1, B), Finger(2, B), Finger(3, B), Finger(4, B)}, {Finger(4, E, 50.f)}},
         {"0", "1", "2", "3"},
         0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchLookAround look;
        for (const auto& frame : c.frames)
            look.ReadFingers(*owner, frame);
        // The order of the ids counts as well: a new finger joins at the end, as 0, 1, 3, 4 shows
        // after finger 2 has left.
        EXPECT_EQ(look.m_AvailableTouchesId, c.tracked);
        EXPECT_FLOAT_EQ(look.delta.x, c.gathered);
    }
}

TEST_F(TouchLookAroundTest, Fingers_BegunOverAControlAreLeftOutOnlyWhereConfigured) {
    tw.world().CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
    eng::SceneObject& canvas = *tw.world().CreateObject("Canvas");
    eng::RectTransform::Ensure(canvas);
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::GraphicRaycaster>();
    eng::SceneObject& button = *tw.world().CreateObject("Button", &canvas.transform());
    // The button covers 540 by 1920 from the screen corner, so a touch at x 200 is on it and one
    // at x 800 is beside it.
    eng::RectTransform::Ensure(button).Set({0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {540.f, 1920.f}, {0.f, 0.f});
    button.AddComponent<eng::Image>();
    tw.Step();
    const struct {
        const char* name;
        bool skips;
        eng::Vector2 at;
        bool tracked;
    } cases[] = {
        {"over the control, left out", true, {200.f, 500.f}, false},
        {"over the control, tracked where the panel does not ask", false, {200.f, 500.f}, true},
        {"on free screen, tracked", true, {800.f, 500.f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* reader = tw.world().CreateObject("Reader")->AddComponent<LookReader>();
        TouchLookAround::Config config;
        config.skipsFingersOverControls = c.skips;
        reader->look.Configure(config);
        Touch began = Finger(0, TouchPhase::Began);
        began.position = c.at;
        Touch moved = Finger(0, TouchPhase::Moved, 30.f);
        moved.position = c.at;
        // Whether the finger is taken is settled on the touch-down frame; the 30 that it moves on
        // the next frame counts only if it was.
        for (const Touch& t : {began, moved}) {
            eng::InputState::Instance().SetTouches({t});
            tw.Step();
        }
        // The next case has to start with no finger down.
        eng::InputState::Instance().SetTouches({});
        EXPECT_EQ(reader->look.m_AvailableTouchesId.size(), c.tracked ? 1u : 0u);
        EXPECT_FLOAT_EQ(reader->look.delta.x, c.tracked ? 30.f : 0.f);
        // The old reader must go at once, or it would go on reading the fingers of the next case.
        tw.world().DestroyImmediate(&reader->gameObject());
    }
}

TEST_F(TouchLookAroundTest, Turn_ClampsPitchAlwaysAndYawOnlyWhereLimited) {
    // With a frame time of 1, one unit of drag turns 4.75 degrees, so 10 gives 47.5 and 1000 gives
    // 4750 where nothing limits the yaw. Pitch is negative upwards and held between -75 and 75.
    // The lone camera's yaw range is lopsided, from -110 to 20.
    const struct {
        const char* name;
        bool loneCamera;
        eng::Vector2 drag;
        float yaw, pitch;
    } cases[] = {
        {"drag right turns right", false, {10.f, 0.f}, 47.5f, 0.f},
        {"drag up looks up", false, {0.f, 10.f}, 0.f, -47.5f},
        {"far down stops at 75", false, {0.f, -1000.f}, 0.f, 75.f},
        {"far up stops at -75", false, {0.f, 1000.f}, 0.f, -75.f},
        {"the root turns without a yaw limit", false, {1000.f, 0.f}, 4750.f, 0.f},
        {"a lone camera stops at 20", true, {1000.f, 0.f}, 20.f, 0.f},
        {"a lone camera stops at -110", true, {-1000.f, 0.f}, -110.f, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root->SetLocalEulerAngles({0.f, 0.f, 0.f});
        cam->SetLocalEulerAngles({0.f, 0.f, 0.f});
        TouchLookAround look;
        TouchLookAround::Config config;
        if (!c.loneCamera) config.yawTarget = root;
        config.pitchTarget = cam;
        config.limitsYaw = c.loneCamera;
        look.Configure(config);
        // Comes after the shared targets are zeroed and configured, so that a case turns from 0
        // and not from where the last one stopped.
        look.TakeAngles();
        look.delta = c.drag;
        look.Turn(1.f);
        EXPECT_NEAR(look.m_HorizontalRot, c.yaw, 1e-3f);
        EXPECT_NEAR(look.m_VerticalRot, c.pitch, 1e-3f);
        EXPECT_EQ(look.delta, eng::Vector2{0.f}) << "a long frame uses the movement once";
        // Euler angles can read back a full turn off, such as 312.5 for -47.5, so they are
        // normalised before the comparison.
        float applied = CameraLook::NormalizeAngle(cam->localEulerAngles().x);
        EXPECT_NEAR(applied, c.pitch, 0.05f);
    }
}

TEST_F(TouchLookAroundTest, ClosedGate_StopsReadingAndOnlyTheFullGateStopsTurning) {
    const struct {
        TouchLookAround::Gate gate;
        bool reads, turns;
    } cases[] = {
        {TouchLookAround::Gate::None, true, true},
        {TouchLookAround::Gate::ReadingOnly, false, true},
        {TouchLookAround::Gate::ReadingAndTurning, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.gate));
        TouchLookAround look;
        TouchLookAround::Config config;
        config.yawTarget = root;
        config.gate = c.gate;
        look.Configure(config);
        // This movement is put in by hand before the gate closes, so Turn has something to spend
        // even where reading is shut off.
        look.delta = {10.f, 0.f};
        look.DisableMovement();
        EXPECT_EQ(look.ReadFingers(*owner, {Finger(0, TouchPhase::Began, 5.f)}), c.reads);
        look.Turn(1.f);
        EXPECT_EQ(look.m_HorizontalRot != 0.f, c.turns);
    }
}

TEST_F(TouchLookAroundTest, Tap_HidesTheHintOneSecondLaterWhileTimeIsStopped) {
    eng::SceneObject* tutorial = world().CreateObject("Tutorial", nullptr);
    eng::SceneObject* guideline = world().CreateObject("Guideline", nullptr);
    guideline->SetActive(false);
    TouchLookAround look;
    TouchLookAround::Config config;
    config.yawTarget = root;
    config.tutorial = tutorial;
    config.guideline = guideline;
    look.Configure(config);
    // With time stopped, the one-second wait has to run on unscaled time: the hint is still there
    // after 0.9 s and gone after 1.1 s. The tutorialActive flag drops at once, ahead of the object
    // itself.
    eng::Time::SetTimeScale(0.f);
    look.ReadFingers(*owner, {Finger(0, TouchPhase::Began)});
    EXPECT_FALSE(look.tutorialActive);
    look.Turn(0.f);
    tw.StepSeconds(0.9f);
    EXPECT_TRUE(tutorial->activeSelf());
    tw.StepSeconds(0.2f);
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_TRUE(guideline->activeSelf());
    EXPECT_FLOAT_EQ(look.m_HorizontalRot, 0.f) << "a tap turns nothing";
}

}  // namespace
}  // namespace game::test
