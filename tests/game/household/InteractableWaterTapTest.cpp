/*
 * Fills a watering can at the tap, which takes the can out of the hand at the press and gives it
 * back when the filling is done. Parent, held object and item kind are checked at the press, in
 * mid-fill and after the return.
 */
#include <gtest/gtest.h>

#include "game/household/InteractableWaterTap.h"
#include "game/interaction/GenericProps.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

using InteractableWaterTapTest = ApplianceTest;

TEST_F(InteractableWaterTapTest, FillsTheCanUnderTheTapAndPutsItBackIntoAHandThatForgotIt) {
    InteractableWaterTap* tap = MakeTap();
    auto* can = MakeProp<PickableWatercan>("Watercan", ItemType::WaterCan, {3.f, 0.5f, -3.f});
    Hold(can);
    AimAt(*tap);
    StartLog();
    hands->Interaction(true);
    EXPECT_EQ(hands->GetCurrentHeldObj(), nullptr) << "an end point: the hand forgets the can at the press";

    // 1 s lies inside the filling, which runs from 0.3 s to 0.3 + 2 = 2.3 s.
    tw.StepSeconds(1.f);
    EXPECT_EQ(can->transform().parent(), tap->dropPos.Get());
    EXPECT_NEAR(glm::length(can->transform().localPosition()), 0.f, 1e-3f) << "hanging under the tap";
    EXPECT_TRUE(tap->waterParticle->isEmitting());
    tw.StepSeconds(2.f);

    // The report names WaterCan, the kind before the change to FilledWaterCan. The pick-up sound
    // follows the unlocking, and its haptic comes slightly later, at 2.32 s.
    ExpectTimeline({{0.f, "Lock"},
                    {0.f, "HideUI"},
                    {0.3f, "Bar 2 s"},
                    {0.3f, "Sound WaterSplash"},
                    {2.3f, "Haptic Success"},
                    {2.3f, "Use WaterCan WaterTap"},
                    {2.3f, "Unlock"},
                    {2.3f, "ShowUI"},
                    // The hand's own pick-up, as if the player had taken the can.
                    {2.3f, "Sound ItemPick"},
                    {2.32f, "Haptic Success"}});
    EXPECT_NEAR(glm::length(barAt - tap->transform().position()), 0.f, 1e-4f);
    EXPECT_EQ(can->ItemType(), ItemType::FilledWaterCan);
    EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(can));
    // Being held needs both: the hand's reference and the parent, since the can hung under the tap
    // in between.
    EXPECT_EQ(can->transform().parent(), holder);
    EXPECT_FALSE(tap->waterParticle->isEmitting());
}

}  // namespace
}  // namespace game::test
