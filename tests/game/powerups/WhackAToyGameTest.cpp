/*
 * Checks the whack-a-toy game from its start to its results, reward, replay and closing. Except in
 * the hammer test, whacks and misses are raised directly as events, so scoring is checked without
 * swings or physics. The outcome is then read from the game's fields, the panel's texts and the
 * payments and analytics that the fixture caught. Several tests depend on exact times, because
 * toys pop one a second and a whacked toy comes back a second later.
 */
#include <gtest/gtest.h>

#include "tests/game/powerups/WhackAToyTestSupport.h"

namespace game::test {
namespace {

// The bound is 2.5 minus a fiftieth of the score, held at 1.5 from a score of 50: 25 gives 2.5 -
// 0.5 = 2.0, while 80 would give 0.9 without the floor.
TEST(WhackAToyStay, LowerBoundFallsEvenlyFromTwoAndAHalfToOneAndAHalfSeconds) {
    struct Case {
        int score;
        float lowest;
    };
    for (Case c : {Case{0, 2.5f}, Case{25, 2.0f}, Case{50, 1.5f}, Case{80, 1.5f}})
        EXPECT_FLOAT_EQ(WhackAToyGame::StayLowerBound(c.score), c.lowest) << "score " << c.score;
}

// The first toy takes its slot during the start itself, so one slot is taken before any time has
// passed.
TEST_F(WhackAToyTest, Start_TakesThePlayerOutAndPopsTheToysOneASecond) {
    Grant();
    EXPECT_TRUE(game->isGameActive);
    EXPECT_FALSE(StationShown());
    EXPECT_FALSE(hands->activeSelf());
    EXPECT_TRUE(eng::WaypointIndicator::allHidden());
    EXPECT_FALSE(playerCamera->enabled());
    EXPECT_TRUE(boardCamera->gameObject().activeSelf());
    EXPECT_TRUE(hammer->gameObject().activeSelf());
    EXPECT_EQ(Sent("Gameplay:Interaction:WhackAToy:Start"), 1);
    EXPECT_EQ(game->TakenSlotCount(), 1);
    // The extra 0.05 keeps the checks clear of the pop's own moment. It carries over to the next
    // step, which ends at 2.05 seconds.
    tw.StepSeconds(1.05f);
    EXPECT_EQ(game->TakenSlotCount(), 2);
    tw.StepSeconds(1.f);
    EXPECT_EQ(game->TakenSlotCount(), 3);
}

TEST_F(WhackAToyTest, SecondStart_WhileTheBoardIsOutChangesNothing) {
    Grant();
    Grant();
    EXPECT_EQ(panelsOpened, 1);
    EXPECT_EQ(Sent("Gameplay:Interaction:WhackAToy:Start"), 1);
    // Nor while its results are up.
    Play(0);
    // Asserted, because the start below would otherwise be tried against a running game and prove
    // nothing about the results.
    ASSERT_TRUE(panel->resultsShown());
    Grant();
    EXPECT_EQ(panelsOpened, 1);
}

// The same toy is whacked ten times over with no time between, and each event counts as a point;
// only misses bring the three shots down.
TEST_F(WhackAToyTest, Shots_HitsCostNothingAndTheThirdMissEndsTheGame) {
    Grant();
    for (int i = 0; i < 10; ++i)
        WhackAToyGame::onItemWhack.Raise(toys[0]);
    EXPECT_EQ(game->score, 10);
    EXPECT_EQ(game->shotRemaining, 3);
    WhackAToyGame::onWhackMiss.Raise();
    WhackAToyGame::onWhackMiss.Raise();
    EXPECT_TRUE(game->isGameActive);
    WhackAToyGame::onWhackMiss.Raise();
    EXPECT_FALSE(game->isGameActive);
    EXPECT_EQ(panel->shotsText->text(), "0");
    EXPECT_EQ(panel->scoreText->text(), "10");
}

TEST_F(WhackAToyTest, AfterTheLastShot_WhacksAndMissesDecideNothingAndTheResultsShowOnce) {
    Grant();
    Play(3);
    ASSERT_TRUE(panel->resultsShown());
    WhackAToyGame::onItemWhack.Raise(toys[0]);
    WhackAToyGame::onWhackMiss.Raise();
    // Longer than the 2.1 seconds Play allows for the results, so a second showing set off by the
    // late events would have been heard by now.
    tw.StepSeconds(2.5f);
    EXPECT_EQ(game->score, 3);
    EXPECT_EQ(game->shotRemaining, 0);
    EXPECT_EQ(resultsSounds, 1);
    EXPECT_EQ(panel->results.scoreTxt->text(), "3");
}

// Whole coins only, with the rest dropped: 4 / 5 pays 0, 5 / 5 pays 1 and 14 / 5 pays 2.
TEST_F(WhackAToyTest, Reward_IsTheScoreOverFivePaidOnLeavingWithItsCoinEvent) {
    struct Case {
        int score, coins;
    };
    for (Case c : {Case{4, 0}, Case{5, 1}, Case{14, 2}}) {
        // The three rounds share one fixture, so what the previous round recorded has to be
        // cleared.
        paid.clear();
        resources.clear();
        Grant();
        Play(c.score);
        EXPECT_EQ(panel->results.cashTxt->text(), "+" + std::to_string(c.coins)) << "score " << c.score;
        panel->results.closeButton->onClick.Invoke();
        // A reward of zero raises no payment and no coin event at all, rather than events with an
        // amount of 0.
        if (c.coins == 0) {
            EXPECT_TRUE(paid.empty()) << "score " << c.score;
            EXPECT_TRUE(resources.empty()) << "score " << c.score;
            continue;
        }
        // Asserted, because the lines below index the first entry.
        ASSERT_EQ(paid.size(), 1u) << "score " << c.score;
        EXPECT_EQ(paid[0], c.coins);
        ASSERT_EQ(resources.size(), 1u);
        EXPECT_TRUE(resources[0].isSource);
        EXPECT_EQ(resources[0].currency, "Coin");
        EXPECT_EQ(resources[0].amount, c.coins);
        EXPECT_EQ(resources[0].itemType, "Gameplay");
        EXPECT_EQ(resources[0].itemName, "WhackAToy");
        tw.Step();
    }
}

TEST_F(WhackAToyTest, Best_IsWrittenOnlyWhenStrictlyBeaten) {
    struct Case {
        int saved, score, after;
        bool badge;
    };
    for (Case c : {Case{5, 6, 6, true}, Case{5, 5, 5, false}, Case{5, 4, 5, false}, Case{0, 0, 0, false}}) {
        // Written before the start, so each round has its own best to beat. Against a saved 5, a
        // score of 6 is stored and shows the badge, while an equal 5 leaves both alone.
        UserPrefs::SetValue(UI_WhackAToy::HighscoreKey, c.saved);
        Grant();
        Play(c.score);
        // The fallback of -1 matches no expected value, so a missing key fails the check, even in
        // the case where 0 is expected.
        EXPECT_EQ(UserPrefs::GetValue(UI_WhackAToy::HighscoreKey, -1), c.after)
            << c.saved << " vs " << c.score;
        EXPECT_EQ(panel->results.highscore->activeSelf(), c.badge) << c.saved << " vs " << c.score;
        EXPECT_EQ(panel->results.bestScoreTxt->text(), std::to_string(c.after));
        panel->results.resumeButton->onClick.Invoke();
        tw.Step();
    }
}

TEST_F(WhackAToyTest, Close_PutsTheBoardAwayAndGivesEverythingBack) {
    Grant();
    Play(5);
    panel->results.closeButton->onClick.Invoke();
    // A second leaving button pressed in the same frame pays and ends nothing more.
    panel->results.resumeButton->onClick.Invoke();
    // A score of 5 pays one coin. The single entry also shows that the second button added no
    // payment.
    EXPECT_EQ(paid, std::vector<int>{1});
    EXPECT_EQ(Sent("Gameplay:Interaction:WhackAToy:End"), 1);
    EXPECT_TRUE(StationShown());
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_FALSE(eng::WaypointIndicator::allHidden());
    EXPECT_TRUE(playerCamera->enabled());
    EXPECT_FALSE(boardCamera->gameObject().activeSelf());
    EXPECT_FALSE(hammer->gameObject().activeSelf());
    for (WhackItem* t : toys)
        EXPECT_FALSE(t->gameObject().activeSelf());
    // Leaving the running game pays nothing and keeps the best.
    paid.clear();
    Grant();
    WhackAToyGame::onItemWhack.Raise(toys[0]);
    panel->closeButton->onClick.Invoke();
    EXPECT_TRUE(paid.empty());
    // The 5 was stored by the finished game; the one just left had reached only 1.
    EXPECT_EQ(UserPrefs::GetValue(UI_WhackAToy::HighscoreKey, 0), 5);
}

TEST_F(WhackAToyTest, Replay_PaysAndStartsAgainInPlaceWithTheStationsStillOff) {
    Grant();
    // Kept because opening the replay's panel overwrites `panel`.
    UI_WhackAToy* first = panel;
    Play(10);
    first->results.replayButton->onClick.Invoke();
    EXPECT_EQ(paid, std::vector<int>{2});
    EXPECT_EQ(Sent("Gameplay:Interaction:WhackAToy:Replay:Click"), 1);
    EXPECT_EQ(Sent("Gameplay:Interaction:WhackAToy:Start"), 2);
    // A replay counts as a new start without an end, so Start is at two while End stays at zero.
    EXPECT_EQ(Sent("Gameplay:Interaction:WhackAToy:End"), 0);
    EXPECT_EQ(panelsOpened, 2);
    EXPECT_NE(panel, first);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->shotRemaining, 3);
    EXPECT_TRUE(game->isGameActive);
    EXPECT_FALSE(StationShown());
    EXPECT_TRUE(boardCamera->enabled());
    EXPECT_EQ(game->TakenSlotCount(), 1);
}

TEST_F(WhackAToyTest, Close_StopsTheSetUpAndPendingRePops) {
    Grant();
    tw.StepSeconds(0.5f);
    // A whacked toy is due to pop again a second later; the set-up still has two toys to pop.
    WhackAToyGame::onItemWhack.Raise(toys[0]);
    panel->closeButton->onClick.Invoke();
    EXPECT_EQ(game->TakenSlotCount(), 0);
    const eng::Vector3 toyAt = toys[1]->transform().position();
    // Long enough for everything that was pending: the set-up's pops at 1 and 2 seconds and the
    // re-pop at 1.5, counted from the start.
    tw.StepSeconds(3.f);
    EXPECT_EQ(game->TakenSlotCount(), 0);
    EXPECT_EQ(toys[1]->transform().position(), toyAt);
    // The next game starts on a free board: only its own first pop holds a slot.
    Grant();
    EXPECT_EQ(game->TakenSlotCount(), 1);
    // Stops short of one second, when the new game's own second toy would take a slot.
    tw.StepSeconds(0.5f);
    EXPECT_EQ(game->TakenSlotCount(), 1);
}

TEST_F(WhackAToyTest, Replay_DropsTheFinishedGamesPendingRePops) {
    Grant();
    // All three toys have popped by now, the last of them at 2 seconds.
    tw.StepSeconds(2.5f);
    // Its re-pop falls due half a second into the new game, long before the new game pops that toy.
    WhackAToyGame::onItemWhack.Raise(toys[2]);
    tw.StepSeconds(0.5f);
    // The shots are spent by hand, because Play would also step 2.1 seconds and the re-pop would
    // fall due before the replay.
    for (int i = 0; i < 3; ++i)
        WhackAToyGame::onWhackMiss.Raise();
    panel->results.replayButton->onClick.Invoke();
    ASSERT_EQ(game->TakenSlotCount(), 1);
    // Between the old re-pop, due at 0.5, and the new game's second pop at 1. A second slot taken
    // here could only come from the finished game.
    tw.StepSeconds(0.8f);
    EXPECT_EQ(game->TakenSlotCount(), 1);
}

// Decide is called directly in place of a physics contact, so the order of contacts within a swing
// is fixed by the test.
TEST_F(WhackAToyTest, Hammer_TheFirstContactOfASwingDecides) {
    Grant();
    int whacks = 0, misses = 0;
    WhackAToyGame::onItemWhack.Attach(this, [&](WhackItem*) { ++whacks; });
    WhackAToyGame::onWhackMiss.Attach(this, [&] { ++misses; });
    eng::SceneObject* surface = world().CreateObject("Surface", &board->transform());
    eng::Collider* floor = surface->AddComponent<eng::BoxCollider>();
    hammer->Hit(slotTransforms[0]);
    EXPECT_FALSE(hammer->canHit);
    // A tap during the swing does nothing.
    hammer->Hit(slotTransforms[1]);
    hammer->Decide(*toys[0]->collider);
    // The floor would count as a miss on its own, but the toy has already settled this swing.
    hammer->Decide(*floor);
    EXPECT_EQ(whacks, 1);
    EXPECT_EQ(misses, 0);
    tw.StepSeconds(0.3f);
    EXPECT_TRUE(hammer->canHit);
    hammer->Hit(slotTransforms[2]);
    hammer->Decide(*floor);
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(game->shotRemaining, 2);
    // These handlers hold references to the local counters, so they have to be detached before the
    // test returns. The checks above are all non-fatal, so this point is reached even when one
    // fails.
    WhackAToyGame::onItemWhack.DetachOwner(this);
    WhackAToyGame::onWhackMiss.DetachOwner(this);
}

}  // namespace
}  // namespace game::test
