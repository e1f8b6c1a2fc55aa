/*
 * Checks haptic playback, timer ticks and a two-state button. Haptic requests go through the hub
 * or straight to the vibration manager, and the types that the device recorded are compared with
 * the expected list. Ticks are counted by handlers attached under the test's own address while the
 * world is stepped through set spans of time.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/TimeManager.h"
#include "game/framework/ToggleButton.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/VibrationManager.h"
#include "tests/game/framework/ServicesTestSupport.h"

namespace game::test {
namespace {

using eng::HapticType;

class HapticsAndTicksTest : public ServicesTest {
public:
    HapticsAndTicksTest() {
        MakeServices();
        // Gives the new services one frame before a test body uses them.
        tw.Step();
    }
    ~HapticsAndTicksTest() override {
        // The tick handlers refer to counters local to a test body that has ended by now, so they
        // have to come off before another tick is raised.
        EventManager::Timer::OnTickGameTime.DetachOwner(this);
        EventManager::Timer::OnTickRealTime.DetachOwner(this);
    }
    static std::vector<HapticType> Played() { return eng::Device::haptics(); }
};

TEST_F(HapticsAndTicksTest, PlayHaptic_MapsEveryPatternOntoTheLibrarysFeedback) {
    // RigidImpact and SoftImpact share the heavy and light feedback, and the value 42, made by a
    // cast, plays Selection.
    struct Case {
        GameHaptic pattern;
        HapticType played;
    } cases[] = {{GameHaptic::Selection, HapticType::Selection},
                 {GameHaptic::Success, HapticType::Success},
                 {GameHaptic::Warning, HapticType::Warning},
                 {GameHaptic::Failure, HapticType::Failure},
                 {GameHaptic::LightImpact, HapticType::LightImpact},
                 {GameHaptic::MediumImpact, HapticType::MediumImpact},
                 {GameHaptic::HeavyImpact, HapticType::HeavyImpact},
                 {GameHaptic::RigidImpact, HapticType::HeavyImpact},
                 {GameHaptic::SoftImpact, HapticType::LightImpact},
                 {static_cast<GameHaptic>(42), HapticType::Selection}};
    for (const auto& c : cases) {
        // The device's record grows with each haptic, so it is emptied to compare this pattern's
        // feedback alone.
        eng::Device::Reset();
        EventManager::Haptics::PlayHaptic.Raise(c.pattern);
        EXPECT_EQ(Played(), std::vector<HapticType>{c.played}) << static_cast<int>(c.pattern);
    }

    eng::Device::Reset();
    UserPrefs::SetIsHaptics(false);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::HeavyImpact);
    EXPECT_TRUE(Played().empty()) << "haptics off";
    // The query may give no answer or an empty handle, and value_or turns both into the same false
    // result.
    EXPECT_FALSE(EventManager::Haptics::PlayLightMediumRoutine.Raise(0.1f).value_or(eng::RoutineHandle{}));
}

TEST_F(HapticsAndTicksTest, TimedRoutines_PulseTwiceAndBlockEachOther) {
    VibrationManager& vm = *VibrationManager::Instance();
    vm.PlayHapticsHeavy(0.5f);
    vm.PlayLight(0.5f);
    EXPECT_TRUE(vm.isPlayingHaptics);
    // 1.2 s is longer than two intervals of 0.5 s, so by then the routine has pulsed twice and
    // cleared its flag.
    tw.StepSeconds(1.2f);
    EXPECT_EQ(Played(), (std::vector<HapticType>{HapticType::MediumImpact, HapticType::HeavyImpact}))
        << "the light routine started meanwhile did nothing";
    EXPECT_FALSE(vm.isPlayingHaptics);

    eng::Device::Reset();
    vm.PlayLight(0.25f);
    tw.StepSeconds(0.6f);
    EXPECT_EQ(Played(), (std::vector<HapticType>{HapticType::LightImpact, HapticType::LightImpact}));

    eng::Device::Reset();
    auto loop = EventManager::Haptics::PlayLightMediumRoutine.Raise(0.25f);
    // The first check is for an answer from the hub, the second for a handle that is not empty.
    ASSERT_TRUE(loop && *loop);
    // Pulses at 0, 0.25, 0.5 and 0.75 s fall within 0.9 s, which makes four; the next would come
    // at 1 s.
    tw.StepSeconds(0.9f);
    EXPECT_EQ(Played(), (std::vector<HapticType>{HapticType::LightImpact, HapticType::MediumImpact,
                                                 HapticType::LightImpact, HapticType::MediumImpact}))
        << "the loop keeps going";
    // The loop does not end by itself, so the test stops it.
    vm.StopRoutine(*loop);
}

TEST_F(HapticsAndTicksTest, Ticks_RealTicksGoOnThroughAPauseAndGameTicksStop) {
    int gameTicks = 0, realTicks = 0;
    EventManager::Timer::OnTickGameTime.Attach(this, [&] { ++gameTicks; });
    EventManager::Timer::OnTickRealTime.Attach(this, [&] { ++realTicks; });

    // Real time reaches 1.25, 2.25 and 3.5 s at the three checks, for 1, 2 and 3 ticks. The spans
    // end well away from a whole second, so rounding in the frame steps cannot shift a tick across
    // a check.
    tw.StepSeconds(1.25f);
    EXPECT_EQ(gameTicks, 1);
    EXPECT_EQ(realTicks, 1);
    eng::Time::SetTimeScale(0.f);
    tw.StepSeconds(1.f);
    EXPECT_EQ(gameTicks, 1) << "no game tick during the pause";
    EXPECT_EQ(realTicks, 2);
    eng::Time::SetTimeScale(1.f);
    tw.StepSeconds(1.25f);
    EXPECT_EQ(gameTicks, 2) << "2.5 s of game time in 3.5 s";
    EXPECT_EQ(realTicks, 3);
}

TEST_F(HapticsAndTicksTest, Ticks_ASecondTimeManagerDestroysItselfSoTicksAreNotDoubled) {
    tw.world().CreateObject("ExtraTimer")->AddComponent<TimeManager>();
    int realTicks = 0;
    EventManager::Timer::OnTickRealTime.Attach(this, [&] { ++realTicks; });
    // 2.1 s holds two whole seconds, so a second manager that kept ticking would bring the count
    // to 4.
    tw.StepSeconds(2.1f);
    EXPECT_EQ(tw.Find("ExtraTimer"), nullptr);
    EXPECT_EQ(realTicks, 2);
}

TEST_F(HapticsAndTicksTest, ToggleButton_ShowsOneLookPerState) {
    auto* root = tw.world().CreateObject("Toggle");
    auto* on = tw.world().CreateObject("On", &root->transform());
    auto* off = tw.world().CreateObject("Off", &root->transform());
    auto* toggle = root->AddComponent<ToggleButton>();
    toggle->onState = on;
    toggle->offState = off;
    // Going from false to true also shows that a switch hides the look that was shown before.
    for (bool state : {false, true}) {
        toggle->SetState(state);
        EXPECT_EQ(on->activeSelf(), state);
        EXPECT_EQ(off->activeSelf(), !state);
    }
}

}  // namespace
}  // namespace game::test
