/*
 * Checks the rules of a rally at three depths. First a lone ball is told what it hit, and the
 * bounce table shows how its count and the liable side decide the point. Then single strikes are
 * made by calling MeetBall on a racket placed by hand, so the ball's velocity can be compared with
 * exact figures. Last, the whole arena is stepped and a rally is played by the physics, with the
 * log of raised events telling how it went.
 */
#include <gtest/gtest.h>

#include "tests/game/powerups/TableTennisTestSupport.h"

namespace game::test {
namespace {

/// A ball on its own with the two table halves, the ground and the net to bounce on.
class BounceTest : public FrameworkTest {
public:
    BounceTest() {
        RegisterPowerupsTypes();
        ball = world().CreateObject("Ball")->AddComponent<TennisBall>();
        // A half is known by the owner set on its section, while the ground is known by its tag.
        // The net has neither, so it stands for things a bounce ignores.
        for (auto [name, side] : {std::pair{"PlayerHalf", Owner::Player}, std::pair{"BotHalf", Owner::Bot}})
            world().CreateObject(name)->AddComponent<TableSection>()->pName = side;
        world().CreateObject("Ground")->tag = "Ground";
        world().CreateObject("Net");
        log.Attach(this);
    }
    // The log's handlers are attached with this fixture as their owner and have to go before it
    // does.
    ~BounceTest() override { RallyLog::Detach(this); }
    eng::World& world() { return tw.world(); }

