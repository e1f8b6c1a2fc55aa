/*
 * Tests a paper-toss powerup in three layers: flight, wind and rest formulas called with plain
 * values, a controller driven by grants, taps and clicks, and a single paper falling under physics
 * towards a basket. The controller's fixture builds its scene inactive, wires the fields and then
 * activates it; a grant starts the game, and taps throw once about a second has passed. Results
 * travel through the static OnScore and OnMiss hooks, which the controller tests raise by hand and
 * the paper tests listen to.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/UserPrefs.h"
#include "game/powerups/GarbagePaper.h"
#include "game/powerups/GarbageTossController.h"
#include "game/powerups/PaperFlight.h"
#include "tests/game/powerups/PowerupTestSupport.h"

namespace game::test {
namespace {

// Line and arc are separate terms. At t 0.5 the line from y 1 to y 0 stands at 0.5 and the arc
// adds its height of 1, giving 1.5. At t 1.1 the line stays at the aim while the arc goes on as 4
// · 1.1 · (1 - 1.1) = -0.44, so a late step dips below the aim without passing it.
TEST(PaperFlight_Position, FollowsTheLineLiftedByTheArcAndShiftedByTheWind) {
    const eng::Vector3 start{0.f, 1.f, 2.f};
    const eng::Vector3 aim{1.f, 0.f, -2.f};
    struct Case {
        float t;
        float windOffset;
        eng::Vector3 expected;
    };
    // The arc is 0 at both ends and its full height halfway; the wind moves only x.
    const Case cases[] = {
        {0.f, 0.f, {0.f, 1.f, 2.f}},      {0.5f, 0.f, {0.5f, 1.5f, 0.f}},   {1.f, 0.f, {1.f, 0.f, -2.f}},
        {0.f, -0.2f, {-0.2f, 1.f, 2.f}},  {0.5f, -0.2f, {0.3f, 1.5f, 0.f}}, {1.f, 0.3f, {1.3f, 0.f, -2.f}},
        {1.1f, 0.f, {1.f, -0.44f, -2.f}},
    };
    for (const Case& c : cases) {
        const eng::Vector3 p = PaperFlight::Position(start, aim, c.t, c.windOffset, 1.f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << "t " << c.t << " wind " << c.windOffset;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << "t " << c.t << " wind " << c.windOffset;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << "t " << c.t << " wind " << c.windOffset;
    }
}

// The throw number wraps around the list: with three winds, throw 3 takes 0.5 again and throw 5
// takes 2. An empty list gives 0, a still throw.
TEST(PaperFlight_Wind, RepeatsTheListInOrderAndDriftsAgainstItsSign) {
    const std::vector<float> winds{0.5f, -1.f, 2.f};
    const float expected[] = {0.5f, -1.f, 2.f, 0.5f, -1.f, 2.f, 0.5f};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(PaperFlight::WindFor(winds, n), expected[n]) << "throw " << n;
    EXPECT_EQ(PaperFlight::WindFor({}, 3), 0.f);

    // Over a whole 1.5 s flight the drift adds up to about a third of wind x duration, against the wind.
    for (float wind : {1.f, -0.6f}) {
        float offset = 0.f, t = 0.f;
        const float dt = 1.f / 60.f;
        // Each 1/60 s step adds 1/90 to t, so the loop takes about 90 steps, and the drift step
        // receives t already advanced. A third of wind · 1.5 is half the wind: wind 1 ends near
        // -0.5 and wind -0.6 near 0.3.
        while (t < 1.f) {
            t += dt / 1.5f;
            offset = PaperFlight::WindOffsetStep(offset, wind, dt, t, 1.f);
        }
        EXPECT_NEAR(offset, -wind * 0.5f, 0.02f) << "wind " << wind;
    }
}

TEST(GarbagePaper_AtRest, AtOrBelowBothThresholds) {
    struct Case {
        eng::Vector3 velocity;
        eng::Vector3 spin;
        bool rest;
    };
    // The speed limit is the root of 0.05, about 0.2236, and the spin limit is 1. The cases stand
    // just off each limit, where rounding cannot tip them, and exceeding either one alone means
    // the paper still moves.
    const float speed = std::sqrt(0.05f);
    const Case cases[] = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, true},
        {{speed * 0.999f, 0.f, 0.f}, {0.f, 0.999f, 0.f}, true},
        {{speed * 1.01f, 0.f, 0.f}, {0.f, 0.f, 0.f}, false},
        {{0.f, 0.f, 0.f}, {1.01f, 0.f, 0.f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GarbagePaper::AtRest(c.velocity, c.spin), c.rest)
            << c.velocity.x << " " << c.spin.x << " " << c.spin.y;
}

/// The game as the bedroom corner carries it, built in code: camera, start and aim, the papers' parent,
/// the texts and buttons and the game-over screen, and one garbage-toss station. The papers themselves
/// only report their results here, through the controller's hooks.
class GarbageTossTest : public PowerupTest {
public:
    GarbageTossTest() {
        station = BuildStation(PowerupType::GarbageToss);
        root = world().CreateObject("GarbageToss");
        // Root and game stay inactive during the build, so the controller's references are set
        // before Activate switches the root on.
        root->SetActive(false);
        game = Child("Game", root);
        game->SetActive(false);
        eng::SceneObject* camObject = Child("Camera", game);
        camObject->SetActive(false);
        camera = camObject->AddComponent<eng::Camera>();
        camera->SetEnabled(false);
        camObject->transform().SetPosition({0.f, 11.25f, 1.2f});
        eng::SceneObject* start = Child("Start", game);
        start->transform().SetPosition({0.f, 10.72f, 0.42f});
        eng::SceneObject* target = Child("Target", game);
        target->transform().SetPosition({0.f, 10.45f, 0.35f});
        direction = Child("Direction", target);
        direction->transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
        papers = Child("Papers", game);
        gameOver = Child("GameOver", game);
        gameOver->SetActive(false);
        tutorial = Child("Tutorial", game);
        tutorial->SetActive(false);
        c = root->AddComponent<GarbageTossController>();
        c->game = game;
        c->camera = camera;
        c->paperTemplate.name = "Props/GarbagePaper";
        c->startPosition = &start->transform();
        c->targetPosition = &target->transform();
        c->directionTarget = &direction->transform();
        c->paperParent = &papers->transform();
        c->currentScoreText = Label("Score");
        c->highScoreText = Label("Best");
        c->triesText = Label("Tries");
        c->completionScoreText = Label("DoneScore");
        c->completionHighScoreText = Label("DoneBest");
        c->completionReward = Label("DoneReward");
        c->windDirectionAmount = Label("Wind");
        c->windDirectionArrow = &Child("Arrow", game)->transform();
        c->gameOverCanvas = gameOver;
        c->startTutorial = tutorial;
        c->exitBtn = Press("Exit");
        c->exitBtn2 = Press("Exit2");
        c->resumeButton = Press("Resume");
        c->playAgainButton = Press("PlayAgain");
        c->windDirectionsX = {0.f};
        // A still aim, so a throw's drift is the wind's alone.
        c->aimSwing = 0.f;
        // The preferences outlive a test.
        UserPrefs::SetValue(GarbageTossController::HighScoreKey, 0);
    }

    eng::SceneObject* Child(const char* name, eng::SceneObject* parent) {
        return world().CreateObject(name, &parent->transform());
    }
    eng::Text* Label(const char* name) { return Child(name, game)->AddComponent<eng::Text>(); }
    eng::Button* Press(const char* name) { return Child(name, game)->AddComponent<eng::Button>(); }
    static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text() : std::string(); }
    static void Click(const eng::Ref<eng::Button>& b) { b->onClick.Invoke(); }

    void Activate() {
        root->SetActive(true);
        tw.Step();
    }
    void Grant() { EventManager::Powerups::OnPowerupStart.Raise(PowerupType::GarbageToss); }
    /// A grant, then the start's second.
    void Begin() {
        Activate();
        Grant();
        tw.StepSeconds(1.1f);
    }
    // Runs two frames so that the tap's effect can be checked on return. Those frames count
    // towards any timed wait around the call.
    void Tap() {
        tw.input().Tap({540.f, 900.f});
        tw.Step(2);
    }
    int Papers() const { return papers->transform().childCount(); }

    InteractableItem* station = nullptr;
    eng::SceneObject* root = nullptr;
    eng::SceneObject* game = nullptr;
    eng::Camera* camera = nullptr;
    eng::SceneObject* direction = nullptr;
    eng::SceneObject* papers = nullptr;
    eng::SceneObject* gameOver = nullptr;
    eng::SceneObject* tutorial = nullptr;
    GarbageTossController* c = nullptr;
};

TEST_F(GarbageTossTest, Start_TakesThePlayerToTheGameAndTapsThrowFromTheSecondSecond) {
    Activate();
    Grant();
    EXPECT_TRUE(game->activeSelf());
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(playerCamera->enabled());
    EXPECT_FALSE(station->CanInteract());
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_EQ(TextOf(c->triesText), "10");
    EXPECT_EQ(TextOf(c->highScoreText), "Best : 0");
    EXPECT_EQ(Papers(), 1);
    // Half a second and the tap's two frames fall short of the start's second, so this tap is
    // lost. Another 0.6 s passes it, and the next tap throws.
    tw.StepSeconds(0.5f);
    Tap();
    EXPECT_EQ(c->throwNum(), 0);
    tw.StepSeconds(0.6f);
    Tap();
    EXPECT_EQ(c->throwNum(), 1);
    EXPECT_FALSE(c->canShoot());
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_FALSE(direction->activeSelf());
    // A second tap during the flight throws nothing more.
    Tap();
    EXPECT_EQ(c->throwNum(), 1);

    // The exit comes only a few frames into a 1.5 s flight, so the flying paper has to be removed
    // as well.
    Click(c->exitBtn);
    tw.Step();
    EXPECT_FALSE(game->activeSelf());
    EXPECT_TRUE(playerCamera->enabled());
    EXPECT_TRUE(station->CanInteract());
    EXPECT_EQ(Papers(), 0);
}

TEST_F(GarbageTossTest, LeavingWithinTheFirstSecond_NoTapThrowsAfterwards) {
    Activate();
    Grant();
    tw.StepSeconds(0.4f);
    Click(c->exitBtn);
    // Waiting 1 s more brings the clock to 1.4 s, past the moment the game would have started, so
    // the exit must have cancelled that pending start.
    tw.StepSeconds(1.f);
    EXPECT_FALSE(c->isGameStarted);
    Tap();
    EXPECT_EQ(c->throwNum(), 0);
}

// One wind list with what its first throw shows and does. The amount is shown without its sign;
// the arrow carries the sign, at 90° for zero or positive and 270° for negative. The drift is half
// the wind with the opposite sign, so -1.5 gives 0.75.
struct WindCase {
    const char* name;
    std::vector<float> winds;
    float drift;
    const char* shown;
    float arrowZ;
};

class GarbageTossWindTest : public GarbageTossTest, public ::testing::WithParamInterface<WindCase> {};

TEST_P(GarbageTossWindTest, Flight_DriftsWithTheShownWindAndAnEmptyListFliesStraight) {
    const WindCase& k = GetParam();
    c->windDirectionsX = k.winds;
    Begin();
    EXPECT_EQ(TextOf(c->windDirectionAmount), k.shown);
    EXPECT_NEAR(c->windDirectionArrow->localEulerAngles().z, k.arrowZ, 1e-3f);
    EXPECT_EQ(tw.log().Saw("windDirectionsX is empty"), k.winds.empty());
    GarbagePaper* paper = c->currentPaper.Get();
    ASSERT_NE(paper, nullptr);
    // Read before the tap, so the drift is measured from where the paper waited and not from the
    // world origin.
    const float startX = paper->transform().position().x;
    Tap();
    // Past the 1.5 s flight: the paper was handed to physics where the arc ended and falls from there.
    tw.StepSeconds(1.6f);
    EXPECT_TRUE(paper->isCollided);
    EXPECT_NEAR(paper->transform().position().x - startX, k.drift, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Winds, GarbageTossWindTest,
                         ::testing::Values(WindCase{"Still", {0.f}, 0.f, "0.0", 90.f},
                                           WindCase{"Right", {1.f}, -0.5f, "1.0", 90.f},
                                           WindCase{"Left", {-1.5f}, 0.75f, "1.5", 270.f},
                                           WindCase{"NoList", {}, 0.f, "0.0", 90.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarbageTossTest, WindsRepeatInOrderFromOneThrowToTheNext) {
    c->windDirectionsX = {0.5f, -2.f};
    Begin();
    const char* shown[] = {"0.5", "2.0", "0.5", "2.0"};
    for (const char* expected : shown) {
        EXPECT_EQ(TextOf(c->windDirectionAmount), expected);
        Tap();
        // Raising the miss by hand sets out the next paper without waiting for the flight to end.
        // The text is read before each tap and so belongs to the coming throw: 0.5, then -2 shown
        // as 2.0, then the list again from its start.
        GarbageTossController::OnMiss.Raise();
        tw.Step();
    }
}

struct ResultCase {
    const char* name;
    int hits;
    // The tenth miss comes before the last hit's point has shown.
    bool lastPointPending;
};

class GarbageTossResultTest : public GarbageTossTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(GarbageTossResultTest, HitsCostNoTryAndTheTenthMissPaysTwiceTheScoreIncludingAPendingPoint) {
    const ResultCase& k = GetParam();
    Begin();
    // The hooks are raised directly and no paper is thrown, which is why throwNum is still 0 later
    // on.
    for (int i = 0; i < k.hits; ++i)
        GarbageTossController::OnScore.Raise();
    // A point reaches the score about a second after its hit, and 1.1 s lets it arrive. Without
    // this wait the misses follow in the same frame, so the end of the game has to add what is
    // still on its way: two hits give a score of 2 and pay 4.
    if (!k.lastPointPending) tw.StepSeconds(1.1f);
    EXPECT_EQ(c->triesRemaining, 10);
    for (int i = 0; i < 9; ++i)
        GarbageTossController::OnMiss.Raise();
    EXPECT_FALSE(gameOver->activeSelf());
    GarbageTossController::OnMiss.Raise();
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_FALSE(c->isGameStarted);
    EXPECT_EQ(TextOf(c->completionScoreText), std::to_string(k.hits));
    EXPECT_EQ(TextOf(c->completionHighScoreText), std::to_string(k.hits));
    EXPECT_EQ(TextOf(c->completionReward), std::to_string(2 * k.hits));
    EXPECT_EQ(UserPrefs::GetValue(GarbageTossController::HighScoreKey, 0), k.hits);
    // The paper set out after the last miss waits, but no tap throws it.
    Tap();
    EXPECT_EQ(c->throwNum(), 0);
    tw.StepSeconds(1.9f);
    EXPECT_TRUE(paid.empty());
    // The coins come about two seconds after the game ends, so the earlier check falls just before
    // them and this step passes them. A score of 0 still sends one payment, of 0.
    tw.StepSeconds(0.2f);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0], 2 * k.hits);
    EXPECT_EQ(c->currentScore(), k.hits) << "no point arrives after the game";
    // The payment goes out through the cash event alone, with no resource event beside it.
    EXPECT_TRUE(resources.empty());
}

INSTANTIATE_TEST_SUITE_P(Scores, GarbageTossResultTest,
                         ::testing::Values(ResultCase{"NoHits", 0, false}, ResultCase{"ThreeHits", 3, false},
                                           ResultCase{"PointOnItsWay", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With a stored best of 1, the first point equals it and changes nothing; the second makes 2,
// which is both shown and saved.
TEST_F(GarbageTossTest, BestScore_ShowsAtOnceAndIsReadAtTheNextStart) {
    UserPrefs::SetValue(GarbageTossController::HighScoreKey, 1);
    Begin();
    EXPECT_EQ(TextOf(c->highScoreText), "Best : 1");
    GarbageTossController::OnScore.Raise();
    tw.StepSeconds(1.1f);
    EXPECT_EQ(TextOf(c->highScoreText), "Best : 1") << "an equal score is not a new best";
    GarbageTossController::OnScore.Raise();
    tw.StepSeconds(1.1f);
    EXPECT_EQ(TextOf(c->highScoreText), "Best : 2");
    EXPECT_EQ(UserPrefs::GetValue(GarbageTossController::HighScoreKey, 0), 2);
    // No frame runs between the exit and the new grant, so the start itself has to reset the score
    // text, bring back the tutorial and read the saved best.
    Click(c->exitBtn);
    Grant();
    EXPECT_EQ(TextOf(c->highScoreText), "Best : 2");
    EXPECT_EQ(TextOf(c->currentScoreText), "0");
    EXPECT_TRUE(tutorial->activeSelf());
}

/// A paper dropped by physics over a basket: its floor tagged "basket", and a lid above it that is not,
/// to stand for whatever a paper meets before it drops in.
class GarbagePaperTest : public PowerupTest {
public:
    GarbagePaperTest() {
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, [](SoundEffect, float) {});
        GarbageTossController::OnScore.Attach(this, [this] { ++scores; });
        GarbageTossController::OnMiss.Attach(this, [this] { ++misses; });
        eng::SceneObject* bottom = world().CreateObject("Bottom");
        bottom->tag = "basket";
        bottom->transform().SetPosition({0.f, 20.f, 0.f});
        bottom->AddComponent<eng::BoxCollider>()->size = {1.f, 0.1f, 1.f};
        lid = world().CreateObject("Lid");
        lid->transform().SetPosition({0.f, 20.5f, 0.f});
        lid->AddComponent<eng::BoxCollider>()->size = {1.f, 0.1f, 1.f};
        eng::SceneObject* p = world().CreateObject("Paper");
        // The paper starts just clear of the lid: its lowest point is 20.62 - 0.05 = 20.57 and the
        // lid's top is 20.5 + 0.05 = 20.55. It therefore meets the lid before the basket floor,
        // whose top is at 20.05.
        p->transform().SetPosition({0.f, 20.62f, 0.f});
        p->AddComponent<eng::SphereCollider>()->radius = 0.05f;
        body = p->AddComponent<eng::Rigidbody>();
        // Angular drag damps the spin, which has to drop to the rest limit before a lying paper
        // counts as a miss.
        body->angularDrag = 2.f;
        paper = p->AddComponent<GarbagePaper>();
        tw.Step();
    }
    // The hooks are static and their handlers hold this, so they must come off before the counters
    // are gone.
    ~GarbagePaperTest() override {
        GarbageTossController::OnScore.DetachOwner(this);
        GarbageTossController::OnMiss.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
    }
    eng::SceneObject* lid = nullptr;
    eng::Rigidbody* body = nullptr;
    // Held as a reference because the tests ask whether the paper still exists after the basket
    // may have removed it.
    eng::Ref<GarbagePaper> paper;
    int scores = 0;
    int misses = 0;
};

TEST_F(GarbagePaperTest, Basket_AfterABounceScoresButAPaperAlreadyMissedDoesNot) {
    // Off the lid before the rest check could call it a miss: its first touch was something else.
    tw.StepSeconds(0.1f);
    EXPECT_TRUE(paper->isCollided);
    // isCollided is already true here, so a first touch on something else must not settle the
    // result before the paper lands.
    lid->SetActive(false);
    tw.StepSeconds(1.f);
    EXPECT_EQ(scores, 1);
    EXPECT_EQ(misses, 0);
    EXPECT_FALSE(paper) << "a paper in the basket is removed";
}

TEST_F(GarbagePaperTest, Basket_APaperAtRestOutsideIsAMissAndStaysOneWhenItSlidesIn) {
    // Two seconds are enough for the paper to come to rest on the lid and report its miss. The
    // later fall onto the tagged floor must then change neither count, or one throw would be
    // judged twice.
    tw.StepSeconds(2.f);
    EXPECT_EQ(misses, 1);
    ASSERT_TRUE(paper);
    EXPECT_TRUE(paper->isMissed);
    lid->SetActive(false);
    tw.StepSeconds(1.f);
    EXPECT_EQ(scores, 0);
    EXPECT_EQ(misses, 1);
    EXPECT_TRUE(paper) << "a missed paper stays where it lies";
}

}  // namespace
}  // namespace game::test
