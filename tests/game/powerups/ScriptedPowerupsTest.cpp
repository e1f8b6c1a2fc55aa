/*
 * Runs each scripted power-up from its grant to its end and checks what the player gets back:
 * camera pose, field of view, input, model, area and walking speed. A test raises the start event,
 * steps the clock to a moment worked out from the constants below, and reads the scene or the
 * fixture's record of clips and areas. Those constants add up the phases of a scene, so they hold
 * only for the durations and paths the fixture sets. Further tests grant a power-up again while it
 * runs, which some ignore, the robot starts over and Sprint stacks once the drink is finished.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/powerups/ScriptedPowerupsTestSupport.h"

namespace game::test {
namespace {

using E = EventManager;

// The fixture's timings: the television's programme and the yoga exercise last 3 s, the candy makes four
// one-second passes, the robot's round takes a second after its 1.3 s pop-up.
constexpr float kTelevisionCameraBack = 0.4f + 0.7f + 3.f + 0.7f + 0.7f;
// 9.2 s in all, against 5.5 s for the television.
constexpr float kYogaCameraBack = 0.4f + 0.7f + 3.f + 4.4f + 0.7f;
// The moment the end begins, not when the view is back: tests that want the camera home add about
// half a second. The same goes for the cart's constant.
constexpr float kChairEndStarts = 4.f;
// 6.4 s: the four passes, then three shorter phases.
constexpr float kCartEndStarts = 4.f + 0.3f + 0.35f + 1.75f;
constexpr float kRoboEndStarts = 1.3f + 1.f;

TEST_F(ScriptedPowerupsTest, StationsComeBackAfterEachActivitysOwnDelayOrNever) {
    struct Case {
        PowerupType key;
        float endsAt;  // from the grant to the moment the delay counts from
        float delay;   // negative: never
    };
    for (Case c : {Case{PowerupType::Television, kTelevisionCameraBack, 15.f},
                   Case{PowerupType::Yoga, kYogaCameraBack, 15.f},
                   Case{PowerupType::MassageChair, kChairEndStarts, 10.f},
                   Case{PowerupType::CottonCandy, kCartEndStarts, 5.f},
                   Case{PowerupType::CleanerRobo, kRoboEndStarts, 5.f},
                   Case{PowerupType::Sprint, 2.9f + 10.f, -1.f}}) {
        const std::string label = ToString(c.key);
        InteractableItem* station = Station(c.key);
        // A control that is not granted here, to show that a grant closes its own station only.
        InteractableItem* other = Station(PowerupType::WhackAToy);
        tw.Step();
        ASSERT_TRUE(station->CanInteract()) << label;
        E::Powerups::OnPowerupStart.Raise(c.key);
        EXPECT_FALSE(station->CanInteract()) << label;
        EXPECT_TRUE(other->CanInteract()) << label;
        // The station that never returns is given a full minute beyond its end before it is
        // checked.
        if (c.delay < 0.f) {
            tw.StepSeconds(c.endsAt + 60.f);
            EXPECT_FALSE(station->CanInteract()) << label;
        } else {
            // Brackets the return by 0.2 s on each side. For the television that is 5.5 + 15 - 0.2
            // = 20.3 s, still closed, and 20.7 s, open.
            tw.StepSeconds(c.endsAt + c.delay - 0.2f);
            EXPECT_FALSE(station->CanInteract()) << label;
            tw.StepSeconds(0.4f);
            EXPECT_TRUE(station->CanInteract()) << label;
        }
        // Each pass makes its own pair of stations, a WhackAToy one among them, so the old pair
        // leaves the registry before the next case.
        stations->_items.clear();
    }
}

TEST_F(ScriptedPowerupsTest, Television_SeatsThePlayerReactsInListOrderAndGivesTheViewBack) {
    E::Powerups::OnPowerupStart.Raise(PowerupType::Television);
    eng::Transform* model = refs->player3D.Get();
    EXPECT_EQ(model->parent(), tv->_characterPosition.Get());
    EXPECT_TRUE(model->gameObject().activeSelf());
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(eng::WaypointIndicator::allHidden());
    // Unscaled, like the times kept in Played, so the two can be subtracted.
    const float start = eng::Time::unscaledTime();

    // The picture and the first move come under the dark screen; with a 3 s programme the move to the
    // picture starts as soon as the first move ends, 5 s before the end being already past.
    tw.StepSeconds(0.45f);
    EXPECT_TRUE(tv->_tvPicture->activeSelf());
    EXPECT_EQ(ClipsAt(1.f), std::vector<std::string>{"begin"});
    // 1.15 s in: the first move ended at 1.1 s and the second has barely begun, so the camera
    // cannot be at the picture yet.
    tw.StepSeconds(0.7f);
    EXPECT_FALSE(CameraAt(*tv->_moviePosition));
    // 2.15 s in, after the second move's 0.7 s.
    tw.StepSeconds(1.f);
    EXPECT_TRUE(CameraAt(*tv->_moviePosition));

    // Runs to about 12 s, because the last reaction comes at 8.6 s, long after the camera is back
    // at 5.5 s.
    tw.StepSeconds(10.f);
    // Two clips for three reactions: first, second, first, every 2.5 s of real time from the programme's
    // start, the last after the programme has ended.
    std::vector<float> times;
    // Reactions are told from the opening and closing lines by their volume alone.
    for (const Played& p : played)
        if (p.volume == Television::kReactionVolume) times.push_back(p.at - start);
    EXPECT_EQ(ClipsAt(Television::kReactionVolume), (std::vector<std::string>{"laugh", "wow", "laugh"}));
    ASSERT_EQ(times.size(), 3u);
    // Expected at 3.6, 6.1 and 8.6 s after the grant.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(times[i], 1.1f + 2.5f * static_cast<float>(i + 1), 0.05f) << i;
    EXPECT_EQ(ClipsAt(1.f), (std::vector<std::string>{"begin", "end"}));

    ExpectCameraAtStart("television");
    EXPECT_FALSE(tv->_tvPicture->activeSelf());
    EXPECT_FALSE(model->gameObject().activeSelf());
    // The model began under the player's root but is left without a parent, hidden.
    EXPECT_EQ(model->parent(), nullptr);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(eng::WaypointIndicator::allHidden());
    EXPECT_FALSE(tv->running());
}

TEST_F(ScriptedPowerupsTest, Yoga_NarrowsTheViewShowsItsAreaAndPutsBothBack) {
    // Stands in for the game's answer about where the player is; the mat has to ask for this area
    // again at its end.
    AreaItemHooks::GetCurrentArea.Attach(this, [] { return AreaName::LivingRoom_2; });
    playerCamera->fieldOfView = 70.f;
    E::Powerups::OnPowerupStart.Raise(PowerupType::Yoga);
    // Narrowed at the grant itself, before any step: 70 / 1.3 is about 53.8 degrees.
    EXPECT_FLOAT_EQ(playerCamera->fieldOfView, 70.f / 1.3f);
    EXPECT_EQ(areas, std::vector<AreaName>{AreaName::BedRoom1_Area1});
    tw.StepSeconds(1.2f);
    EXPECT_TRUE(CameraAt(*yoga->_cameraPosition));
    // The fixture gives the mat no clips, so none may be heard at full volume.
    EXPECT_EQ(ClipsAt(1.f), std::vector<std::string>{});
    tw.StepSeconds(kYogaCameraBack - 1.2f + 0.1f);
    // Compared exactly, so the mat has to put back the value it kept; undoing the division could
    // be off by a rounding.
    EXPECT_EQ(playerCamera->fieldOfView, 70.f);
    EXPECT_EQ(areas, (std::vector<AreaName>{AreaName::BedRoom1_Area1, AreaName::LivingRoom_2}));
    ExpectCameraAtStart("yoga");
    EXPECT_FALSE(yoga->running());
}

TEST_F(ScriptedPowerupsTest, Yoga_WithoutAnAreaAnswerReturnsToTheAreaItKeptBefore) {
    // This test attaches no answer to GetCurrentArea, so the mat must fall back on the area it
    // holds itself.
    E::Powerups::OnPowerupStart.Raise(PowerupType::Yoga);
    tw.StepSeconds(kYogaCameraBack + 0.1f);
    EXPECT_EQ(areas, (std::vector<AreaName>{AreaName::BedRoom1_Area1, AreaName::LivingRoom_1}));
}

// A second grant while a seated or camera scene runs must not take the moved camera for the player's own.
TEST_F(ScriptedPowerupsTest, SecondStartWhileRunning_IsIgnoredAndTheViewComesBackWhole) {
    struct Case {
        PowerupType key;
        float again;  // when the second grant comes, the camera away from the player
        float done;
        std::function<bool()> running;
    };
    for (const Case& c :
         {Case{PowerupType::Television, 1.5f, kTelevisionCameraBack, [this] { return tv->running(); }},
          Case{PowerupType::Yoga, 2.f, kYogaCameraBack, [this] { return yoga->running(); }},
          Case{PowerupType::MassageChair, 1.f, kChairEndStarts + 0.5f, [this] { return chair->running(); }},
          Case{PowerupType::CottonCandy, 2.f, kCartEndStarts + 0.5f, [this] { return cart->running(); }}}) {
        const std::string label = ToString(c.key);
        // The same start value for each case. If a second yoga grant took hold, the narrowed 60 /
        // 1.3, about 46, would be kept as the player's own.
        playerCamera->fieldOfView = 60.f;
        // The record of clips runs on through the cases, so the count of closing lines starts from
        // here.
        const size_t clips = played.size();
        E::Powerups::OnPowerupStart.Raise(c.key);
        tw.StepSeconds(c.again);
        // Without the camera away from its start, the second grant would prove nothing.
        ASSERT_GT(glm::distance(playerCamera->transform().position(), cameraStart.position), 0.1f) << label;
        E::Powerups::OnPowerupStart.Raise(c.key);
        // Ends 0.1 s after the first run is due to finish. A television started over at 1.5 s
        // would run until 7 s and still be going at 5.6 s.
        tw.StepSeconds(c.done - c.again + 0.1f);
        EXPECT_FALSE(c.running()) << label;
        ExpectCameraAtStart(label);
        EXPECT_EQ(playerCamera->fieldOfView, 60.f) << label;
        EXPECT_TRUE(InputOn()) << label;
        // One run, so one closing line where the scene has one.
        int ends = 0;
        for (size_t i = clips; i < played.size(); ++i)
            ends += played[i].clip == "end" || played[i].clip == "delicious";
        // At most one, not exactly one, as the mat and the chair are given no closing clip.
        EXPECT_LE(ends, 1) << label;
        // Lets late leftovers, such as the television's last reaction at 8.6 s, pass before the
        // next case counts its clips.
        tw.StepSeconds(20.f);
    }
}

TEST_F(ScriptedPowerupsTest, CleanerRobo_PopsUpDrivesItsRoundAndASecondGrantStartsItOver) {
    eng::Transform* r = robo->_robo.Get();
    E::Powerups::OnPowerupStart.Raise(PowerupType::CleanerRobo);
    EXPECT_TRUE(r->gameObject().activeSelf());
    EXPECT_EQ(r->localScale(), eng::Vector3{0.f});
    // The player keeps playing meanwhile.
    EXPECT_TRUE(InputOn());
    // Just past the 1.3 s pop-up, which brings the robot from 0.2 m down to the path's height and
    // to full size.
    tw.StepSeconds(1.35f);
    EXPECT_NEAR(r->position().y, 0.f, 1e-3f);
    EXPECT_NEAR(r->localScale().x, 1.f, 1e-3f);
    // About half of the one-second, two-metre round.
    tw.StepSeconds(0.5f);
    EXPECT_NEAR(r->position().x, 1.f, 0.1f);
    // Facing along the round, which runs east.
    EXPECT_GT(r->forward().x, 0.99f);

    E::Powerups::OnPowerupStart.Raise(PowerupType::CleanerRobo);
    // Back at the authored pose at once, not where the first round had taken it.
    EXPECT_EQ(r->position(), (eng::Vector3{0.f, 0.2f, 10.f}));
    EXPECT_EQ(r->localScale(), eng::Vector3{0.f});
    // The first run would have hidden the robot about 0.45 s after this second grant. Seeing it
    // still out at 2.2 s shows that the old ending was dropped.
    tw.StepSeconds(kRoboEndStarts - 0.1f);
    EXPECT_TRUE(r->gameObject().activeSelf());
    tw.StepSeconds(0.2f);
    EXPECT_FALSE(r->gameObject().activeSelf());
}

TEST_F(ScriptedPowerupsTest, CottonCandy_GrowsOnItsCircleAndIsHandedOverBeforeTheViewReturns) {
    eng::Transform* candy = cart->_cottonCandy.Get();
    E::Powerups::OnPowerupStart.Raise(PowerupType::CottonCandy);
    EXPECT_TRUE(candy->gameObject().activeSelf());
    // Full height from the start and no width: the candy grows sideways only.
    EXPECT_EQ(candy->localScale(), (eng::Vector3{0.f, 0.6f, 0.f}));
    EXPECT_FALSE(InputOn());
    tw.StepSeconds(1.05f);
    EXPECT_TRUE(CameraAt(*cart->_cameraStartPosition));
    // 5.05 s in, when the four passes are over and the width has reached its 0.6.
    tw.StepSeconds(4.f);
    EXPECT_NEAR(candy->localScale().x, 0.6f, 1e-3f);
    // 5.75 s in: the candy has been handed to its end marker and stays visible until the end
    // phase.
    tw.StepSeconds(0.7f);
    EXPECT_NEAR(glm::distance(candy->position(), cart->_cottonCandyEndPosition->position()), 0.f, 1e-3f);
    EXPECT_TRUE(candy->gameObject().activeSelf());
    // Brings the total to 7 s, 0.6 s after the end begins.
    tw.StepSeconds(kCartEndStarts - 5.75f + 0.6f);
    EXPECT_FALSE(candy->gameObject().activeSelf());
    EXPECT_EQ(ClipsAt(1.f), std::vector<std::string>{"delicious"});
    ExpectCameraAtStart("cotton candy");
    EXPECT_TRUE(InputOn());
}

TEST_F(ScriptedPowerupsTest, MassageChair_SeatsThePlayerForFourSecondsUnderItsView) {
    E::Powerups::OnPowerupStart.Raise(PowerupType::MassageChair);
    eng::Transform* model = refs->player3D.Get();
    EXPECT_EQ(model->parent(), chair->_characterPosition.Get());
    tw.StepSeconds(0.55f);
    EXPECT_TRUE(CameraAt(*chair->_cameraStartPosition));
    // The first 0.55 s has already been stepped and the second allows for the camera's way back,
    // 4.55 s in all.
    tw.StepSeconds(kChairEndStarts - 0.55f + 0.55f);
    ExpectCameraAtStart("massage chair");
    EXPECT_FALSE(model->gameObject().activeSelf());
    EXPECT_TRUE(InputOn());
}

TEST_F(ScriptedPowerupsTest, Sprint_LiftsTheCanThenWalksHalfAsFastAgainForItsDuration) {
    const float walk = body->Walk_Speed();
    E::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    EXPECT_TRUE(rig->enabled());
    EXPECT_TRUE(sprint->_drinkInHand->activeSelf());
    tw.StepSeconds(0.75f);
    EXPECT_FLOAT_EQ(drinkRig->weight, 1.f);
    // Drinking alone gives no speed; the boost waits until the can is down.
    EXPECT_EQ(body->Walk_Speed(), walk);
    // The sparks come as the can goes down, 1.5 s after it reached the mouth.
    tw.StepSeconds(1.4f);
    EXPECT_TRUE(ClipsAt(Sprint::kElectricVolume).empty());
    tw.StepSeconds(0.1f);
    EXPECT_EQ(ClipsAt(Sprint::kElectricVolume), std::vector<std::string>{"electric"});
    // 3 s in, just past the 2.9 s the drink takes, and the moment from which the ten seconds
    // count.
    tw.StepSeconds(0.75f);
    EXPECT_FLOAT_EQ(drinkRig->weight, 0.f);
    EXPECT_FALSE(rig->enabled());
    EXPECT_FALSE(sprint->_drinkInHand->activeSelf());
    EXPECT_EQ(ClipsAt(1.f), std::vector<std::string>{"narration"});
    EXPECT_FLOAT_EQ(body->Walk_Speed(), walk * 1.5f);
    // 12.8 s in; the boost ends at 2.9 + 10 = 12.9 s, between this check and the next.
    tw.StepSeconds(9.8f);
    EXPECT_FLOAT_EQ(body->Walk_Speed(), walk * 1.5f);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(body->Walk_Speed(), walk);
}

TEST_F(ScriptedPowerupsTest, Sprint_TwoGrantsEachEndOnceAndLeaveTheFirstSpeed) {
    const float walk = body->Walk_Speed();
    E::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    // The first drink is over by now, so the second grant counts as a new one. The boosts run from
    // 2.9 to 12.9 s and from 6.4 to 16.4 s.
    tw.StepSeconds(3.5f);
    E::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    tw.StepSeconds(3.5f);
    EXPECT_FLOAT_EQ(body->Walk_Speed(), walk * 1.5f * 1.5f);
    // 13.5 s in: the first boost has ended and one factor of 1.5 remains.
    tw.StepSeconds(6.5f);
    EXPECT_FLOAT_EQ(body->Walk_Speed(), walk * 1.5f);
    tw.StepSeconds(3.5f);
    // Exact equality: the first speed itself must come back, with no rounding left over from two
    // boosts.
    EXPECT_EQ(body->Walk_Speed(), walk);
    // An end raised from outside with no boost left does not slow the player below the first speed.
    E::Powerups::OnPowerupEnd.Raise(PowerupType::Sprint);
    EXPECT_EQ(body->Walk_Speed(), walk);
}

TEST_F(ScriptedPowerupsTest, Sprint_GrantedAgainWhileDrinkingSpeedsUpOnceAndEndsOnce) {
    const float walk = body->Walk_Speed();
    E::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    tw.StepSeconds(1.f);
    E::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    // 4 s in. Had the second grant been counted too, its drink would have ended at 3.9 s and the
    // speed would stand at 2.25 times the walk.
    tw.StepSeconds(3.f);
    EXPECT_FLOAT_EQ(body->Walk_Speed(), walk * 1.5f);
    tw.StepSeconds(12.f);
    EXPECT_EQ(body->Walk_Speed(), walk);
}

}  // namespace
}  // namespace game::test
