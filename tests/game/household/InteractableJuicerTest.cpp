/*
 * Holds an apple, aims at the juicer, presses interact and then samples the scene on either side
 * of the moments where it should change. The logged events are compared at the end, with times
 * counted from StartLog, so it has to come right before the press.
 */
#include <gtest/gtest.h>

#include "game/household/InteractableJuicer.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

using InteractableJuicerTest = ApplianceTest;

// From the start of the juicing at 1.5 s: the bar ends and the glass shows at 5 s, input comes back at 6 s.
TEST_F(InteractableJuicerTest, JuicesTheAppleOnItsTimelineAndLeavesAGlassOfJuice) {
    InteractableJuicer* juicer = MakeJuicer();
    auto* apple = MakeProp("Apple", ItemType::Apple, {3.f, 0.5f, -3.f});
    Hold(apple);
    AimAt(*juicer);
    StartLog();
    hands->Interaction(true);
    // One step is enough: the apple moves under the jug at the press, long before the juicing
    // starts at 1.5 s.
    tw.Step();
    EXPECT_EQ(apple->transform().parent(), juicer->jugBody.Get()) << "into the jug";
    tw.StepSeconds(0.6f);
    EXPECT_NEAR(glm::length(body->transform().position() - juicer->interactionPos->position()), 0.f, 1e-3f);
    // 0.6 + 5.8 = 6.4 s, just short of the bar's end at 1.5 + 5 = 6.5 s; the 0.2 s step below
    // crosses it.
    tw.StepSeconds(5.8f);
    EXPECT_TRUE(juicer->juiceFill->activeSelf());
    EXPECT_FALSE(juicer->juiceGlass->activeSelf()) << "6.4 s: still juicing";
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(juicer->juiceGlass->activeSelf());
    EXPECT_FALSE(juicer->juiceFill->activeSelf());
    EXPECT_FALSE(apple->gameObject().activeSelf()) << "used up, back later";
    tw.StepSeconds(1.f);

    ExpectTimeline({{0.f, "HideUI"},
                    {0.f, "Lock"},
                    {1.5f, "Bar 5 s"},
                    {1.5f, "Sound Juicer"},
                    {6.5f, "Sound OvenBell"},
                    {7.5f, "Unlock"},
                    {7.5f, "ShowUI"},
                    {7.5f, "EmptyHand"},
                    {7.5f, "Haptic Success"},
                    {7.5f, "Use Apple Juicer"}});
    EXPECT_FALSE(juicer->grind->isEmitting());
    EXPECT_TRUE(juicer->juiceGlass->activeSelf()) << "waits to be taken";
}

}  // namespace
}  // namespace game::test
