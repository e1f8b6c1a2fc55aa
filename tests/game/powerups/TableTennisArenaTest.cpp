/*
 * Follows a table tennis match from the outside: the start from the power-up event, the panel's
 * stars, the results, the pay, replay and exit. Points are raised directly as events, so no ball
 * has to fly and the score is exact. Grant opens the arena and its panel, button presses end or
 * repeat the match, and the fixture's lists of payments and sent events show what each way out
 * did. A replay keeps the arena but brings a new panel, so the panel pointer has to be taken
 * again.
 */
#include <gtest/gtest.h>

#include "tests/game/powerups/TableTennisTestSupport.h"

namespace game::test {
namespace {

class TableTennisPanelTest : public TableTennisTest {
public:
    // Stars for points won during play, as opposed to those given with the results.
    int PointStarsShown() const {
        int n = 0;
        for (const eng::Ref<eng::SceneObject>& s : panel->scoreStars)
            n += Shown(s) ? 1 : 0;
        return n;
    }
    int ResultStarsShown() const {
        int n = 0;
        for (const eng::Ref<eng::SceneObject>& s : panel->stars)
            n += Shown(s) ? 1 : 0;
        return n;
    }
    /// Replay from the results: the new match and its panel come a second later.
    void Replay() {
        Press(panel->playAgain);
        tw.StepSeconds(TableTennisManager::StartDelay + 0.05f);
        ASSERT_EQ(manager->_game.Get(), game) << "the same arena";
        // The results belonged to the old panel; checks and presses from here on must go to the
        // newest one.
        panel = panels.back()->GetComponent<UI_TableTennis>();
    }
};

TEST_F(TableTennisPanelTest, Start_TakesThePlayerOutAndOpensTheMatchASecondLater) {
    tw.Step();
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::TableTennis);
    tw.Step();
    game = manager->_game.Get();
    ASSERT_TRUE(game);
    EXPECT_FALSE(station->CanInteract());
    EXPECT_FALSE(hands->activeSelf());
    EXPECT_FALSE(playerCamera->enabled());
    EXPECT_TRUE(game->cam->gameObject().activeSelf());
    EXPECT_TRUE(panels.empty());
    // A second start inside that second still opens one match.
    tw.StepSeconds(0.5f);
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::TableTennis);
    // A full delay counted from the second start, so a match opened by that start would show up as
    // a second panel.
    tw.StepSeconds(TableTennisManager::StartDelay);
    ASSERT_EQ(panels.size(), 1u);
    panel = panels.back()->GetComponent<UI_TableTennis>();
    EXPECT_EQ(Sent("Gameplay:Interaction:TableTennis:Start"), 1);
    EXPECT_TRUE(game->gameInProgress);
    EXPECT_TRUE(bat()._serving);
    EXPECT_TRUE(bat()._collider->enabled());
    EXPECT_TRUE(ball().rb->isKinematic);
    EXPECT_EQ(ball().transform().position(), game->servePos1->position());
    EXPECT_EQ(PointStarsShown(), 0);
}

TEST_F(TableTennisPanelTest, Start_WithoutAPanelTheMatchStillRuns) {
    // With the fixture's handler gone, the request to open a panel has nothing to answer it.
    EventManager::UI::OpenPanel.DetachOwner(this);
    Grant();
    EXPECT_EQ(panel, nullptr);
    EXPECT_TRUE(game->gameInProgress);
    EXPECT_TRUE(bat()._serving);
    EXPECT_EQ(Sent("Gameplay:Interaction:TableTennis:Start"), 1);
}

TEST_F(TableTennisPanelTest, Results_GiveStarsForTheShareOfFivePointsWon) {
    Grant();
    // Indexed by points won: one of five still earns nothing, two or three earn one star, four
    // earn two and all five earn three.
    const int expected[] = {0, 0, 1, 1, 2, 3};
    for (int points = 0; points <= 5; ++points) {
        // A lost point in every match shows that losses do not lower the share.
        TableTennis::OnPointLost.Raise();
        for (int i = 0; i < points; ++i)
            TableTennis::OnPointGain.Raise();
        tw.StepSeconds(0.3f);
        EXPECT_EQ(PointStarsShown(), points);
        // The fifth point ends the match by itself and turns the stop button off, so only shorter
        // matches are stopped by hand.
        if (points < 5) Press(panel->stopBtn);
        // With the 0.3 s above this makes 1.9 s, past the 1.5 s a full match waits before its
        // results.
        tw.StepSeconds(1.6f);
        EXPECT_TRUE(Shown(panel->resultsParent)) << points << " points";
        EXPECT_EQ(ResultStarsShown(), expected[points]) << points << " points";
        Replay();
    }
    EXPECT_EQ(paid, std::vector<int>(6, UI_TableTennis::PlayCoins)) << "every leaving pays, stars or none";
}

