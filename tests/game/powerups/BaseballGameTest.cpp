/*
 * Runs the baseball game from its grant to its payout. Some tests raise the hit, miss and bomb
 * events directly to check score, shots and results, while others put a ball or bomb inside the
 * bat or the miss volume so that the physics raises them. Simulated time is stepped to either side
 * of each delay. Loops that play several rounds close the panel or clear the records between them,
 * because the fixture's counters carry over.
 */
#include <gtest/gtest.h>

#include "tests/game/powerups/TimingGamesTestSupport.h"

namespace game::test {
namespace {

TEST(BaseballLabel, TheRiseOfAStruckBallNamesItsCheer) {
    struct Case {
        int d;
        const char* label;
    };
    // Covers 2 to 9, the same range the bat test allows for a struck ball. The labels do not
    // follow the height in order: 7 is a Home Run again, between Grand Slam and Bloop Hit.
    for (Case c : {Case{2, "Home Run!"}, Case{3, "Home Run!"}, Case{4, "Base Hit"}, Case{5, "Base Hit"},
                   Case{6, "Grand Slam"}, Case{7, "Home Run!"}, Case{8, "Bloop Hit"}, Case{9, "Bloop Hit"}})
        EXPECT_STREQ(BaseBallMiniGame::LabelFor(c.d), c.label) << "d " << c.d;
}

TEST_F(BaseballTest, Start_WaitsForTheFirstPressWhichSwingsAndStartsTheMachine) {
    Grant();
    EXPECT_FALSE(station->CanInteract());
    EXPECT_FALSE(hands->activeSelf());
    EXPECT_TRUE(gameCamera->gameObject().activeSelf());
    EXPECT_FALSE(playerCamera->enabled());
    EXPECT_TRUE(volumeBox->enabled());
    EXPECT_FALSE(batBox->enabled());
    EXPECT_EQ(ShotsText(), "6/6");
    EXPECT_EQ(Sent("Gameplay:Interaction:Baseball:Start"), 1);
    // Waiting alone must not start the machine; only the press below does.
    tw.StepSeconds(2.f);
    EXPECT_FALSE(machine->serving());
    Press(panel->startBtn);
    EXPECT_FALSE(Shown(eng::Ref<eng::SceneObject>(&panel->startBtn->gameObject())));
    EXPECT_TRUE(game->onCoolDown);
    EXPECT_TRUE(batBox->enabled());
    EXPECT_TRUE(machine->serving());
    tw.StepSeconds(0.55f);
    // The bat meets things only in its half second.
    EXPECT_FALSE(game->onCoolDown);
    EXPECT_FALSE(batBox->enabled());
    EXPECT_FALSE(ball->activeSelf());
    Press(panel->hitButton);
    // Brings the time since the first press to 1.05 s, just past the first throw. The swing in
    // between must not put that throw off.
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(ball->activeSelf()) << "the first throw comes a second after the first press";
    EXPECT_EQ(Played(SoundEffect::Swoosh), 2);
}

TEST_F(BaseballTest, Machine_BombsPerTenSetsWhatItThrows) {
    struct Case {
        int bombsPerTen;
        bool balls, bombs;
    };
    // 0 and 10 are the certain ends, with one kind never seen; 5 has to show both.
    for (Case c : {Case{0, true, false}, Case{10, false, true}, Case{5, true, true}}) {
        machine->bombsPerTen = c.bombsPerTen;
        machine->servingDelay = 0.2f;
        bool sawBall = false, sawBomb = false;
        machine->StartServing();
        tw.StepSeconds(1.05f);
        // Forty looks 0.2 s apart cover 8 s of serving, enough throws for both kinds to turn up in
        // the mixed case.
        for (int i = 0; i < 40; ++i) {
            sawBall = sawBall || machine->inFlight() == &ball->transform();
            sawBomb = sawBomb || machine->inFlight() == &bomb->transform();
            // The two flags add up as 0 or 1 each, so a sum of 1 rules out both an empty field and
            // two projectiles together.
            EXPECT_EQ(ball->activeSelf() + bomb->activeSelf(), 1) << "one projectile in the air at a time";
            tw.StepSeconds(0.2f);
        }
        machine->StopServe();
        EXPECT_EQ(sawBall, c.balls) << "bombsPerTen " << c.bombsPerTen;
        EXPECT_EQ(sawBomb, c.bombs) << "bombsPerTen " << c.bombsPerTen;
        // Lets the stopped machine settle, then hides both projectiles so the next case starts
        // with none in the air.
        tw.StepSeconds(0.3f);
        ball->SetActive(false);
        bomb->SetActive(false);
    }
}

TEST_F(BaseballTest, Bomb_TakesThreePointsNotBelowZeroAndFlashesTheBar) {
    Grant();
    BaseBallMiniGame::OnHitBall.Raise("Base Hit");
    BaseBallMiniGame::OnHitBall.Raise("Grand Slam");
    tw.StepSeconds(1.8f);
    // Each hit is worth one point whatever its label, and a full bar is 15, so two hits fill 2/15
    // once the bar's animation is over.
    ASSERT_NEAR(panel->fillbar->fillAmount(), 2.f / 15.f, 1e-4f);
    BaseBallMiniGame::OnHitBomb.Raise();
    // 2 - 3 would be -1, so the score stops at 0. The hits cost no shot; the bomb costs one.
    EXPECT_EQ(panel->achievedScore, 0.f);
    EXPECT_EQ(ShotsText(), "5/6");
    // The flash is caught midway at 0.26 s; by 0.76 s the bar is empty and white again.
    tw.StepSeconds(0.26f);
    EXPECT_EQ(panel->fillbar->color, (eng::Color{1.f, 0.f, 0.f, 1.f}));
    tw.StepSeconds(0.5f);
    EXPECT_EQ(panel->fillbar->fillAmount(), 0.f);
    EXPECT_EQ(panel->fillbar->color, (eng::Color{1.f, 1.f, 1.f, 1.f}));
}

TEST_F(BaseballTest, SixthShot_ABombShowsTheResultsAtOnceAMissAfterItsCaption) {
    struct Case {
        bool lastIsBomb;
        float resultsAfter;
    };
    for (Case c : {Case{true, 0.f}, Case{false, 1.f}}) {
        Grant();
        for (int i = 0; i < 5; ++i)
            BaseBallMiniGame::OnHitMiss.Raise();
        // Outlasts the fifth miss's caption, so the wait measured below belongs to the sixth shot
        // alone.
        tw.StepSeconds(1.1f);
        ASSERT_FALSE(panel->resultsShown());
        // The count carries over from the previous case, so it restarts just before the shot that
        // ends the round.
        stops = 0;
        if (c.lastIsBomb)
            BaseBallMiniGame::OnHitBomb.Raise();
        else
            BaseBallMiniGame::OnHitMiss.Raise();
        EXPECT_EQ(ShotsText(), "0/6");
        if (c.resultsAfter > 0.f) {
            EXPECT_FALSE(panel->resultsShown());
            // Still hidden at 0.9 s and shown by 1.05 s, which places the results at the end of
            // the one-second caption.
            tw.StepSeconds(c.resultsAfter - 0.1f);
            EXPECT_FALSE(panel->resultsShown());
            tw.StepSeconds(0.15f);
        }
        EXPECT_TRUE(panel->resultsShown()) << (c.lastIsBomb ? "bomb" : "miss");
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(volumeBox->enabled());
        Press(panel->closeGame);
        tw.Step();
    }
}

TEST_F(BaseballTest, FullBar_RunsItsSequenceOnceEvenWhenABombEmptiesAndItFillsAgain) {
    Grant();
    // Fifteen one-point hits fill the bar exactly.
    for (int i = 0; i < 15; ++i)
        BaseBallMiniGame::OnHitBall.Raise("Base Hit");
    tw.StepSeconds(1.8f);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(Shown(panel->fillStar));
    // The bomb drops the score to 12 and three hits bring it back to 15, so the bar becomes full a
    // second time. The counts below must not move for it.
    BaseBallMiniGame::OnHitBomb.Raise();
    for (int i = 0; i < 3; ++i)
        BaseBallMiniGame::OnHitBall.Raise("Base Hit");
    tw.StepSeconds(3.f);
    EXPECT_EQ(panel->achievedScore, 15.f);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Played(SoundEffect::Success3), 1);
}

TEST_F(BaseballTest, Leaving_PaysFiveCoinsByExitOrReplayEvenWithoutAPoint) {
    for (bool replay : {false, true}) {
        // The records are shared by both passes, so they are emptied to let each pass count only
        // its own events and payments.
        design.clear();
        paid.clear();
        resources.clear();
        Grant();
        Press(panel->startBtn);
        Press(panel->stopBtn);
        EXPECT_FALSE(machine->serving());
        EXPECT_EQ(StarsShown(*panel), 0);
        // Kept only to compare addresses after a replay; it is not dereferenced once the panel has
        // been left.
        UI_BaseBallGame* first = panel;
        Press(replay ? panel->playAgain : panel->closeGame);
        EXPECT_EQ(paid, std::vector<int>{5}) << (replay ? "replay" : "exit");
        ASSERT_EQ(resources.size(), 1u);
        EXPECT_EQ(resources[0].amount, 5);
        EXPECT_EQ(resources[0].currency, "Coin");
        EXPECT_EQ(resources[0].itemName, "BaseballGame");
        // A replay sends no End but a second Start, while an exit sends one of each.
        EXPECT_EQ(Sent("Gameplay:Interaction:Baseball:End"), replay ? 0 : 1);
        EXPECT_EQ(Sent("Gameplay:Interaction:Baseball:Start"), replay ? 2 : 1);
        tw.Step();
        if (!replay) {
            EXPECT_TRUE(station->CanInteract());
            EXPECT_TRUE(hands->activeSelf());
            EXPECT_TRUE(playerCamera->enabled());
            EXPECT_FALSE(gameCamera->gameObject().activeSelf());
            continue;
        }
        // Ready again: a new panel with six shots, the machine waiting for the first press.
        UI_BaseBallGame* again = panels.back()->GetComponent<UI_BaseBallGame>();
        ASSERT_NE(again, first);
        tw.Step();
        EXPECT_EQ(again->shotsCount->text(), "6/6");
        EXPECT_TRUE(volumeBox->enabled());
        EXPECT_FALSE(machine->serving());
        again->Hit();
        EXPECT_TRUE(machine->serving());
    }
}

TEST_F(BaseballTest, Bat_MeetsWhatComesInsideItsSwingOnly) {
    Grant();
    // Moves the miss volume away from the bat, so that what is put there can only meet the bat.
    detector->transform().SetPosition({-3.f, 0.f, 0.f});
    std::vector<std::string> labels;
    eng::Vector3 struck{0.f};
    BaseBallMiniGame::OnHitBall.Attach(this, [&](std::string label) {
        labels.push_back(label);
        // The velocity is read inside the event, at the moment of the strike, before later frames
        // can change it.
        struck = ball->GetComponent<eng::Rigidbody>()->velocity();
    });
    auto putInsideTheBat = [this](eng::SceneObject* o) {
        o->transform().SetPosition({0.f, 0.1f, 0.f});
        o->SetActive(true);
        tw.Step(2);
    };
    putInsideTheBat(ball);
    EXPECT_TRUE(labels.empty()) << "no swing, no hit";
    ball->SetActive(false);
    // Off to the side from its usual place, so a hit toward it is easy to tell by x and its return
    // can be seen.
    aim->SetPosition({5.f, 1.f, 0.f});
    game->Hit();
    putInsideTheBat(ball);
    ASSERT_EQ(labels.size(), 1u);
    // Sent toward the aim point (here straight out along +x) with a whole rise that names the cheer.
    const int d = static_cast<int>(struck.y);
    // The rise is drawn as a whole number, so cutting it to an int loses nothing and the label can
    // be looked up from it.
    EXPECT_EQ(struck.y, static_cast<float>(d));
    EXPECT_GE(d, 2);
    EXPECT_LE(d, 9);
    EXPECT_EQ(labels[0], BaseBallMiniGame::LabelFor(d));
    EXPECT_GE(struck.x, 13.f);
    EXPECT_EQ(aim->position(), (eng::Vector3{6.f, 1.f, 4.f})) << "the aim point goes back after a hit";
    ball->SetActive(false);
    // Waits out the first swing's half second, so the next Hit is a swing of its own.
    tw.StepSeconds(0.5f);
    game->Hit();
    putInsideTheBat(bomb);
    EXPECT_FALSE(bomb->activeSelf());
    // Six less the bomb: the struck ball before it cost nothing.
    EXPECT_EQ(ShotsText(), "5/6");
    // The handler refers to this test's local variables, so it must be gone before they are.
    BaseBallMiniGame::OnHitBall.DetachOwner(this);
}

TEST_F(BaseballTest, MissVolume_CostsAShotForABallButNothingForABomb) {
    Grant();
    detector->transform().SetPosition({-3.f, 0.f, 0.f});
    // The bomb goes first and the ball second, and one shot lost over both shows that only the
    // ball was charged.
    for (eng::SceneObject* o : {bomb, ball}) {
        o->transform().SetPosition({-3.f, 0.1f, 0.f});
        o->SetActive(true);
        tw.Step(2);
    }
    EXPECT_EQ(ShotsText(), "5/6");
    EXPECT_TRUE(ball->GetComponent<eng::SphereCollider>()->isTrigger) << "a missed ball passes on through";
    EXPECT_FALSE(bomb->GetComponent<eng::SphereCollider>()->isTrigger);
}

}  // namespace
}  // namespace game::test
