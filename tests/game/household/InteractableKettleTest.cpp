/*
 * Follows a washed feeder through one use of the kettle: the player steps up, the feeder is set
 * down, the kettle tilts and pours, and both return. States are sampled in mid-pour and again
 * after the end, while the event log covers the order in between.
 */
#include <gtest/gtest.h>

#include "game/household/InteractableKettle.h"
#include "game/interaction/PickableFeeder.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

using InteractableKettleTest = ApplianceTest;

TEST_F(InteractableKettleTest, PoursIntoTheFeederAndReportsItWashedBeforeItBecomesFilled) {
    InteractableKettle* kettle = MakeKettle();
    PickableWaterFeeder* feeder = MakeWaterFeeder(ItemType::WashedFeeder);
    // Read before the press, because the kettle moves during the pour and its start could not be
    // read back later.
    const eng::Vector3 kettleHome = kettle->transform().position();
    const eng::Vector3 standAt = kettle->interactionPos->position();
    Hold(feeder);
    AimAt(*kettle);
    StartLog();
    hands->Interaction(true);

    tw.StepSeconds(0.3f);
    EXPECT_NEAR(glm::length(body->transform().position() - standAt), 0.f, 1e-3f)
        << "stepped up to the kettle";
    // 2.3 s after the press, between the pouring sound at 1.5 s and the report at 4.25 s, so
    // everything is in its mid-pour state.
    tw.StepSeconds(2.f);
    EXPECT_EQ(feeder->transform().parent(), kettle->transform().parent()) << "set down beside the kettle";
    EXPECT_NEAR(feeder->lid->localPosition().z, PickableWaterFeeder::kLidOpenZ, 1e-3f);
    EXPECT_TRUE(kettle->water->isEmitting());
    EXPECT_TRUE(feeder->fill->activeSelf());
    EXPECT_GT(glm::length(kettle->transform().position() - kettleHome), 0.1f) << "tilted over the feeder";
    tw.StepSeconds(3.f);

    // The report still names WashedFeeder although the feeder ends as WaterFilledFeeder, so the
    // report has to come before the change of kind. No EmptyHand appears: the hand keeps its held
    // object while the feeder stands beside the kettle.
    ExpectTimeline({{0.f, "HideUI"},
                    {0.f, "Lock"},
                    {1.5f, "Sound PourWater"},
                    {4.25f, "Haptic Success"},
                    {4.25f, "Use WashedFeeder WaterKettle"},
                    {4.25f, "Unlock"},
                    {4.25f, "ShowUI"}});
    EXPECT_EQ(feeder->ItemType(), ItemType::WaterFilledFeeder);
    EXPECT_NEAR(feeder->fill->transform().localScale().y, 1.f, 1e-3f) << "full";
    EXPECT_NEAR(feeder->lid->localPosition().z, 0.f, 1e-3f) << "closed again";
    EXPECT_FALSE(kettle->water->isEmitting());
    EXPECT_NEAR(glm::length(kettle->transform().position() - kettleHome), 0.f, 1e-3f) << "the kettle is back";
    // Back at its hold offsets, not at the pose it had before the use.
    EXPECT_EQ(feeder->transform().parent(), holder);
    EXPECT_NEAR(glm::length(feeder->transform().localPosition() - feeder->pickableData->holdPositionOffset),
                0.f, 1e-3f);
    EXPECT_NEAR(feeder->transform().localEulerAngles().y, 30.f, 0.1f);
    EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(feeder));
}

}  // namespace
}  // namespace game::test