    TennisBall* ball = nullptr;
    RallyLog log;
};

TEST_F(BounceTest, Bounce_DecidesWhoPlaysNextAndWhoLosesThePoint) {
    enum class Point { None, Gained, Lost };
    // One touch of the ball. The liable side is the one that loses the point in every row that
    // scores. The count is -1 for a serve that has not bounced, 0 for a shot still owed to the
    // other half and 1 once it has landed. Going from 0 to 1 there passes the liability to the
    // receiver and raises OnHitReady.
    struct Case {
        const char* what;
        Owner liable;
        int before;
        const char* hits;
        int after;
        Owner liableAfter;
        int hitReady;
        Point point;
    };
    const Case cases[] = {
        {"a serve touches its own half", Owner::Player, -1, "PlayerHalf", 0, Owner::Player, 0, Point::None},
        {"then the receiver's", Owner::Player, 0, "BotHalf", 1, Owner::Bot, 1, Point::None},
        {"a serve that lands on the receiver's half first", Owner::Bot, -1, "PlayerHalf", 0, Owner::Bot, 0,
         Point::None},
        {"hands over at its second bounce there", Owner::Bot, 0, "PlayerHalf", 1, Owner::Player, 1,
         Point::None},
        {"a return on its hitter's own half", Owner::Player, 0, "PlayerHalf", 0, Owner::Player, 0,
         Point::Lost},
        {"the bot's return on its own half", Owner::Bot, 0, "BotHalf", 0, Owner::Bot, 0, Point::Gained},
        {"a second bounce on the bot's half", Owner::Bot, 1, "BotHalf", 2, Owner::Bot, 0, Point::Gained},
        {"a second bounce on the player's half", Owner::Player, 1, "PlayerHalf", 2, Owner::Player, 0,
         Point::Lost},
        {"a landed ball bouncing back over the net", Owner::Player, 1, "BotHalf", 2, Owner::Player, 0,
         Point::Lost},
        {"the ground, the player liable", Owner::Player, 1, "Ground", -1, Owner::Player, 0, Point::Lost},
        {"the ground, the bot liable", Owner::Bot, 0, "Ground", -1, Owner::Bot, 0, Point::Gained},
        {"the net", Owner::Bot, 0, "Net", 0, Owner::Bot, 0, Point::None},
    };
    for (const Case& c : cases) {
        // Expected counts are per row, so they start from zero each time.
        log = RallyLog{};
        ball->liable = c.liable;
        ball->bounceCount = c.before;
        // Called directly with the object found by name; no flight or collision is needed.
        ball->Bounce(*world().Find(c.hits), {0.f, 0.f, 0.f});
        EXPECT_EQ(ball->bounceCount, c.after) << c.what;
        EXPECT_EQ(ball->liable, c.liableAfter) << c.what;
        EXPECT_EQ(log.hitReady, c.hitReady) << c.what;
        EXPECT_EQ(log.gained, c.point == Point::Gained ? 1 : 0) << c.what;
        EXPECT_EQ(log.lost, c.point == Point::Lost ? 1 : 0) << c.what;
    }
}

TEST_F(BounceTest, Bounce_AfterTheMatchScoresNothing) {
    ball->countsPoints = false;
    ball->liable = Owner::Bot;
    ball->bounceCount = 1;
    // This bounce and the one on the ground would each win the player a point while points count.
    ball->Bounce(*world().Find("BotHalf"), {0.f, 0.f, 0.f});
    ball->Bounce(*world().Find("Ground"), {0.f, 0.f, 0.f});
    EXPECT_EQ(log.gained + log.lost, 0);
}

TEST_F(TableTennisTest, Serve_GoesOnlyWithTheRacketStillOrMovingTowardTheOtherEnd) {
    Grant();
    UnitForces();
    struct Case {
        bool bot;
        float movementX;
        bool strikes;
        float vx;
    };
    // The bot's rows mirror the player's: toward the other end is negative x for the player and
    // positive for the bot. The racket's own movement adds to the 3.2 of a still one, so 0.05
    // gives 3.25.
    const Case cases[] = {
        {false, 0.05f, false, 0.f}, {false, 0.f, true, -3.2f}, {false, -0.05f, true, -3.25f},
        {true, -0.05f, false, 0.f}, {true, 0.f, true, 3.2f},   {true, 0.05f, true, 3.25f},
    };
    for (const Case& c : cases) {
        // A turn count of 0 gives the serve to the player and 1 gives it to the bot; SetBall then
        // lays the ball out for that side.
        game->turnCount = c.bot ? 1 : 0;
        game->SetBall();
        TennisRacket& racket = c.bot ? static_cast<TennisRacket&>(bot()) : bat();
        if (c.bot)
            bot().TakeServe();
        else
            bat().TakeServe();
        // The same small sideways movement in each row, which is why every serve is expected to
        // leave with -0.1 along z.
        racket.movement = {c.movementX, 0.f, 0.02f};
        racket.MeetBall();
        const std::string what =
            std::string(c.bot ? "bot" : "racket") + " moving " + std::to_string(c.movementX);
        EXPECT_EQ(racket._serving, !c.strikes) << what;
        EXPECT_EQ(ball().rb->isKinematic, !c.strikes) << what << ": the ball stays waiting";
        // Without a strike the ball has no velocity worth comparing.
        if (!c.strikes) continue;
        const eng::Vector3 v = ball().rb->velocity();
        EXPECT_NEAR(v.x, c.vx, 1e-4f) << what;
        EXPECT_NEAR(v.y, -1.5f, 1e-4f) << what;
        EXPECT_NEAR(v.z, -0.1f, 1e-4f) << what;
        EXPECT_EQ(ball().liable, c.bot ? Owner::Bot : Owner::Player) << what;
        bot().StopServe();
    }
}

TEST_F(TableTennisTest, Return_FromHighUpLeavesWithFourFifthsOfTheLift) {
    Grant();
    UnitForces();
    // The racket stands at height 50.25, so the ball is 0.05 or 0.2 above it; the higher one gets
    // 1.5 * 0.8 = 1.2 of lift. Standing 1.5 nearer the net halves the forward speed, from 5.8 to
    // 2.9. The bot's places mirror the player's about x = -98.75.
    struct Case {
        bool bot;
        float x;
        float ballY;
        eng::Vector3 velocity;
    };
    // Both stand in the middle of the table's width.
    const Case cases[] = {
        {false, -96.5f, 50.3f, {-5.8f, 1.5f, 0.f}}, {false, -96.5f, 50.45f, {-5.8f, 1.2f, 0.f}},
        {false, -98.f, 50.3f, {-2.9f, 1.5f, 0.f}},  {true, -101.f, 50.3f, {5.8f, 1.5f, 0.f}},
        {true, -101.f, 50.45f, {5.8f, 1.2f, 0.f}},  {true, -99.5f, 50.3f, {2.9f, 1.5f, 0.f}},
    };
    for (const Case& c : cases) {
        TennisRacket& racket = c.bot ? static_cast<TennisRacket&>(bot()) : bat();
        racket.transform().SetPosition({c.x, 50.25f, -48.5f});
        // Makes MeetBall treat the ball as a return and not as a serve.
        racket._serving = false;
        // A still racket adds nothing, so the velocity follows from the two positions alone.
        racket.movement = eng::Vector3{0.f};
        ball().transform().SetPosition({c.x, c.ballY, -48.5f});
        // A ball that has landed once on the receiver's half, the state in which a return is due.
        ball().bounceCount = 1;
        racket.MeetBall();
        const eng::Vector3 v = ball().rb->velocity();
        const std::string what = std::string(c.bot ? "bot" : "racket") + " at " + std::to_string(c.x) +
                                 ", ball at " + std::to_string(c.ballY);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << what;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << what;
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << what;
        EXPECT_EQ(ball().bounceCount, 0) << what << ": a return must land on the other half first";
    }
}

TEST_F(TableTennisTest, Readiness_AReturnIsStruckOnlyAfterTheShotBouncedOnTheReceiversHalf) {
    Grant();
    eng::Collider& racket = *bat()._collider;
    bat().MeetBall();  // the serve
    // Striking turns the racket's collider off, so the player cannot hit the same ball twice in a
    // row.
    EXPECT_FALSE(racket.enabled());
    // The player's own serve has landed on the bot's side: the signal is raised, but it is the
    // bot's turn to strike.
    ball().bounceCount = 1;
    TableTennis::OnHitReady.Raise();
    EXPECT_FALSE(racket.enabled()) << "the bot has not struck yet";
    TableTennis::OnBotHit.Raise();
    ball().bounceCount = 0;
    TableTennis::OnHitReady.Raise();
    EXPECT_FALSE(racket.enabled()) << "the bot's shot has not bounced";
    ball().bounceCount = 1;
    // Both conditions now hold: the bot struck last and its shot has bounced once.
    TableTennis::OnHitReady.Raise();
    EXPECT_TRUE(racket.enabled());
}

TEST_F(TableTennisTest, Points_SpeedUpTheBotAndFiveWinTheMatch) {
    Grant();
    EXPECT_FLOAT_EQ(bot().speedFactor, 1.f);
    // Ten lost points neither lower the score nor end the match.
    for (int i = 0; i < 10; ++i)
        TableTennis::OnPointLost.Raise();
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(game->gameInProgress);
    EXPECT_FLOAT_EQ(bot().speedFactor, 1.f);
    // Each point adds 0.06 to the starting pace of 1, which makes 1.3 after five.
    const float factors[] = {1.06f, 1.12f, 1.18f, 1.24f, 1.3f};
    for (int i = 0; i < 5; ++i) {
        const int turn = game->turnCount;
        TableTennis::OnPointGain.Raise();
        EXPECT_NEAR(bot().speedFactor, factors[i], 1e-5f) << "after point " << i + 1;
        // The fifth point ends the match, so no further serve is asked for.
        if (i < 4) {
            EXPECT_NE(game->turnCount, turn) << "the serve changes sides after every point";
        }
    }
    EXPECT_EQ(game->score, 5);
    EXPECT_FALSE(game->gameInProgress);
    // The ball may still bounce about, but a sixth point is not counted.
    ball().liable = Owner::Bot;
    // A landed ball with the bot liable, touching the ground, would be a gained point during play.
    ball().bounceCount = 1;
    ball().Bounce(*world().FindWithTag("Ground"), {0.f, 0.f, 0.f});
    EXPECT_EQ(game->score, 5);
    // Not even the event is raised again, so the panel cannot show a sixth point either.
    EXPECT_EQ(log.gained, 5);
}

TEST_F(TableTennisTest, Drag_MovesTheRacketOverItsEndAndNoFurther) {
    Grant();
    const eng::Vector3 start = bat().transform().position();
    game->RayCastDelta({0.f, 40.f});
    const eng::Vector3 up = bat().transform().position();
    EXPECT_LT(up.x, start.x) << "a finger moved up pushes the racket toward the net";
    EXPECT_NEAR(up.z, start.z, 1e-3f);
    EXPECT_FLOAT_EQ(up.y, 50.25f);
    // A finger far above the horizon casts past the plane: nothing moves.
    game->RayCastDelta({0.f, 4000.f});
    EXPECT_EQ(bat().transform().position(), up);
    struct Case {
        eng::Vector2 step;
        float x;
    };
    // Opposite corners of the player's end. The forward drag stops at -98.5, on the near side of
    // the net, and the backward one at -96.5.
    for (Case c : {Case{{40.f, 40.f}, -98.5f}, Case{{-40.f, -40.f}, -96.5f}}) {
        // Forty steps of 40 are far more than the end is deep or wide, so the racket is pressed
        // against its limits.
        for (int i = 0; i < 40; ++i)
            game->RayCastDelta(c.step);
        const eng::Vector3 p = bat().transform().position();
        EXPECT_FLOAT_EQ(p.x, c.x);
        // Either edge will do, as only the limit of 0.8 on each side of the middle at -48.5 is
        // being checked.
        EXPECT_TRUE(p.z == -49.3f || p.z == -47.7f) << p.z;
    }
}

// The authored arena and ball: the player pushes the racket into the waiting ball and then holds it still
// in the middle of its end, so the ball's flight alone decides how long the rally lasts.
TEST_F(TableTennisTest, Rally_TheServeAndReturnsCrossTheNetForSeveralShots) {
    Grant();
    const eng::Vector3 serveFrom = bat().transform().position();
    // At most 60 steps of 0.02, which is 1.2 of travel; the loop ends as soon as the racket has
    // struck.
    for (int i = 0; i < 60 && log.playerHits == 0; ++i) {
        const eng::Vector3 p = bat().transform().position();
        // Moved a little each step, so the racket is seen moving toward the net as a serve
        // requires, and held at the forward limit of its end.
        bat().transform().SetPosition({std::max(p.x - 0.02f, -98.5f), p.y, p.z});
        tw.Step();
    }
    ASSERT_EQ(log.playerHits, 1) << "the racket served";
    // Back to where it served from, in the middle, and left there for the rest of the rally.
    bat().transform().SetPosition(serveFrom);
    // Stops at the first point, or after 1200 steps so that a ball at rest cannot hang the test.
    for (int i = 0; i < 60 * 20 && log.gained + log.lost == 0; ++i)
        tw.Step();
    // The serve counts as one of the four.
    EXPECT_GE(log.botHits + log.playerHits, 4) << "bot " << log.botHits << ", player " << log.playerHits;
    EXPECT_EQ(log.gained + log.lost, 1);
}

}  // namespace
}  // namespace game::test
