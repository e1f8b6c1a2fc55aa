/*
 * Washes a dirty feeder at the sink and samples the scene once in mid-wash and once after input
 * has returned. The arm's target is moved to the sink while the feeder stays parented to the hand,
 * so the hand carries it under the water. At the end the player is moved away from the washing
 * place.
 */
#include <gtest/gtest.h>

#include "game/household/InteractableSink.h"
#include "game/interaction/PickableFeeder.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

using InteractableSinkTest = ApplianceTest;

TEST_F(InteractableSinkTest, WashesTheHeldFeederInThreeSecondsWithoutItLeavingTheHand) {
    InteractableSink* sink = MakeSink();
    PickableWaterFeeder* feeder = MakeWaterFeeder(ItemType::DirtyFeeder);
    Hold(feeder);
    AimAt(*sink);
    StartLog();
    hands->Interaction(true);

    // 1.5 s is between the splash at 0.7 s and the report at 2.7 s: the water runs, the arm has
    // its full weight and the feeder is still dirty.
    tw.StepSeconds(1.5f);
    EXPECT_NEAR(body->transform().position().z, 1.2f, 1e-3f) << "stepped up to the sink";
    EXPECT_TRUE(sink->waterParticle->isEmitting());
    EXPECT_TRUE(rig->enabled());
    EXPECT_NEAR(arm->weight, 1.f, 1e-3f) << "the hand is under the tap";
    EXPECT_NEAR(glm::length(arm->target->position() - sink->handTarget->position()), 0.f, 1e-3f);
    EXPECT_EQ(feeder->transform().parent(), holder) << "held all along";
    EXPECT_EQ(feeder->ItemType(), ItemType::DirtyFeeder);
    // Taken while the player stands at the sink, as the step back is measured from here.
    const eng::Vector3 washedAt = body->transform().position();
    tw.StepSeconds(2.f);

    // Two success buzzes: at the press and with the report 2.7 s later, which still names the dirty feeder.
    ExpectTimeline({{0.f, "Haptic Success"},
                    {0.f, "Lock"},
                    {0.f, "HideUI"},
                    {0.7f, "Sound WaterSplash"},
                    {2.7f, "Haptic Success"},
                    {2.7f, "Use DirtyFeeder KitchenSink"},
                    {3.f, "Unlock"},
                    {3.f, "ShowUI"}});
    EXPECT_EQ(feeder->ItemType(), ItemType::WashedFeeder);
    EXPECT_EQ(hands->GetCurrentHeldObj(), static_cast<IPickable*>(feeder));
    EXPECT_FALSE(sink->waterParticle->isEmitting());
    EXPECT_FALSE(rig->enabled());
    EXPECT_NEAR(arm->weight, 0.f, 1e-3f);
    // The step back is a fixed offset from the washing place: 0.75 towards negative x and 0.3664
    // up, with z unchanged.
    EXPECT_NEAR(glm::length(body->transform().position() - (washedAt + eng::Vector3{-0.75f, 0.3664f, 0.f})),
                0.f, 1e-3f)
        << "a step back from the sink";
}

}  // namespace
}  // namespace game::test
