/*
 * Drives the frame that lends the player to a duty and takes them back, and checks what is
 * restored and in what order. The fixture gives the duty a camera of its own and a spot, both at
 * known views. Tests take the player over, bring a camera in, then end with HandBack or Abandon.
 * The results come partly at once and partly over time, so the test clock is stepped between
 * checks. The last two tests leave the camera alone and cover the haptic loop and the unanswered
 * query.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/school/ActivityFrame.h"
#include "game/school/ActivityHaptics.h"
#include "game/school/ClassHooks.h"
#include "tests/game/school/SchoolTestSupport.h"

namespace game::test {
namespace {

/// A duty with nothing but the frame, so each camera form's hand-back can be watched alone.
class Duty : public eng::Behaviour {
public:
    ActivityFrame frame{*this, "Duty"};
    ActivityHaptics haptics;
};

class ActivityFrameTest : public SchoolTest {
public:
    ActivityFrameTest() {
        eng::SceneObject* o = world().CreateObject("Duty", nullptr);
        duty = o->AddComponent<Duty>();
        eng::SceneObject* c = world().CreateObject("OwnCamera", nullptr);
        c->transform().SetPosition({2.f, 3.f, 4.f});
        c->transform().SetEulerAngles({30.f, 0.f, 0.f});
        own = c->AddComponent<eng::Camera>();
        own->fieldOfView = 40.f;
        // Starts switched off, so a later enabled() shows that the frame itself switched to it.
        own->SetEnabled(false);
        spot = &world().CreateObject("Spot", nullptr)->transform();
        spot->SetPosition({1.f, 1.6f, 6.f});
        spot->SetEulerAngles({0.f, 90.f, 0.f});
    }

    // Takes the player over and brings `view`'s camera in; true once it has arrived.
    bool Open(const ActivityFrame::View& view) {
        bool arrived = false;
        duty->frame.TakeOverPlayer(true);
        duty->frame.CameraIn(view, [&] { arrived = true; });
        // Must outlast the way in of each form the tests open, or Open reports false and the
        // ASSERT in the caller stops the test.
        tw.StepSeconds(1.5f);
        return arrived;
    }

    Duty* duty = nullptr;
    eng::Camera* own = nullptr;
    eng::Transform* spot = nullptr;
};

TEST_F(ActivityFrameTest, HandBack_GivesThePlayerBackInEachCameraFormsOwnOrder) {
    const std::vector<std::string> full = {"Close",   "EnableReminder", "ItemUse BlackBoard_End",
                                           "ShowHUD", "EnableInput",    "Done"};
    const std::vector<std::string> flyAtOnce = {"Close", "EnableReminder", "ItemUse BlackBoard_End",
                                                "ShowHUD", "Done"};
    struct Case {
        ActivityCameraForm form;
        std::vector<std::string> atOnce;
        // Seconds stepped between the two checks. The list is emptied first, so `after` holds only
        // what arrives during this wait.
        float wait;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        // Input comes back only once the own camera has flown back to the player's view.
        {ActivityCameraForm::Fly, flyAtOnce, 0.8f, {"EnableInput"}},
        {ActivityCameraForm::FadeAndCut, {}, 1.1f, full},
        {ActivityCameraForm::CameraMove, {}, 0.8f, full},
        {ActivityCameraForm::PlayerMove, full, 0.1f, {}},
    };
    eng::Transform& cam = camera->transform();
    eng::Transform& root = refs->transform();
    // The cases share one frame, so each also shows that the hand-back before it left the frame
    // ready to open again.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        const eng::Vector3 camBefore = cam.position(), rootBefore = root.position();
        HubOrder order;
        ActivityFrame::View view;
        view.form = c.form;
        view.own = own;
        view.spot = spot;
        ASSERT_TRUE(Open(view));
        EXPECT_TRUE(duty->frame.running());
        // Drops whatever the opening recorded, leaving only the hand-back's events to compare.
        order.seen.clear();

        duty->frame.HandBack(
            InteractionTarget::BlackBoard_End, [&] { order.seen.push_back("Close"); },
            [&] { order.seen.push_back("Done"); });
        // No time has passed yet: moving the player gives everything back at once, while the cut
        // and the camera move give nothing back so far.
        EXPECT_EQ(order.seen, c.atOnce);
        order.seen.clear();
        tw.StepSeconds(c.wait);
        EXPECT_EQ(order.seen, c.after);

        EXPECT_TRUE(camera->enabled());
        EXPECT_FALSE(own->enabled());
        EXPECT_FALSE(duty->frame.running());
        // Camera and root are both compared, so the check holds whichever of the two a form moves.
        EXPECT_NEAR(Gap(cam.position(), camBefore), 0.f, 1e-3f);
        EXPECT_NEAR(Gap(root.position(), rootBefore), 0.f, 1e-3f);
        // The own camera is back at its authored view for the next fly-in.
        EXPECT_NEAR(Gap(own->transform().position(), {2.f, 3.f, 4.f}), 0.f, 1e-3f);
        EXPECT_FLOAT_EQ(own->fieldOfView, 40.f);
    }
}

// A cut takes over the own camera where it stands; the shelf's second opening once looked from the origin.
TEST_F(ActivityFrameTest, FadeAndCut_LeavesTheOwnCameraAtItsAuthoredViewForTheNextRun) {
    for (bool cutBack : {false, true}) {
        SCOPED_TRACE(cutBack);
        for (int run = 0; run < 2; ++run) {
            ActivityFrame::View view;
            view.form = ActivityCameraForm::FadeAndCut;
            view.own = own;
            view.cutBack = cutBack;
            ASSERT_TRUE(Open(view));
            EXPECT_TRUE(own->enabled());
            // Both callbacks may be null; the hand-back must still run to its end.
            duty->frame.HandBack(InteractionTarget::BlackBoard_End, nullptr, nullptr);
            tw.StepSeconds(1.5f);
            EXPECT_FALSE(own->enabled());
            EXPECT_NEAR(Gap(own->transform().position(), {2.f, 3.f, 4.f}), 0.f, 1e-3f) << "run " << run;
            // The authored turn is 30 degrees about x alone, so x is the angle to compare.
            EXPECT_NEAR(own->transform().eulerAngles().x, 30.f, 1e-3f) << "run " << run;
            EXPECT_FLOAT_EQ(own->fieldOfView, 40.f);
        }
    }
}

TEST_F(ActivityFrameTest, Abandon_LogsThenGivesBackInputHudHandsAndTheMovedCamera) {
    const eng::Vector3 before = camera->transform().position();
    ActivityFrame::View view;
    view.form = ActivityCameraForm::CameraMove;
    view.spot = spot;
    // Open is not used here because it waits for the arrival, and this test has to give up in
    // mid-move.
    duty->frame.TakeOverPlayer(true);
    duty->frame.CameraIn(view, {});
    // The test puts the hands away itself, so finding them active again below is the work of
    // Abandon.
    hands->SetActive(false);
    tw.StepSeconds(0.25f);  // halfway to the spot

    HubOrder order;
    duty->frame.Abandon("the panel UI_Test");
    EXPECT_TRUE(tw.log().Saw("Duty: the panel UI_Test did not answer"));
    // Input comes first and the reminder last, unlike HandBack, and no item use is reported.
    EXPECT_EQ(order.seen, (std::vector<std::string>{"EnableInput", "ShowHUD", "EnableReminder"}));
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_FALSE(eng::WaypointIndicator::allHidden());
    // A quarter second was half the way, so one second is well past the time the move would still
    // have needed.
    tw.StepSeconds(1.f);
    EXPECT_NEAR(Gap(camera->transform().position(), before), 0.f, 1e-3f)
        << "the half-done move must not carry on after the hand-back";
    EXPECT_FALSE(duty->frame.running());
}

TEST_F(ActivityFrameTest, Haptics_AlternateLightAndMediumUntilStoppedAndNeverRunTwice) {
    using H = eng::HapticType;
    duty->haptics.Start(*duty);
    duty->haptics.Start(*duty);
    tw.StepSeconds(0.35f);
    duty->haptics.Stop(*duty);
    const std::vector<H> played = eng::Device::haptics();
    ASSERT_GE(played.size(), 3u);
    for (size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ(played[i], i % 2 == 0 ? H::LightImpact : H::MediumImpact) << i;
    // One loop gives at least three beats in 0.35 seconds, so two loops would give six or more and
    // break the limit of five.
    EXPECT_LE(played.size(), 5u) << "a second start while one runs must not add a second loop";
    tw.StepSeconds(0.5f);
    EXPECT_EQ(eng::Device::haptics().size(), played.size());
    EXPECT_FALSE(duty->haptics.running());
}

TEST_F(ActivityFrameTest, ClassQuery_AnswersNoneWithoutAHandler) {
    ClassQuery<bool(int)> canPlace{"Test.CanPlace"};
    // The same argument, 3, is asked before and after attaching, so only the handler's presence
    // changes the answer. Without one the result is the type's empty value: false here, nullptr
    // for the pointer query below.
    EXPECT_FALSE(AskOrNone(canPlace, 3));
    canPlace.Attach(duty, [](int n) { return n > 2; });
    EXPECT_TRUE(AskOrNone(canPlace, 3));
    canPlace.DetachOwner(duty);
    ClassQuery<eng::SceneObject*()> find{"Test.Find"};
    EXPECT_EQ(AskOrNone(find), nullptr);
}

}  // namespace
}  // namespace game::test
