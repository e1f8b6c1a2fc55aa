/*
 * Drives the look control with made-up fingers and checks which of them count, how far they turn
 * the view, and how settings and events change that. Make builds a body with a camera and an event
 * system and runs the first frame. Frame then feeds one frame of touches and reports the travel
 * added. Tracking carries over between frames, so a finger has to be shown as Began before its
 * movement counts.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventManager.h"
#include "game/player/CameraData.h"
#include "game/player/CameraLook.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

using eng::Touch;
using eng::TouchPhase;
using eng::Vector2;

// Travel and position are independent inputs: moving a finger by delta does not shift its
// position, so tests that care where it is pass both. The default position is free screen in these
// tests.
Touch Finger(int id, TouchPhase phase, Vector2 delta = {0.f, 0.f}, Vector2 at = {800.f, 900.f}) {
    Touch t;
    t.fingerId = id;
    t.phase = phase;
    t.deltaPosition = delta;
    t.position = at;
    return t;
}

class CameraLookTest : public PlayerTest {
public:
    CameraLook& Make(bool withCamera = true, bool withEventSystem = true) {
        if (withEventSystem) tw.world().CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
        eng::SceneObject& body = *tw.world().CreateObject("Player");
        if (withCamera) {
            eng::SceneObject& cam = *tw.world().CreateObject("Main Camera", &body.transform());
            cam.tag = "MainCamera";
            cam.AddComponent<eng::Camera>();
            camera = &cam.transform();
        }
        CameraLook& look = *body.AddComponent<CameraLook>();
        // The look shares this settings object with the fixture, so tests can change a setting
        // after Make or read back one that the look wrote.
        look.cameraData = cameraData;
        if (withCamera) look.camera = eng::Ref<eng::Camera>(camera->gameObject().GetComponent<eng::Camera>());
        // Runs start-up with the references above in place, so tests begin with a ready component.
        tw.Step();
        return look;
    }

    /// Plays one frame with these fingers on the screen and answers the travel it added to the look.
    float Frame(CameraLook& look, std::vector<Touch> touches) {
        // Clearing the travel first isolates this frame. A move of 10 px adds 10, decay leaves 5,
        // and doubling returns 10.
        look.delta = Vector2{0.f};
        eng::InputState::Instance().SetTouches(std::move(touches));
        tw.Step();
        // Input is a shared instance, so the fingers are removed again; frames stepped outside
        // this helper then see none.
        eng::InputState::Instance().SetTouches({});
        // At 60 frames per second the frame's own decay halves what was added.
        return look.delta.x * 2.f;
    }

    std::shared_ptr<CameraData> cameraData = std::make_shared<CameraData>();
    eng::Transform* camera = nullptr;
};

TEST_F(CameraLookTest, TouchTracking_FollowsTheModesFingersAndLiftOrder) {
    struct Case {
        TouchDetectMode mode;
        int lifted;
        float bothMoving;      // finger 0 travels 10 px, finger 1 travels 100 px
        float remainingMoves;  // after the lift, the other finger alone
    };
    // FirstTouch follows the oldest finger still down: lifting finger 0 promotes finger 1, and
    // travel goes from 10 to 100. LastTouch follows the newest, so lifting finger 1 falls back to
    // finger 0. All adds both, 10 + 100 = 110.
    const Case cases[] = {
        {TouchDetectMode::FirstTouch, 0, 10.f, 100.f}, {TouchDetectMode::FirstTouch, 1, 10.f, 10.f},
        {TouchDetectMode::LastTouch, 0, 100.f, 100.f}, {TouchDetectMode::LastTouch, 1, 100.f, 10.f},
        {TouchDetectMode::All, 0, 110.f, 100.f},       {TouchDetectMode::All, 1, 110.f, 10.f},
    };
    for (const Case& c : cases) {
        std::string name = ToString(c.mode) + " lifting finger " + std::to_string(c.lifted);
        cameraData->m_TouchDetectMode = c.mode;
        CameraLook& look = Make();
        const Vector2 travel[2] = {{10.f, 0.f}, {100.f, 0.f}};
        Frame(look, {Finger(0, TouchPhase::Began)});
        // The fingers land in separate frames, which fixes their order as 0 then 1; the modes
        // depend on that order.
        Frame(look, {Finger(0, TouchPhase::Stationary), Finger(1, TouchPhase::Began)});
        EXPECT_EQ(look.m_AvailableTouchesId, (std::vector<std::string>{"0", "1"})) << name;
        EXPECT_FLOAT_EQ(
            Frame(look, {Finger(0, TouchPhase::Moved, travel[0]), Finger(1, TouchPhase::Moved, travel[1])}),
            c.bothMoving)
            << name;
        int kept = 1 - c.lifted;
        Frame(look, {Finger(c.lifted, TouchPhase::Ended), Finger(kept, TouchPhase::Stationary)});
        EXPECT_EQ(look.m_AvailableTouchesId, (std::vector<std::string>{std::to_string(kept)})) << name;
        EXPECT_FLOAT_EQ(Frame(look, {Finger(kept, TouchPhase::Moved, travel[kept])}), c.remainingMoves)
            << name;
        // Make creates a new body and event system each time, so both are removed to keep one of
        // each in the world.
        tw.world().DestroyImmediate(&look.gameObject());
        tw.world().DestroyImmediate(tw.world().Find("EventSystem"));
    }
}

TEST_F(CameraLookTest, CancelledTouch_IsDroppedLikeAnEndedOne) {
    CameraLook& look = Make();
    Frame(look, {Finger(0, TouchPhase::Began)});
    Frame(look, {Finger(0, TouchPhase::Canceled)});
    EXPECT_TRUE(look.m_AvailableTouchesId.empty());
    Frame(look, {Finger(1, TouchPhase::Began)});
    EXPECT_FLOAT_EQ(Frame(look, {Finger(1, TouchPhase::Moved, {40.f, 0.f})}), 40.f)
        << "the next finger is the first one again";
}

TEST_F(CameraLookTest, TouchBegunOverUi_IsNeverTracked) {
    eng::SceneObject& canvas = *tw.world().CreateObject("Canvas");
    eng::RectTransform::Ensure(canvas);
    canvas.AddComponent<eng::Canvas>();
    canvas.AddComponent<eng::GraphicRaycaster>();
    eng::SceneObject& stick = *tw.world().CreateObject("Stick", &canvas.transform());
    // The control is 540 wide, so the touch at x 200 lands on it while x 800 is free screen.
    eng::RectTransform::Ensure(stick).Set({0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {540.f, 1920.f}, {0.f, 0.f});
    stick.AddComponent<eng::Image>();
    CameraLook& look = Make();

    Frame(look, {Finger(0, TouchPhase::Began, {0.f, 0.f}, {200.f, 500.f})});
    EXPECT_TRUE(look.m_AvailableTouchesId.empty());
    EXPECT_FLOAT_EQ(Frame(look, {Finger(0, TouchPhase::Moved, {600.f, 0.f}, {800.f, 500.f})}), 0.f)
        << "moving on over free screen does not make it a look finger";
    // One frame ends the ignored finger and starts another on the same free spot: the first leaves
    // no trace, and the second is judged by its own start.
    Frame(look, {Finger(0, TouchPhase::Ended, {0.f, 0.f}, {800.f, 500.f}),
                 Finger(1, TouchPhase::Began, {0.f, 0.f}, {800.f, 500.f})});
    EXPECT_EQ(look.m_AvailableTouchesId, (std::vector<std::string>{"1"}));
}

TEST_F(CameraLookTest, Pitch_StaysWithinTheClampsAndYawTurnsTheBody) {
    CameraLook& look = Make();
    Frame(look, {Finger(0, TouchPhase::Began)});
    // With the default inverted Y, a finger moving up the screen tilts the view up (negative pitch).
    for (int i = 0; i < 30; ++i)
        Frame(look, {Finger(0, TouchPhase::Moved, {0.f, 500.f})});
    EXPECT_FLOAT_EQ(look.m_VerticalRot, -75.f);
    // Angles read back from a transform may come as 285 instead of -75, so they are wrapped before
    // comparing.
    EXPECT_NEAR(CameraLook::NormalizeAngle(camera->localEulerAngles().x), -75.f, 1e-3f);
    // Twice as many frames as before, since the pitch now has to cross the whole range from -75 to
    // 75.
    for (int i = 0; i < 60; ++i)
        Frame(look, {Finger(0, TouchPhase::Moved, {0.f, -500.f})});
    EXPECT_FLOAT_EQ(look.m_VerticalRot, 75.f);

    float yawBefore = look.transform().eulerAngles().y;
    Frame(look, {Finger(0, TouchPhase::Moved, {300.f, 0.f})});
    // Wrapping the difference keeps a turn past 360 from looking like a large negative one.
    EXPECT_GT(CameraLook::NormalizeAngle(look.transform().eulerAngles().y - yawBefore), 0.f);
    EXPECT_NEAR(camera->localEulerAngles().y, 0.f, 1e-3f) << "the camera only pitches";
}

TEST_F(CameraLookTest, Sensitivity_IsNormalisedToTheReferenceScreen) {
    struct Case {
        int width, height;
        Vector2 sensitivity, expected;
    };
    // Each axis is scaled by reference size over screen size, with 1568 x 720 as the reference:
    // 1568 / 3136 gives 0.5, and the last row gives 2 x 1568 / 1568 = 2 across and 720 / 1440 =
    // 0.5 down.
    const Case cases[] = {{3136, 1440, {1.f, 1.f}, {0.5f, 0.5f}},
                          {1568, 720, {1.f, 1.f}, {1.f, 1.f}},
                          {1568, 1440, {2.f, 1.f}, {2.f, 0.5f}}};
    CameraLook& look = Make();
    for (const Case& c : cases) {
        eng::Screen::SetResolution(c.width, c.height);
        cameraData->m_Sensitivity = c.sensitivity;
        look.NormalizeSensitivity();
        EXPECT_FLOAT_EQ(look.mainSensitivity.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(look.mainSensitivity.y, c.expected.y) << c.width << "x" << c.height;
    }
    look.SetSensitivity_X(3.f);
    EXPECT_FLOAT_EQ(cameraData->m_Sensitivity.x, 3.f);
    // The value in use is still the 2 from the last row; it changes when NormalizeSensitivity is
    // called again.
    EXPECT_FLOAT_EQ(look.mainSensitivity.x, 2.f) << "writing the setting does not renormalise";
}

TEST_F(CameraLookTest, SetMode_MapsDropDownIndices) {
    CameraLook& look = Make();
    struct Case {
        int index;
        TouchDetectMode expected;
    };
    // Starting from FirstTouch means the first row has to change the stored mode to pass.
    cameraData->m_TouchDetectMode = TouchDetectMode::FirstTouch;
    for (Case c :
         {Case{0, TouchDetectMode::All}, Case{3, TouchDetectMode::All}, Case{1, TouchDetectMode::LastTouch},
          Case{-1, TouchDetectMode::LastTouch}, Case{2, TouchDetectMode::FirstTouch}}) {
        look.SetMode(c.index);
        EXPECT_EQ(cameraData->m_TouchDetectMode, c.expected) << c.index;
    }
}

TEST_F(CameraLookTest, InputSwitches_KeepTravelWhileOffAndReReadThePitchOnEnable) {
    CameraLook& look = Make();
    Frame(look, {Finger(0, TouchPhase::Began)});
    EventManager::InputEvents::DisableMovement.Raise();
    // Travel placed after the switch-off must stay exactly 50 through three frames: neither decay
    // nor turning runs while movement is disabled.
    look.delta = {50.f, 0.f};
    float yaw = look.transform().eulerAngles().y;
    tw.Step(3);
    EXPECT_EQ(look.delta, (Vector2{50.f, 0.f}));
    EXPECT_FLOAT_EQ(look.transform().eulerAngles().y, yaw);

    camera->SetLocalEulerAngles({30.f, 0.f, 0.f});  // a scripted sequence pitched the view
    EventManager::InputEvents::EnableInput.Raise();
    // Enabling takes the pitch from the camera as it now stands and drops the held travel. With
    // the old stored pitch, the next frame would snap the view back, which the step below checks.
    EXPECT_NEAR(look.m_VerticalRot, 30.f, 1e-3f);
    EXPECT_EQ(look.delta, (Vector2{0.f, 0.f}));
    tw.Step();
    EXPECT_NEAR(CameraLook::NormalizeAngle(camera->localEulerAngles().x), 30.f, 1e-3f);

    EventManager::Camera::DisableCamera.Raise();
    EXPECT_FALSE(look.camera->enabled());
    EventManager::Camera::EnableCamera.Raise();
    EXPECT_TRUE(look.camera->enabled());
}

TEST_F(CameraLookTest, MissingCameraOrEventSystem_IsLoggedAndLookAdmitsNoFinger) {
    CameraLook& look = Make(false, false);
    EXPECT_TRUE(tw.log().Saw("Can't find any main camera in scene!\n(Set your camera tag as MainCamera)"));
    EXPECT_TRUE(tw.log().Saw("Scene has no Event System!"));
    // Without an event system the finger is not admitted even on an empty screen, and the frame
    // still runs through.
    Frame(look, {Finger(0, TouchPhase::Began)});
    EXPECT_TRUE(look.m_AvailableTouchesId.empty());
}

TEST_F(CameraLookTest, NormalizeAngle_WrapsIntoHalfTurns) {
    struct Case {
        float in, out;
    };
    // Whole turns are added or removed until the angle lies within half a turn: 350 - 360 = -10,
    // -190 + 360 = 170, and 720 loses two turns. Exactly 180 stays positive.
    for (Case c : {Case{30.f, 30.f}, Case{350.f, -10.f}, Case{-350.f, 10.f}, Case{720.f, 0.f},
                   Case{-190.f, 170.f}, Case{180.f, 180.f}})
        EXPECT_FLOAT_EQ(CameraLook::NormalizeAngle(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace game::test
