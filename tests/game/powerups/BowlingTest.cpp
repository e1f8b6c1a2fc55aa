/*
 * Plays the bowling minigame through its manager, lane and panel, and checks scoring, frames,
 * results, payout and the camera. Grant raises the start event, waits out the delay and stores the
 * lane and panel; the other helpers need that to have happened. Shot marks pins as scored and
 * raises UpdateScore, which makes the lane announce the shot's result through OnShotEnd, where the
 * fixture records it. Rules that need no scene, such as star thresholds, camera limits and swipes,
 * are checked through static functions with tables of boundary values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/powerups/BowlingArena.h"
#include "game/powerups/BowlingArenaManager.h"
#include "game/powerups/BowlingBall.h"
#include "game/powerups/BowlingPin.h"
#include "game/powerups/UI_BowlingArena.h"
#include "tests/game/powerups/TimingGamesTestSupport.h"

namespace game::test {
namespace {

using bowling::BowlingArena;
using bowling::BowlingArenaManager;
using bowling::BowlingBall;
using bowling::Pin;
using bowling::UI_BowlingArena;

/// The real lane template made by the manager in the scene, with a bowling station and the shots' ends
/// caught as the panel hears them.
class BowlingTest : public TimingGameTest {
public:
    BowlingTest() {
        station = BuildStation(PowerupType::BowlingArena);
        manager = world().CreateObject("BowlingArenaManager")->AddComponent<BowlingArenaManager>();
        // Each record holds the score of that shot alone, the shots left and the frame number, as
        // they stand after the shot has been settled.
        BowlingArena::OnShotEnd.Attach(
            this, [this](int score, int left, int round) { shots.emplace_back(score, left, round); });
    }
    // OnShotEnd is static and its handler captures this, so it must not outlive the fixture.
    ~BowlingTest() override { BowlingArena::OnShotEnd.DetachOwner(this); }

    // The extra 0.05 s puts the clock past the start delay. A failed ASSERT returns from this
    // helper only; the calling test goes on. The panel taken is the last one opened, so after a
    // replay the test has to fetch it again.
    void Grant() {
        EventManager::Powerups::OnPowerupStart.Raise(PowerupType::BowlingArena);
        tw.StepSeconds(BowlingArenaManager::StartDelay + 0.05f);
        lane = manager->_game.Get();
        ASSERT_NE(lane, nullptr);
        panel = panels.empty() ? nullptr : panels.back()->GetComponent<UI_BowlingArena>();
        ASSERT_NE(panel, nullptr);
    }
    Pin& PinAt(int i) { return *lane->bowlingPins[i]; }
    /// Ends a shot in which `n` of the standing pins reached the lane's end.
    void Shot(int n) {
        // Takes the lowest-numbered pins that are not yet scored, so a second shot in a frame
        // knocks down different pins from the first. With n at 0 no pin is touched, but
        // UpdateScore is still raised, which makes a gutter ball.
        for (int i = 0; i < BowlingArena::PinCount && n > 0; ++i)
            if (!PinAt(i).isScored) {
                PinAt(i).Score();
                --n;
            }
        BowlingArena::UpdateScore.Raise();
    }
    // A pin counts as standing while its mesh is enabled; the lane hides the mesh of a fallen pin.
    int PinsShown() {
        int n = 0;
        for (const eng::Ref<Pin>& p : lane->bowlingPins)
            n += p->_mesh->enabled() ? 1 : 0;
        return n;
    }
    int StarsShown() const {
        int n = 0;
        for (const eng::Ref<eng::SceneObject>& s : panel->stars)
            n += Shown(s) ? 1 : 0;
        return n;
    }

    InteractableItem* station = nullptr;
    BowlingArenaManager* manager = nullptr;
    BowlingArena* lane = nullptr;
    UI_BowlingArena* panel = nullptr;
    std::vector<std::tuple<int, int, int>> shots;
};

TEST_F(BowlingTest, ShotsEndFramesOnAStrikeOrTheSecondShot) {
    Grant();
    EXPECT_EQ(panel->shotsCount->text(), "2/2");
    struct Case {
        const char* what;
        int knocked;
        std::tuple<int, int, int> heard;  // score, shots left, frame
        int pinsStanding;
        std::string shotsText;
    };
    // The rows run in order on one lane, each starting where the last one ended. The strike ends
    // frame 1 at once, so 2 shots are left and the frame is 2. Seven pins leave 1 shot and 3 pins
    // standing; two more end frame 2 and bring back all 10. The gutter balls then use up frame 3.
    const Case cases[] = {
        {"a strike with the first shot", 10, {10, 2, 2}, 10, "2/2"},
        {"seven with the first shot", 7, {7, 1, 2}, 3, "1/2"},
        {"two more with the second", 2, {2, 2, 3}, 10, "2/2"},
        {"a gutter ball", 0, {0, 1, 3}, 10, "1/2"},
        {"and another", 0, {0, 2, 4}, 10, "2/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shot(c.knocked);
        ASSERT_FALSE(shots.empty());
        EXPECT_EQ(shots.back(), c.heard);
        EXPECT_EQ(PinsShown(), c.pinsStanding);
        EXPECT_EQ(panel->shotsCount->text(), c.shotsText);
        EXPECT_EQ(panel->hitCount->text(), std::to_string(c.knocked));
    }
    EXPECT_EQ(panel->roundTxt->text(), "3") << "gutter balls leave the frame number as it was";
    // The panel adds up the shots: 10 + 7 + 2 + 0 + 0 = 19, while each event carried only its own
    // shot.
    EXPECT_FLOAT_EQ(panel->achievedScore, 19.f);
}

TEST_F(BowlingTest, TheLastShotOfFrameFiveShowsTheResultsASecondAndAHalfLater) {
    Grant();
    // Writing the two fields jumps straight to the final shot, sparing the test four whole frames
    // and the first shot of the fifth.
    lane->round = 5;
    lane->remainingShots = 1;
    Shot(3);
    // The lane still advances its counters on the final shot: 2 shots left and frame 6.
    EXPECT_EQ(shots.back(), std::make_tuple(3, 2, 6));
    EXPECT_FALSE(panel->stopBtn->interactable());
    // The two waits bracket the delay: nothing is shown at 1.4 s, and the results are up at 1.6 s.
    tw.StepSeconds(1.4f);
    EXPECT_FALSE(Shown(panel->resultsParent));
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(Shown(panel->resultsParent));
    EXPECT_EQ(Played(SoundEffect::Success3), 1);
}

TEST_F(BowlingTest, APinCountsOnceAFrameHoweverOftenItReachesTheLaneEnd) {
    Grant();
    PinAt(0).Score();
    PinAt(0).Score();
    BowlingArena::UpdateScore.Raise();
    EXPECT_EQ(std::get<0>(shots.back()), 1);
    // The next frame stands it up again, and it counts afresh.
    Shot(0);
    // The single pin left one shot in the frame, and the gutter ball used it, so the rack was
    // reset. The score is read before UpdateScore is raised, while it still holds the running
    // count for the current shot.
    PinAt(0).Score();
    EXPECT_EQ(lane->score, 1);
}

TEST_F(BowlingTest, APinLeaningPastTenDegreesIsDownAtTheShotsEnd) {
    Grant();
    struct Case {
        eng::Vector3 euler;
        bool down;
    };
    // Each row tilts a different pin, and one shot judges all six. An angle of 350 degrees is a
    // lean of -10, which is not past the limit, and a turn of 90 degrees about the vertical axis
    // leaves a pin upright. Rows 1, 2 and 4 are down, hence the score of 3.
    const Case cases[] = {
        {{9.9f, 0.f, 0.f}, false},  {{10.1f, 0.f, 0.f}, true}, {{-10.1f, 0.f, 0.f}, true},
        {{350.f, 0.f, 0.f}, false}, {{0.f, 0.f, 10.1f}, true}, {{0.f, 90.f, 0.f}, false},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        PinAt(i).transform().SetLocalEulerAngles(cases[i].euler);
    }
    BowlingArena::UpdateScore.Raise();
    EXPECT_EQ(std::get<0>(shots.back()), 3);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(!PinAt(i)._mesh->enabled(), cases[i].down);
    }
    EXPECT_TRUE(PinAt(0).transform().localEulerAngles() == eng::Vector3{0.f})
        << "a wobbling pin stands up again";
}

TEST_F(BowlingTest, StopShowsTheStarsAndLeavingPaysFive) {
    struct Case {
        int pins;
        int stars;
    };
    // The values sit on both sides of each step. With 50 points for 3 stars, 16 gives 0.96 and 17
    // gives 1.02, 33 gives 1.98 and 34 gives 2.04; the fraction is dropped, so the last star needs
    // the full 50.
    const Case cases[] = {{0, 0}, {16, 0}, {17, 1}, {33, 1}, {34, 2}, {49, 2}, {50, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pins);
        EXPECT_EQ(UI_BowlingArena::StarsFor(static_cast<float>(c.pins), 50.f, 3), c.stars);
    }
    Grant();
    Press(panel->stopBtn);
    EXPECT_TRUE(Shown(panel->resultsParent));
    EXPECT_EQ(StarsShown(), 0);
    Press(panel->closeGame);
    // A step passes between the click and the checks that the lane is gone and the player's camera
    // and station are back.
    tw.Step();
    // No pin was hit, yet the coins are paid: the amount does not depend on the score.
    EXPECT_EQ(paid, std::vector<int>{UI_BowlingArena::PlayCoins});
    EXPECT_EQ(resources.back().itemName, "BowlingArena");
    EXPECT_EQ(manager->_game.Get(), nullptr);
    EXPECT_TRUE(playerCamera->enabled());
    EXPECT_TRUE(station->_renderer->gameObject().activeSelf());
}

TEST_F(BowlingTest, ReplayStartsFrameOneWithAFreshPanelAndAFullRack) {
    Grant();
    Shot(4);
    Press(panel->playAgain);
    tw.StepSeconds(BowlingArenaManager::StartDelay + 0.05f);
    ASSERT_EQ(panels.size(), 2u);
    // The stored pointer still refers to the first panel, so it is replaced before the fresh score
    // is read.
    panel = panels.back()->GetComponent<UI_BowlingArena>();
    EXPECT_EQ(manager->_game.Get(), lane) << "the same lane";
    EXPECT_EQ(lane->round, 1);
    EXPECT_EQ(PinsShown(), 10);
    EXPECT_FLOAT_EQ(panel->achievedScore, 0.f);
    // The replay button itself pays for the finished game, once; starting the new one adds
    // nothing.
    EXPECT_EQ(paid, std::vector<int>{UI_BowlingArena::PlayCoins});
}

TEST_F(BowlingTest, TheLaneCameraFollowsTheBallBetweenItsLimits) {
    Grant();
    eng::Transform& ball = lane->ball->transform();
    const float x = lane->gameCamera->transform().position().x;
    // Only z changes. The camera should trail at z + 2, so -10 gives -8, while its x stays where
    // it was.
    ball.SetPosition({ball.position().x, ball.position().y, -10.f});
    tw.Step();
    EXPECT_NEAR(lane->gameCamera->transform().position().z, -8.f, 1e-4f);
    EXPECT_NEAR(lane->gameCamera->transform().position().x, x, 1e-4f);

    struct Case {
        float ballZ, a, b, camZ;
    };
    // The limits may come in either order. A ball at 0 would put the camera at 2, which is clamped
    // to -2.8; a ball at -30 would give -28, clamped to -20.8.
    const Case cases[] = {
        {-10.f, -2.8f, -20.8f, -8.f},   {-10.f, -20.8f, -2.8f, -8.f},   {0.f, -2.8f, -20.8f, -2.8f},
        {-30.f, -2.8f, -20.8f, -20.8f}, {-30.f, -20.8f, -2.8f, -20.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ballZ);
        EXPECT_FLOAT_EQ(BowlingArena::CameraZ(c.ballZ, c.a, c.b), c.camZ);
    }
}

// SwipeThrow is static and takes its limits as arguments, so this test needs no fixture or scene.
TEST(BowlingSwipe, OnlyAnUpwardSwipeOfEightyPixelsThrows) {
    struct Case {
        const char* what;
        eng::Vector2 end;
        std::optional<eng::Vector2> thrown;
    };
    // The result is the swipe's direction scaled by its length over 600, capped at 1. The slanted
    // swipe is 500 px long with direction (0.6, 0.8), so it gives about (0.5, 0.667). The 80 px
    // minimum is inclusive.
    const Case cases[] = {
        {"79 px up", {0.f, 79.f}, std::nullopt},
        {"80 px up", {0.f, 80.f}, eng::Vector2{0.f, 80.f / 600.f}},
        {"downward", {0.f, -300.f}, std::nullopt},
        {"beyond 600 px", {0.f, 900.f}, eng::Vector2{0.f, 1.f}},
        {"slanted", {300.f, 400.f}, eng::Vector2{500.f / 600.f * 0.6f, 500.f / 600.f * 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<eng::Vector2> got = BowlingBall::SwipeThrow({0.f, 0.f}, c.end, 80.f, 600.f);
        // Both sides must agree on whether there was a throw before either value is read;
        // otherwise the lines below could dereference an empty optional.
        ASSERT_EQ(got.has_value(), c.thrown.has_value());
        if (got) {
            EXPECT_NEAR(got->x, c.thrown->x, 1e-5f);
            EXPECT_NEAR(got->y, c.thrown->y, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace game::test
