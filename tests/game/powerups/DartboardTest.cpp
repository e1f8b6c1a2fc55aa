/*
 * Plays the dart minigame from the start event to the payout, using the scene and hooks of the
 * shared fixture. StartAndAim brings a test to the point where a dart is in the hand and the aim
 * is sweeping, and Throw takes one dart through its whole cycle, so tests call them in that order.
 * Results are read from the panel, the board's children and the recorded payments. Since throws
 * and camera moves take time, the waits between steps decide which phase a check looks at.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "tests/game/powerups/BedroomPowerupsTestSupport.h"

namespace game::test {
namespace {

class DartboardTest : public BedroomPowerupsTest {
public:
    /// Granted and the camera in front of the board: the first dart is in the hand.
    void StartAndAim() {
        // The 0.6 s wait lets the camera arrive, and throwing is not allowed before that. A test
        // that starts several games has to null dartPanel first, or the check below would pass on
        // the old panel.
        EventManager::Powerups::OnPowerupStart.Raise(PowerupType::Dartboard);
        tw.StepSeconds(0.6f);
        ASSERT_NE(dartPanel, nullptr);
        ASSERT_TRUE(InteractableDartboard::canThrowDart);
    }
    /// One throw, landed.
    void Throw() {
        Click(dartPanel->_throwButton);
        // Long enough for the flight, the landing and the next dart to reach the hand, so that
        // calls can follow one another directly.
        tw.StepSeconds(2.5f);
    }
    // Looks only at the board's direct children. A dart in the hand is parented to the hand and so
    // is not counted.
    int DartsInBoard() const {
        int n = 0;
        for (eng::Transform* c : board->transform().children())
            if (c->gameObject().GetComponent<Dart>()) ++n;
        return n;
    }
};

TEST_F(DartboardTest, Start_MovesTheCameraToTheBoardAndPutsADartInTheHandWithTheArcSweeping) {
    // Read before the start event, because the camera has to return to this exact place when the
    // game is stopped.
    const eng::Vector3 before = playerCamera->transform().position();
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::Dartboard);
    EXPECT_FALSE(boardStation->CanInteract());
    EXPECT_FALSE(body->inputAllowed);
    EXPECT_EQ(Sent("Gameplay:Minigame:Dartboard:Start"), 1);
    EXPECT_FALSE(InteractableDartboard::canThrowDart);
    tw.StepSeconds(0.6f);
    const eng::Vector3 view = board->_cameraPosition->position();
    EXPECT_NEAR(glm::length(playerCamera->transform().position() - view), 0.f, 1e-3f);
    ASSERT_NE(board->dartInHand(), nullptr);
    EXPECT_EQ(board->dartInHand()->transform().parent(), &hand->transform());
    EXPECT_EQ(board->dartInHand()->gameObject().layer(), eng::Layers::NameToLayer("HandsProps"));
    EXPECT_TRUE(board->sweeping());
    // The line has 20 points drawn through 3 knots, so index 19, used below, is its last point.
    EXPECT_EQ(line->positionCount(), 20);
    EXPECT_EQ(spline->spline.count(), 3);
    // The arc ends at the aim point, wherever the sweep has it.
    tw.StepSeconds(0.4f);
    EXPECT_NEAR(glm::length(line->GetPosition(19) - target->position()), 0.f, 1e-3f);
    EXPECT_EQ(dartPanel->_dartCount->text(), "0/5");

    Click(dartPanel->_stopGameplayButton);
    // Stopping is not instant: the camera gets 0.4 s to travel back. Empty line and spline counts
    // then show that the arc was cleared and not just hidden.
    tw.StepSeconds(0.4f);
    EXPECT_NEAR(glm::length(playerCamera->transform().position() - before), 0.f, 1e-3f);
    EXPECT_TRUE(body->inputAllowed);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(spline->spline.count(), 0);
    EXPECT_TRUE(paid.empty()) << "the throwing view's stop pays nothing";
    tw.StepSeconds(10.f);
    EXPECT_TRUE(boardStation->CanInteract());
}

TEST_F(DartboardTest, CalculateScore_ByTheAimPointsDistanceFromTheCentreLine) {
    StartAndAim();
    struct Case {
        float y;
        int score;
        bool perfect;
    };
    // Distance is taken on either side of the centre, so 0.04 and -0.04 score alike. The perfect
    // zone includes 0.04 and ends before 0.041, and the scoring area includes 0.25 but not 0.26.
    for (Case c :
         {Case{0.03f, 100, true}, Case{-0.1f, 90, false}, Case{0.04f, 100, true}, Case{-0.04f, 100, true},
          Case{0.041f, 95, false}, Case{0.25f, 75, false}, Case{0.26f, 0, false}, Case{-0.3f, 0, false}}) {
        // CalculateScore also raises the panel's count of perfect darts, so the test compares the
        // change per call and calls it once per case.
        const int perfectsBefore = dartPanel->_perfectDarts;
        // No step runs between this and the calculation, so the sweep has no chance to move the
        // target away.
        target->SetLocalPosition({0.f, c.y, -0.03f});
        EXPECT_EQ(board->CalculateScore(), c.score) << "y " << c.y;
        EXPECT_EQ(dartPanel->_perfectDarts - perfectsBefore, c.perfect ? 1 : 0) << "y " << c.y;
    }
}

TEST_F(DartboardTest, Throw_FreezesTheAimAndTheDartFliesToItAndStaysInTheBoard) {
    StartAndAim();
    tw.StepSeconds(0.3f);
    Click(dartPanel->_throwButton);
    EXPECT_FALSE(board->sweeping());
    // The aim is read after the click, when the sweep has stopped. The dart's pointer is kept as
    // well, because dartInHand will refer to a new dart after the landing.
    const eng::Vector3 aim = target->position();
    Dart* thrown = board->dartInHand();
    // A second press while the dart is on its way is no dart.
    Click(dartPanel->_throwButton);
    EXPECT_EQ(dartPanel->_thrownDarts, 1);
    tw.StepSeconds(2.5f);
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->transform().parent(), &board->transform());
    EXPECT_NEAR(glm::length(thrown->transform().position() - aim), 0.f, 1e-3f);
    EXPECT_EQ(thrown->gameObject().layer(), eng::Layers::NameToLayer("Default"));
    EXPECT_NE(board->dartInHand(), thrown);
    EXPECT_TRUE(board->sweeping());
    EXPECT_TRUE(InteractableDartboard::canThrowDart);
    EXPECT_EQ(dartPanel->_dartCount->text(), "1/5");
}

TEST_F(DartboardTest, FiveDarts_ShowTheResultsAndPlayOnPaysThenStartsFiveMore) {
    // The best score is saved between games, so it is zeroed to make this game's total the new
    // best. The later read falls back to -1, which tells a missing entry from a stored 0.
    UserPrefs::SetValue(UI_Dartboard::BestScoreKey, 0);
    StartAndAim();
    for (int i = 0; i < 5; ++i)
        Throw();
    EXPECT_FALSE(dartPanel->_throwButton->interactable());
    EXPECT_TRUE(dartPanel->_result->activeSelf());
    EXPECT_FALSE(dartPanel->_gameplay->activeSelf());
    // The total depends on where the sweep stood at each throw, so the test takes it from the
    // panel and checks that the other places agree with it.
    const int total = dartPanel->total();
    EXPECT_EQ(dartPanel->_scoreText->text(), std::to_string(total));
    EXPECT_EQ(UserPrefs::GetValue(UI_Dartboard::BestScoreKey, -1), total);
    EXPECT_EQ(DartsInBoard(), 5);

    Click(dartPanel->_playOnButton);
    // Integer division drops the rest: a total of 430 would pay 21.
    EXPECT_EQ(paid, std::vector<int>{total / 20});
    EXPECT_EQ(Sent("Gameplay:Minigame:Dartboard:PlayAgain"), 1);
    EXPECT_TRUE(dartPanel->_gameplay->activeSelf());
    EXPECT_EQ(dartPanel->_dartCount->text(), "0/5");
    EXPECT_TRUE(board->sweeping());
    Throw();
    // The count restarts with the new round: 1 and not 6.
    EXPECT_EQ(dartPanel->_thrownDarts, 1);
}

TEST_F(DartboardTest, Pay_IsTheTotalOverTwentyWithItsCoinEventEvenWhenNothing) {
    struct Case {
        int total, coins;
    };
    // The cases cover just below one coin, exactly one coin and a full score: 19 / 20 is 0, 20 /
    // 20 is 1 and 500 / 20 is 25.
    for (Case c : {Case{19, 0}, Case{20, 1}, Case{500, 25}}) {
        paid.clear();
        resources.clear();
        dartPanel = nullptr;
        StartAndAim();
        // Adding the score directly replaces five throws whose results the sweep would decide.
        dartPanel->_score->AddScore(c.total);
        dartPanel->ShowResult();
        EXPECT_EQ(dartPanel->_cashText->text(), "+" + std::to_string(c.coins));
        Click(dartPanel->_stopResultButton);
        tw.StepSeconds(0.5f);
        // With a total of 19 the vector must hold a single 0: the payment event is raised even
        // when there is nothing to pay.
        EXPECT_EQ(paid, std::vector<int>{c.coins}) << "total " << c.total;
        ASSERT_EQ(resources.size(), 1u);
        EXPECT_EQ(resources[0].amount, c.coins);
        EXPECT_EQ(resources[0].currency, "Coin");
        EXPECT_EQ(resources[0].itemType, "Gameplay");
        EXPECT_EQ(resources[0].itemName, "DartBoard");
        EXPECT_FALSE(board->playing());
    }
    EXPECT_EQ(UserPrefs::GetValue(UI_Dartboard::BestScoreKey, 0), 500);
}

TEST_F(DartboardTest, Ticks_LightAboveTheirShareOfFiveHundredAndStayLitIntoTheNextGame) {
    StartAndAim();
    Score* score = dartPanel->_score.Get();
    struct Case {
        int total;
        TrophyTick* lit;
    };
    // One tick per score, the highest passed; each share is "above", so its exact total is the one below.
    for (Case c : {Case{275, nullptr}, Case{276, bronze}, Case{375, bronze}, Case{376, silver},
                   Case{475, silver}, Case{476, gold}}) {
        // Ticks keep their state between scores, so they are put out before each case; otherwise
        // bronze would still be lit when silver is expected.
        for (TrophyTick* t : {bronze, silver, gold})
            t->SetStatus(false);
        score->SetScore(c.total);
        // Compares all three with the expected one, so a second lit tick fails too. For 275 the
        // expected tick is null and none may be lit.
        for (TrophyTick* t : {bronze, silver, gold})
            EXPECT_EQ(t->lit(), t == c.lit) << "total " << c.total;
    }
    for (TrophyTick* t : {bronze, silver, gold})
        t->SetStatus(false);
    score->Init();
    score->AddScore(300);
    ASSERT_TRUE(bronze->lit());
    score->Init();
    // 100 is below the bronze limit, so the tick can only be lit from the 300 of the game before.
    score->AddScore(100);
    EXPECT_TRUE(bronze->lit()) << "an earlier game's tick stays lit";
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(bronze->_tick->gameObject().activeSelf());
}

TEST_F(DartboardTest, StopWhileAThrowIsPendingOrInFlight_NothingLandsAndNoNewDartComesAfter) {
    struct Case {
        const char* when;
        float after;
    };
    // Both times count from the click: at 0.3 s the throw has not yet been released, and at 0.7 s
    // the dart is on its way.
    for (Case c : {Case{"pending", 0.3f}, Case{"in flight", 0.7f}}) {
        dartPanel = nullptr;
        StartAndAim();
        const int inBoard = DartsInBoard();
        Click(dartPanel->_throwButton);
        tw.StepSeconds(c.after);
        Click(dartPanel->_stopGameplayButton);
        // Longer than the 2.5 s a full throw takes, so a landing or a new dart still scheduled
        // after the stop would show up here.
        tw.StepSeconds(3.f);
        EXPECT_FALSE(board->sweeping()) << c.when;
        EXPECT_EQ(board->dartInHand(), nullptr) << c.when;
        EXPECT_EQ(hand->transform().childCount(), 0) << c.when;
        EXPECT_EQ(DartsInBoard(), inBoard) << c.when;
        EXPECT_FALSE(InteractableDartboard::canThrowDart) << c.when;
        EXPECT_EQ(line->positionCount(), 0) << c.when;
        // Gives the board and station time to settle before the next case starts another game.
        tw.StepSeconds(10.f);
    }
}

}  // namespace
}  // namespace game::test
