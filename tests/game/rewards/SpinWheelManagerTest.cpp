/*
 * Checks how the disc's resting angle maps to a segment, that seeded spins stop on segment
 * centres, and that taps turn the disc only while the wheel view is open. The first test calls the
 * static mapping directly. The others build the wheel through the fixture, drive it with simulated
 * taps and stepped time, and read the disc's local z angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/game/rewards/SpinWheelTestSupport.h"

namespace game::test {
namespace {

TEST(SpinWheelSegmentTest, DetermineWinningSegment_ReadsTheSegmentUnderThePointer) {
    // Segments are 45 degrees wide and count down as z grows, and an angle belongs to the nearest
    // centre. So 44 reads as 7, while 337.6 is just past the 337.5 boundary and reads as 0. Angles
    // outside one turn wrap: -45 acts as 315, and 765 as 45.
    const struct {
        float z;
        int index;
    } cases[] = {{0.f, 0},   {44.f, 7},  {45.f, 7},  {315.f, 1}, {337.6f, 0},
                 {359.f, 0}, {-45.f, 1}, {765.f, 7}, {90.f, 6},  {180.f, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(SpinWheelManager::DetermineWinningSegment(c.z), c.index) << c.z;
}

float DiscAngle(const SpinWheelManager& m) {
    return m.wheelDisc.Get()->localEulerAngles().z;
}

// The prizes do not matter here; every spin must land on a segment centre and, over a seeded run,
// every segment must come up.
TEST_F(SpinWheelTest, SeededSpins_StopOnSegmentCentresAndReachEveryOffset) {
    eng::Random::InitState(7);
    MakeWheel();
    manager->minSpinDuration = manager->maxSpinDuration = 0.3f;
    for (auto& r : manager->rewards)
        r = Segment(SpinWheelRewardType::Cash, 1.f);
    std::set<int> won;
    for (int spin = 0; spin < 40 && won.size() < 8; ++spin) {
        manager->ActivateWheel();
        tw.input().Tap({300.f, 300.f});
        tw.StepUntilInputDone();
        tw.StepSeconds(0.5f);
        ASSERT_FALSE(manager->isSpinning);
        const float z = DiscAngle(*manager);
        // The half-degree shift keeps a disc resting just short of a centre from looking almost a
        // whole segment off: 44.98 becomes 45.48, then 0.48, then -0.02.
        const float offCentre = std::fmod(z + 0.5f, SpinWheelManager::kSegmentDegrees) - 0.5f;
        EXPECT_NEAR(offCentre, 0.f, 0.05f) << z;
        won.insert(manager->DetermineWinningSegment());
        tw.StepSeconds(SpinWheelManager::kCloseDelay + 1.f);
        EXPECT_FALSE(manager->isWheelActive);
    }
    EXPECT_EQ(won.size(), 8u);
}

TEST_F(SpinWheelTest, Taps_OutsideTheWheelViewNeverTurnTheDisc) {
    MakeWheel();
    tw.input().Tap({300.f, 300.f});
    tw.StepUntilInputDone();
    tw.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(DiscAngle(*manager), 0.f) << "before the view opens";

    wheel->IdleInteraction(nullptr);
    tw.StepSeconds(0.5f);
    ASSERT_TRUE(manager->isWheelActive);
    EXPECT_TRUE(ActiveAt("RewardCanvas/SafeArea/TapHint"));
    tw.input().Tap({300.f, 300.f});
    tw.StepUntilInputDone();
    EXPECT_FALSE(ActiveAt("RewardCanvas/SafeArea/TapHint"));
    tw.StepSeconds(SpinWheelManager::kCloseDelay + 6.f);
    ASSERT_FALSE(manager->isWheelActive);
    EXPECT_FALSE(WheelCameraOn());
    const float stopped = DiscAngle(*manager);

    tw.input().Tap({300.f, 300.f});
    tw.StepUntilInputDone();
    tw.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(DiscAngle(*manager), stopped) << "after the view closed";
}

}  // namespace
}  // namespace game::test
