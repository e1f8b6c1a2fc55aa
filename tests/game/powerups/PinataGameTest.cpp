/*
 * Tests a swinging-target game from grant to exit: the swing itself, which presses count as hits,
 * how hits fill a delayed progress bar, and what leaving pays and gives back. A grant takes the
 * player over and opens a panel, whose buttons then drive the game. Hits change health and score
 * at once, while the bar follows later, so several tests depend on how much time passes between a
 * hit and the check.
 */
#include <gtest/gtest.h>

#include "tests/game/powerups/TimingGamesTestSupport.h"

namespace game::test {
namespace {

TEST_F(PinataTest, Start_TakesThePlayerOverAndSetsThePinataSwinging) {
    Grant();
    EXPECT_FALSE(station->CanInteract());
    EXPECT_FALSE(hands->activeSelf());
    EXPECT_TRUE(PopUpManager::PopUpDisabled());
    EXPECT_FALSE(playerCamera->enabled());
    EXPECT_TRUE(gameCamera->enabled());
    EXPECT_TRUE(game->stickAnim->gameObject().activeSelf());
    EXPECT_EQ(game->health, 6);
    EXPECT_EQ(Sent("Gameplay:Interaction:PinataMiniGame:Start"), 1);
    // Out to 50° at once, then sweeps of 2 s each way between 50° and −50°.
    auto angle = [this] { return PinataMiniGame::NormalizeAngle(swing->transform().localEulerAngles().x); };
    // The first sweep ends at 2 s, and the extra 0.02 s makes sure the turn has been reached.
    // Local angles can read as 310°, which NormalizeAngle turns into -50° so that both ends can be
    // compared with a sign.
    tw.StepSeconds(2.02f);
    EXPECT_NEAR(angle(), -50.f, 1.f);
    tw.StepSeconds(2.f);
    EXPECT_NEAR(angle(), 50.f, 1.f);
    tw.StepSeconds(2.f);
    EXPECT_NEAR(angle(), -50.f, 1.f);
}

TEST_F(PinataTest, HitTest_CountsOnlyStrictlyInsideTenDegreesOfHangingStraight) {
    struct Case {
        float reading;
        bool counts;
    };
    Grant();
    // Readings near a full turn stand for small negative angles: 350.1° is -9.9° and counts,
    // 349.9° is -10.1° and does not. One grant serves the whole table, because just three of the
    // six readings hit and the six health points outlast them.
    for (Case c : {Case{9.9f, true}, Case{10.f, false}, Case{350.1f, true}, Case{349.9f, false},
                   Case{0.f, true}, Case{45.f, false}}) {
        cheers.clear();
        sounds.clear();
        clips = 0;
        HoldAt(c.reading);
        Swing();
        EXPECT_EQ(cheers.size(), c.counts ? 1u : 0u) << "reading " << c.reading;
        // A miss makes no sound beyond the swoosh.
        EXPECT_EQ(clips, c.counts ? 1 : 0) << "reading " << c.reading;
        EXPECT_EQ(Played(SoundEffect::Swoosh), 1) << "reading " << c.reading;
    }
}

TEST_F(PinataTest, Swing_PressesWithinHalfASecondAreIgnored) {
    Grant();
    HoldAt(0.f);
    panel->Hit();
    tw.StepSeconds(0.3f);
    // This press comes 0.3 s after the first and is dropped without even a swoosh. The next one
    // comes at 0.6 s, past the half second, and counts.
    panel->Hit();
    tw.StepSeconds(0.3f);
    EXPECT_EQ(Played(SoundEffect::Swoosh), 1);
    EXPECT_EQ(cheers.size(), 1u);
    panel->Hit();
    tw.StepSeconds(0.4f);
    EXPECT_EQ(Played(SoundEffect::Swoosh), 2);
    EXPECT_EQ(cheers.size(), 2u);
    for (const std::string& c : cheers)
        EXPECT_TRUE(c == "Amazing!" || c == "Good Shot!") << c;
}

TEST_F(PinataTest, SixthHit_BurstsThePinataAndRunsTheFullBarOnce) {
    Grant();
    HoldAt(0.f);
    for (int i = 0; i < 5; ++i)
        Swing();
    EXPECT_TRUE(swing->activeSelf());
    EXPECT_EQ(game->health, 1);
    Swing();
    EXPECT_FALSE(swing->activeSelf());
    EXPECT_EQ(panel->achievedScore, 6.f);
    // The bar moves 1.5 s after each hit, to the score of that moment: the fifth hit's move fills it.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(Shown(panel->fillStar));
    EXPECT_FALSE(panel->stopBtn->interactable());
    EXPECT_FALSE(panel->hitButton->interactable());
    EXPECT_FALSE(panel->resultsShown());
    tw.StepSeconds(1.f);
    EXPECT_TRUE(panel->resultsShown());
    EXPECT_EQ(StarsShown(*panel), 3);
    EXPECT_TRUE(panel->giftImage->gameObject().activeSelf());
    // The sixth hit's own bar move falls within this wait and finds the bar already full. It must
    // not stop the game or play the success sound a second time.
    tw.StepSeconds(3.f);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Played(SoundEffect::Success3), 1);
}

TEST_F(PinataTest, Stop_ShowsTheStarsOfTheBarAsDisplayed) {
    struct Case {
        int settledHits;
        bool hitJustBeforeStop;
        int stars;
        bool gift;
    };
    // The gift follows the score, not the bar: the sixth hit stopped at once shows it with two stars.
    for (Case c : {Case{0, false, 0, false}, Case{0, true, 0, false}, Case{3, false, 1, false},
                   Case{3, true, 1, false}, Case{4, false, 2, false}, Case{5, true, 2, true}}) {
        Grant();
        HoldAt(0.f);
        for (int i = 0; i < c.settledHits; ++i)
            Swing();
        // Two seconds outlast the 1.5 s delay, so the bar shows the settled hits before a possible
        // last one. Three hits fill half of it for one star and four fill two thirds for two; a
        // fourth hit just before the stop still leaves one star.
        tw.StepSeconds(2.f);
        if (c.hitJustBeforeStop) Swing();
        Press(panel->stopBtn);
        EXPECT_EQ(StarsShown(*panel), c.stars) << c.settledHits << (c.hitJustBeforeStop ? " + 1" : "");
        EXPECT_EQ(panel->giftImage->gameObject().activeSelf(), c.gift);
        Press(panel->closeGame);
        tw.Step();
    }
}

TEST_F(PinataTest, Leaving_PaysFiveCoinsByExitOrReplayEvenWithoutAHit) {
    // The exit round has to come first: it frees the station for the second grant, while the
    // replay round leaves a new game running.
    for (bool replay : {false, true}) {
        design.clear();
        paid.clear();
        resources.clear();
        closeReports = 0;
        Grant();
        UI_PinataSmashing* first = panel;
        Press(panel->stopBtn);
        Press(replay ? panel->playAgain : panel->closeGame);
        EXPECT_EQ(paid, std::vector<int>{5}) << (replay ? "replay" : "exit");
        ASSERT_EQ(resources.size(), 1u);
        EXPECT_TRUE(resources[0].isSource);
        EXPECT_EQ(resources[0].currency, "Coin");
        EXPECT_EQ(resources[0].amount, 5);
        EXPECT_EQ(resources[0].itemType, "Gameplay");
        EXPECT_EQ(resources[0].itemName, "PinataSmashing");
        EXPECT_EQ(closeReports, 1);
        EXPECT_EQ(Sent("Gameplay:Interaction:PinataMiniGame:End"), replay ? 0 : 1);
        // A replay sends a second start event, after the one from the grant, and no end event.
        EXPECT_EQ(Sent("Gameplay:Interaction:PinataMiniGame:Start"), replay ? 2 : 1);
        tw.Step();
        if (!replay) {
            EXPECT_TRUE(station->CanInteract());
            EXPECT_TRUE(hands->activeSelf());
            EXPECT_TRUE(playerCamera->enabled());
            EXPECT_FALSE(gameCamera->enabled());
            EXPECT_FALSE(game->stickAnim->gameObject().activeSelf());
            EXPECT_FALSE(PopUpManager::PopUpDisabled());
            continue;
        }
        // The new game runs at once: a new panel, the stations still off, health back.
        ASSERT_NE(panels.back()->GetComponent<UI_PinataSmashing>(), first);
        EXPECT_FALSE(station->CanInteract());
        EXPECT_EQ(game->health, 6);
        EXPECT_FALSE(panels.back()->GetComponent<UI_PinataSmashing>()->resultsShown());
    }
}

TEST_F(PinataTest, Exit_WithoutStopLeavesThePinataSwingingAndAfterABurstShowsItAgain) {
    Grant();
    HoldAt(0.f);
    for (int i = 0; i < 6; ++i)
        Swing();
    ASSERT_FALSE(swing->activeSelf());
    Press(panel->closeGame);
    EXPECT_TRUE(swing->activeSelf());
    tw.Step();
    Grant();
    tw.StepSeconds(0.5f);
    Press(panel->closeGame);
    const float before = swing->transform().localEulerAngles().x;
    // Half a second is a quarter of a 2 s sweep, so a pinata that still swings after the exit
    // shows a clearly different angle.
    tw.StepSeconds(0.5f);
    EXPECT_NE(swing->transform().localEulerAngles().x, before);
}

}  // namespace
}  // namespace game::test
