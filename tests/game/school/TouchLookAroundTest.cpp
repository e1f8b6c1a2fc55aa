#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/time/Time.h"
#include "game/player/CameraLook.h"
#include "game/school/TouchLookAround.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

using eng::Touch;
using eng::TouchPhase;

Touch Finger(int id, TouchPhase phase, float dx = 0.f) {
    Touch t;
    t.fingerId = id;
    t.phase = phase;
    t.deltaPosition = {dx, 0.f};
    return t;
}

class TouchLookAroundTest : public SchoolTest {
public:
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
        EXPECT_EQ(look.m_AvailableTouchesId, c.tracked);
        EXPECT_FLOAT_EQ(look.delta.x, c.gathered);
    }
}

TEST_F(TouchLookAroundTest, Turn_ClampsPitchAlwaysAndYawOnlyWhereLimited) {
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
        look.TakeAngles();
        look.delta = c.drag;
        look.Turn(1.f);
        EXPECT_NEAR(look.m_HorizontalRot, c.yaw, 1e-3f);
        EXPECT_NEAR(look.m_VerticalRot, c.pitch, 1e-3f);
        EXPECT_EQ(look.delta, eng::Vector2{0.f}) << "a long frame uses the movement once";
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