TEST_F(TableTennisPanelTest, LostPoint_ShakesTheRowAndTakesNoStarAway) {
    Grant();
    TableTennis::OnPointGain.Raise();
    tw.StepSeconds(0.3f);
    // Taken after the gained star has had time to settle, and before the shake.
    const eng::Vector3 rest = panel->starsParent->localPosition();
    const int before = clips;
    TableTennis::OnPointLost.Raise();
    EXPECT_EQ(clips, before + 1) << "the miss sound";
    tw.StepSeconds(0.3f);
    EXPECT_NE(panel->starsParent->localPosition(), rest);
    EXPECT_EQ(PointStarsShown(), 1);
    EXPECT_EQ(game->score, 1);
    // Stops while the row is off its place, which must not leave it shifted.
    Press(panel->stopBtn);
    tw.StepSeconds(1.f);
    EXPECT_EQ(panel->starsParent->localPosition(), rest);
}

TEST_F(TableTennisPanelTest, FullMatch_ShowsItsResultsOneAndAHalfSecondsAfterTheFifthPoint) {
    Grant();
    for (int i = 0; i < 5; ++i)
        TableTennis::OnPointGain.Raise();
    EXPECT_FALSE(game->gameInProgress);
    EXPECT_FALSE(panel->stopBtn->interactable());
    // 1.4 s and then 1.6 s bracket the delay of one and a half seconds.
    tw.StepSeconds(1.4f);
    EXPECT_FALSE(Shown(panel->resultsParent));
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(Shown(panel->resultsParent));
    EXPECT_EQ(ResultStarsShown(), 3);
    EXPECT_EQ(Played(SoundEffect::Perfect), 5);
    EXPECT_EQ(Played(SoundEffect::Success3), 1);
}

TEST_F(TableTennisPanelTest, Exit_PaysOnceSendsTheEndOnceAndGivesEverythingBack) {
    Grant();
    Press(panel->stopBtn);
    EXPECT_FALSE(game->gameInProgress);
    EXPECT_TRUE(Shown(panel->resultsParent));
    Press(panel->closeGame);
    // The second press comes before any step and must neither pay nor report again.
    Press(panel->closeGame);
    tw.Step();
    EXPECT_EQ(paid, std::vector<int>{UI_TableTennis::PlayCoins});
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].itemName, "TableTennis");
    EXPECT_EQ(resources[0].currency, "Coin");
    EXPECT_EQ(Sent("Gameplay:Interaction:TableTennis:End"), 1);
    EXPECT_EQ(closeReports, 1);
    EXPECT_FALSE(manager->_game);
    EXPECT_TRUE(station->CanInteract());
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_TRUE(playerCamera->enabled());
    // Without an arena there is nothing to close.
    TableTennis::OnClickClose.Raise();
    EXPECT_EQ(Sent("Gameplay:Interaction:TableTennis:End"), 1);
}

TEST_F(TableTennisPanelTest, Replay_TwiceReusesTheArenaKeepsTheStationsOffAndTheBotsPace) {
    Grant();
    TableTennis::OnPointGain.Raise();
    TableTennis::OnPointGain.Raise();
    // Two points at 0.06 each above the starting pace of 1.
    EXPECT_NEAR(bot().speedFactor, 1.12f, 1e-5f);
    Press(panel->stopBtn);
    for (int replay = 0; replay < 2; ++replay) {
        Replay();
        EXPECT_FALSE(station->CanInteract());
        EXPECT_FALSE(playerCamera->enabled());
        EXPECT_EQ(game->score, 0);
        EXPECT_TRUE(bat()._serving) << "a new match starts with the player's serve";
        EXPECT_NEAR(bot().speedFactor, 1.12f, 1e-5f) << "the pace is kept until the new match's first point";
        Press(panel->stopBtn);
    }
    // One start from the grant and one from each replay. The end is sent only when the arena is
    // closed, so there is none yet.
    EXPECT_EQ(Sent("Gameplay:Interaction:TableTennis:Start"), 3);
    EXPECT_EQ(Sent("Gameplay:Interaction:TableTennis:End"), 0);
    Press(panel->closeGame);
    tw.Step();
    EXPECT_TRUE(station->CanInteract());
    // Two replays and one exit: three times the results were left.
    EXPECT_EQ(paid, std::vector<int>(3, UI_TableTennis::PlayCoins));
}

}  // namespace
}  // namespace game::test
