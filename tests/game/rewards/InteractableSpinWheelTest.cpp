/*
 * Checks the spin wheel's access rules: when a spin is free, when it costs a video, what the board
 * shows and what gets saved. Each wheel test writes the two preference keys first and then makes
 * the wheel, so that it starts from that saved state. Two kinds of time are in play: `clock` is
 * the wall time that the 24-hour cooldown is measured on and is moved by hand, while stepping the
 * world drives the refreshes, turns and camera. The last test covers the text format of the saved
 * time by itself.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Transform.h"
#include "game/rewards/SpinWheelHooks.h"
#include "tests/game/PlayerFixture.h"
#include "tests/game/rewards/SpinWheelTestSupport.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;

// What the wheel shows and does for each saved state; `saved` is the last free spin's text, with the
// clock at Noonish().
struct AccessCase {
    const char* name;
    // No value leaves the key out of the preferences altogether, which is a different state from a
    // stored 0.
    std::optional<int> firstTime;
    std::optional<std::string> saved;
    const char* status;
    const char* timer;
    bool icon;
    /// A use asks for the "SpinWheel" video (and the video's answer, when asked, is `granted`).
    bool video;
    bool granted;
};

TEST_F(SpinWheelTest, Access_TextsIconSavedValuesAndVideoFollowTheSavedState) {
    // The clock stands at 2024-12-18T15:45:12. A spin saved at 14:45:12 that day is 1 h old, which
    // leaves 23:00:00, and one from 14:45:12 the day before is 25 h old, so the next is free. A
    // time saved 6 h ahead leaves 24 + 6 = 30 h, and the timer shows only the part below a day,
    // 06:00:00. Text that can't be read counts as no cooldown.
    const AccessCase cases[] = {
        {"first", std::nullopt, std::nullopt, "FREE SPIN", "<hidden>", false, false, false},
        {"free", 0, "2024-12-17T14:45:12", "FREE SPIN", "<hidden>", false, false, false},
        {"cooldown", 0, "2024-12-18T14:45:12", "Next Free Spin In:", "23:00:00", true, true, true},
        {"cooldown, video refused", 0, "2024-12-18T14:45:12", "Next Free Spin In:", "23:00:00", true, true,
         false},
        {"unreadable time", 0, "12/18/2024 3:45:12 PM", "FREE SPIN", "<hidden>", false, false, false},
        {"clock set back, 30 h left", 0, "2024-12-18T21:45:12", "Next Free Spin In:", "06:00:00", true, true,
         true},
    };
    StartAds();
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before has saved, so a case without a value really starts without
        // the key.
        eng::Preferences::DeleteAll();
        if (c.firstTime)
            eng::Preferences::SetInt(InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, *c.firstTime);
        if (c.saved)
            eng::Preferences::SetString(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY, *c.saved);
        clock = Noonish();
        MakeWheel();
        EXPECT_EQ(TextAt("Board/Screen/Status"), c.status);
        EXPECT_EQ(TextAt("Board/Screen/Timer"), c.timer);
        EXPECT_EQ(ActiveAt("AdIcon"), c.icon);
        EXPECT_EQ(wheel->ShouldShowAdIcon(), c.icon);

        // Drops the calls made during setup, so the last entry can only come from the use below.
        kit->calls.clear();
        // Part of a second after the save, as on a device.
        clock += 300ms;
        wheel->IdleInteraction(nullptr);
        const bool asked = !kit->calls.empty() && kit->calls.back() == "R:SpinWheel";
        EXPECT_EQ(asked, c.video);
        if (c.video) {
            EXPECT_FALSE(wheel->Enabled()) << "a second use while the video runs";
            ASSERT_TRUE(AnswerVideo(c.granted));
            EXPECT_TRUE(wheel->Enabled());
            // A spin for a video leaves the free spin's saved time alone.
            EXPECT_EQ(SavedTime(), *c.saved);
            EXPECT_EQ(SavedFirst(), 0);
        } else {
            // The saved text has whole seconds, so the 300 ms are lost. The clock is then 0.3 s
            // past the saved time, 23:59:59.7 remain, and the timer cuts that to 23:59:59.
            EXPECT_EQ(SavedTime(), "2024-12-18T15:45:12");
            EXPECT_EQ(SavedFirst(), 0);
            EXPECT_EQ(TextAt("Board/Screen/Status"), "Next Free Spin In:");
            EXPECT_EQ(TextAt("Board/Screen/Timer"), "23:59:59");
            EXPECT_TRUE(ActiveAt("AdIcon"));
        }
        tw.StepSeconds(0.5f);
        // Only a refused video keeps the wheel shut; a free spin and a granted video both open it.
        EXPECT_EQ(WheelCameraOn(), !c.video || c.granted);
        EXPECT_EQ(manager->isWheelActive, !c.video || c.granted);
        // The wheel goes at once, so that the next case doesn't find two of them in the world.
        tw.world().DestroyImmediate(made);
        tw.Step();
    }
}

TEST_F(SpinWheelTest, Countdown_RefreshesOnceASecondAndTurnsToFreeSpinWhenItRunsOut) {
    eng::Preferences::SetInt(InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, 0);
    // 24 h after this time is 15:45:14 today, 2 s ahead of the clock.
    eng::Preferences::SetString(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY, "2024-12-17T15:45:14");
    MakeWheel();
    EXPECT_EQ(TextAt("Board/Screen/Timer"), "00:00:02");
    clock += 1s;
    // The clock has already moved, but the text changes only at the refresh. After 0.5 s it is
    // still the old one, and after 0.5 + 0.55 = 1.05 s the new one.
    tw.StepSeconds(0.5f);
    EXPECT_EQ(TextAt("Board/Screen/Timer"), "00:00:02") << "refreshed before its second";
    tw.StepSeconds(0.55f);
    EXPECT_EQ(TextAt("Board/Screen/Timer"), "00:00:01");
    clock += 1s;
    tw.StepSeconds(1.05f);
    EXPECT_EQ(TextAt("Board/Screen/Status"), "FREE SPIN");
    EXPECT_EQ(TextAt("Board/Screen/Timer"), "<hidden>");
    EXPECT_TRUE(wheel->IsFreeSpinAvailable());
}

// The timed popup's reward opens the wheel during the cooldown and after the day's end, saving nothing.
TEST_F(SpinWheelTest, PopupSpin_OpensTheWheelInTheCooldownAndSavesNothing) {
    eng::Preferences::SetInt(InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, 0);
    eng::Preferences::SetString(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY, "2024-12-18T14:45:12");
    MakeWheel();
    GameManager::isDayCompleted = true;
    SpinWheelHooks::StartSpinWheel.Raise();
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(WheelCameraOn());
    EXPECT_TRUE(manager->isWheelActive);
    EXPECT_EQ(SavedTime(), "2024-12-18T14:45:12");
    EXPECT_EQ(TextAt("Board/Screen/Timer"), "23:00:00");
}

TEST_F(SpinWheelTest, DayOver_IgnoresTheUseAndHidesTheIcon) {
    eng::Preferences::SetInt(InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, 0);
    eng::Preferences::SetString(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY, "2024-12-18T14:45:12");
    MakeWheel();
    GameManager::isDayCompleted = true;
    EXPECT_FALSE(wheel->Enabled());
    EXPECT_FALSE(wheel->CanInteract(nullptr));
    wheel->IdleInteraction(nullptr);
    tw.StepSeconds(0.5f);
    EXPECT_FALSE(WheelCameraOn());
    // Asks for the check directly, so the icon is judged by the finished day without waiting for a
    // refresh.
    wheel->ForceCooldownCheck();
    EXPECT_FALSE(ActiveAt("AdIcon"));
}

// The video icon keeps only a heading, its face turned to the player, and turns every half second
// from a second after it appears.
TEST_F(SpinWheelTest, VideoIcon_TurnsItsFaceToThePlayerEveryHalfSecond) {
    PlayerFixture player = PlayerFixture::Build(tw.world(), {.at = {3.52f, 0.f, -0.1f}});
    eng::Preferences::SetInt(InteractableSpinWheel::SPIN_WHEEL_FIRST_TIME_KEY, 0);
    eng::Preferences::SetString(InteractableSpinWheel::SPIN_WHEEL_LAST_FREE_TIME_KEY, "2024-12-18T14:45:12");
    MakeWheel();
    eng::Transform& icon = tw.Find(std::string(kRoot) + "/AdIcon")->transform();
    ASSERT_NEAR(icon.position().x, 0.52f, 0.01f);
    tw.StepSeconds(0.8f);
    EXPECT_NEAR(icon.eulerAngles().y, 0.f, 0.5f) << "not before a second";
    tw.StepSeconds(0.3f);
    // The player stands 3 units away along +X. A yaw of 270 degrees turns the icon's forward axis
    // to -X, so its face is the side opposite to forward.
    EXPECT_NEAR(icon.eulerAngles().y, 270.f, 0.5f);
    EXPECT_NEAR(icon.eulerAngles().x, 0.f, 0.5f);
    // At the same x and a lower z the player is towards -Z, which the face meets at a yaw of 0.
    player.root->transform().SetPosition({0.52f, 0.f, -3.f});
    tw.StepSeconds(0.55f);
    const float yaw = icon.eulerAngles().y;
    // Angles wrap at 360, so a heading just below zero reads as 359.9 and has to pass too.
    EXPECT_TRUE(yaw < 0.5f || yaw > 359.5f) << yaw;
}

TEST(SpinWheelClockTest, SavedTimeRoundTripsAndRejectsAnythingElse) {
    const auto t = SpinWheelClock::Parse("2024-02-29T23:59:58");
    ASSERT_TRUE(t);
    // The fraction of a second is dropped, never rounded up.
    EXPECT_EQ(SpinWheelClock::Format(*t + std::chrono::milliseconds{1999}), "2024-02-29T23:59:59");
    EXPECT_EQ(SpinWheelClock::Format(*t + std::chrono::milliseconds{2000}), "2024-03-01T00:00:00");
    // Among these are 29 February in a year without one, hour 24, a blank in place of the T, a
    // trailing Z and a letter inside the month.
    for (const char* bad : {"", "12/18/2024 3:45:12 PM", "2023-02-29T10:00:00", "2024-12-18T24:00:00",
                            "2024-12-18 15:45:12", "2024-12-18T15:45:12Z", "2024-1a-18T15:45:12"})
        EXPECT_FALSE(SpinWheelClock::Parse(bad)) << bad;
}

}  // namespace
}  // namespace game::test
