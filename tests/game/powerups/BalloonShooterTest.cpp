/*
 * Plays the balloon shooter from its grant to its payout against a small world built in code. The
 * fixture answers the open-panel event with a panel of its own, and raising the power-up start
 * event then fills the wheel and hands out bullets. Tests must let that walk-in finish before they
 * touch balloons or bullets. From there they click buttons, step simulated time past each delay
 * and read back the panel, the wheel's places, the station and the recorded payments.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/player/CameraLook.h"
#include "game/powerups/BalloonMiniGame.h"
#include "game/powerups/ItemHolder.h"
#include "game/powerups/PopItem.h"
#include "game/powerups/UI_BalloonGame.h"
#include "tests/game/powerups/PowerupTestSupport.h"

namespace game::test {
namespace {

TEST(UI_BalloonGame_Prompt, WarnsOfTheLastTwoShotsAndOfNone) {
    // Three is the first count without a prompt, and no prompt is an empty optional rather than an
    // empty string.
    const std::pair<int, std::optional<std::string>> cases[] = {{0, "Out Of Bullets"},
                                                                {1, "Last 1 Shots"},
                                                                {2, "Last 2 Shots"},
                                                                {3, std::nullopt},
                                                                {8, std::nullopt}};
    for (const auto& [bullets, prompt] : cases)
        EXPECT_EQ(UI_BalloonGame::PromptFor(bullets), prompt) << bullets;
}

TEST(UI_BalloonGame_Reward, OneCoinPerFivePointsWithTheRestDropped) {
    // Whole division by five: 9 points give 1 coin and lose 4, 27 give 5 and lose 2.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {27, 5}};
    for (const auto& [score, coins] : cases)
        EXPECT_EQ(UI_BalloonGame::Results::RewardFor(score), coins) << score;
}

/// A wheel of three places straight ahead of the player, the middle one at the wheel's hub (so the
/// centre ray finds its balloon however the wheel turns), one balloon-shooter station, and the panel
/// built in code with everything its template has.
class BalloonShooterTest : public PowerupTest {
public:
    // The event handlers go in first, so no panel request or sound raised during the later setup
    // or the test is missed.
    BalloonShooterTest() {
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels id, CanvasType) { return BuildPanel(id); });
        // The tests have no direct signal for the results appearing, so these two sounds stand for
        // it. Counting them shows up a second showing that the overlay's state alone would hide.
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, [this](SoundEffect s, float) {
            if (s == SoundEffect::Success3) ++resultsShown;
            if (s == SoundEffect::TaskDone) ++taskDone;
        });
        // The preferences outlive a test.
        UserPrefs::SetValue(UI_BalloonGame::HighscoreKey, 0);
        station = BuildStation(PowerupType::BaloonShooter);
        eng::SceneObject* root = world().CreateObject("Wheel");
        // Kept inactive while the references are filled in, so the game first becomes active with
        // its rotor, places and template already set.
        root->SetActive(false);
        eng::SceneObject* rotorObject = world().CreateObject("Rotor", &root->transform());
        rotorObject->transform().SetPosition({0.f, 0.f, 3.f});
        game = root->AddComponent<BalloonMiniGame>();
        game->rotor = &rotorObject->transform();
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject* h =
                world().CreateObject("Holder" + std::to_string(i), &rotorObject->transform());
            // Places sit at x = -2, 0 and 2 on the rotor. The rotor turns about z, so the one at 0
            // stays put while the outer two circle it.
            h->transform().SetLocalPosition({static_cast<float>(i - 1) * 2.f, 0.f, 0.f});
            auto* holder = h->AddComponent<ItemHolder>();
            holder->display = world().CreateObject("Display", &h->transform());
            holders.push_back(holder);
            game->allItems.push_back(holder);
        }
        game->itemTemplates.resize(1);
        game->itemTemplates[0].name = "Props/Balloon_Pop";
        // Activation comes last and is followed by one frame, so each test begins with a wheel
        // that has already had an update.
        root->SetActive(true);
        tw.Step();
    }
    // The handlers capture this fixture and the events outlive it, so both must be detached or a
    // later test would call into a destroyed object.
    ~BalloonShooterTest() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
    }

    eng::Text* Label(eng::SceneObject* parent, const char* name) {
        return world().CreateObject(name, &parent->transform())->AddComponent<eng::Text>();
    }
    eng::Button* Press(eng::SceneObject* parent, const char* name) {
        return world().CreateObject(name, &parent->transform())->AddComponent<eng::Button>();
    }
    // Runs again for a replay, so each call makes a whole new panel and the count tells the tests
    // how many were opened. The object stays inactive until its references are set.
    eng::SceneObject* BuildPanel(UIPanels id) {
        ++panelsOpened;
        eng::SceneObject* o = world().CreateObject(ToString(id));
        o->SetActive(false);
        o->AddComponent<UIPanel>();
        auto* ui = o->AddComponent<UI_BalloonGame>();
        ui->aim = &world().CreateObject("Aim", &o->transform())->transform();
        ui->fireBtn = Press(o, "Fire");
        ui->closeBtn = Press(o, "Close");
        ui->scoreTxt = Label(o, "Score");
        ui->bulletsTxt = Label(o, "Bullets");
        ui->shotPrompt = world().CreateObject("Prompt", &o->transform());
        ui->shotPrompt->SetActive(false);
        ui->promptTxt = Label(o, "PromptText");
        eng::SceneObject* overlay = world().CreateObject("Results", &o->transform());
        overlay->SetActive(false);
        ui->results.overlay = overlay;
        ui->results.scoreTxt = Label(overlay, "Score");
        ui->results.bestScoreTxt = Label(overlay, "Best");
        ui->results.cashText = Label(overlay, "Cash");
        eng::SceneObject* badge = world().CreateObject("NewBest", &overlay->transform());
        badge->SetActive(false);
        ui->results.highscore = badge;
        ui->results.closeButton = Press(overlay, "Close");
        ui->results.resumeBtn = Press(overlay, "Resume");
        ui->results.replayBtn = Press(overlay, "Replay");
        o->SetActive(true);
        // From here the tests talk to the newest panel; a replaced one is no longer reachable
        // through this field.
        panel = ui;
        return o;
    }

    // Invokes the handler directly, without a pointer or a check that the button is visible. The
    // replay test relies on this to press Replay while the results overlay is still hidden.
    static void Click(const eng::Ref<eng::Button>& b) { b->onClick.Invoke(); }
    static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text() : std::string(); }

    /// Granted, walked in and turned: the panel has its bullets.
    void StartAndFace() {
        EventManager::Powerups::OnPowerupStart.Raise(PowerupType::BaloonShooter);
        // Long enough for the walk and the turn to end; the bullets are checked after this same
        // wait in the start test.
        tw.StepSeconds(1.2f);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->initialized());
    }
    /// The balloon in the hub's place, in the centre ray's way, made of `kind`.
    PopItem* Middle(BalloonItemType kind) {
        // Null when the place holds no balloon, which callers assert against. Changing the type of
        // the balloon already there makes the shot's outcome certain instead of depending on what
        // was drawn.
        PopItem* item = holders[1]->item.Get();
        if (item) item->type = kind;
        return item;
    }
    /// Takes the hub's place off the wheel: every shot then goes past it.
    void EmptyMiddle() {
        ItemHolder* middle = holders[1];
        // The place leaves both lists before it is destroyed, so neither keeps a dangling pointer.
        // Afterwards index 1 means the former third place.
        game->allItems.erase(game->allItems.begin() + 1);
        holders.erase(holders.begin() + 1);
        world().DestroyImmediate(&middle->gameObject());
    }
    int ItemsIn(const ItemHolder* holder) const {
        // Counts the items really under the place, so a leftover or doubled balloon shows even
        // when the holder's own reference looks right.
        return static_cast<int>(holder->gameObject().GetComponentsInChildren<PopItem>().size());
    }

    InteractableItem* station = nullptr;
    BalloonMiniGame* game = nullptr;
    // In the same order as the game's own list, which lets EmptyMiddle erase the same index from
    // both.
    std::vector<ItemHolder*> holders;
    // A Ref turns false once its panel is destroyed, which is how the leaving test sees that the
    // panel is gone.
    eng::Ref<UI_BalloonGame> panel;
    int panelsOpened = 0;
    int resultsShown = 0;
    int taskDone = 0;
};

TEST_F(BalloonShooterTest, Start_FillsTheWheelAndGivesSixBulletsOnceTheViewIsOnIt) {
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::BaloonShooter);
    // The station is closed at once on the grant, before the walk-in has taken any time.
    EXPECT_FALSE(station->CanInteract());
    EXPECT_EQ(Sent("Gameplay:Interaction:BalloonShooter:Start"), 1);
    ASSERT_TRUE(panel);
    tw.StepSeconds(1.2f);
    EXPECT_EQ(panel->bulletsCount, 6);
    EXPECT_EQ(TextOf(panel->bulletsTxt), "6");
    for (const ItemHolder* h : holders) {
        EXPECT_TRUE(h->item);
        EXPECT_FALSE(h->display->activeSelf());
    }
}

TEST_F(BalloonShooterTest, Wheel_TurnsFasterEveryFiveSecondsAndRefillsEveryEmptiedPlace) {
    StartAndFace();
    EXPECT_FLOAT_EQ(game->targetSpeed, BalloonMiniGame::kBaseSpeed);
    const float angle = game->rotor->localEulerAngles().z;
    tw.Step();
    EXPECT_NE(game->rotor->localEulerAngles().z, angle);
    // Each change draws from 0.5 to 1.5 times the base at the difficulty reached, which then grows by 0.05.
    for (float difficulty : {1.f, 1.05f, 1.1f}) {
        // Slightly more than five seconds, so each pass crosses one speed change. In the third
        // pass the difficulty is 1.1, so the target must lie between 1.1 and 3.3, and the
        // difficulty then reads 1.15.
        tw.StepSeconds(5.05f);
        EXPECT_NEAR(game->difficulty, difficulty + 0.05f, 1e-4f);
        EXPECT_GE(game->targetSpeed, 0.5f * 2.f * difficulty - 1e-4f);
        EXPECT_LE(game->targetSpeed, 1.5f * 2.f * difficulty + 1e-4f);
    }

    // A shot place gets a new balloon a second later; so does one whose balloon timed out.
    PopItem* shot = Middle(BalloonItemType::Pop);
    ASSERT_NE(shot, nullptr);
    Click(panel->fireBtn);
    tw.StepSeconds(0.9f);
    // The holder keeps the shot balloon until its replacement comes, so 0.9 s after the shot it is
    // unchanged and at 1.1 s it is a different one.
    EXPECT_EQ(holders[1]->item.Get(), shot);
    tw.StepSeconds(0.2f);
    ASSERT_TRUE(holders[1]->item);
    EXPECT_NE(holders[1]->item.Get(), shot);
    // Held as a Ref so that it reads false once the balloon is destroyed; a raw pointer could not
    // tell.
    const eng::Ref<PopItem> first = holders[0]->item;
    tw.StepSeconds(20.f);
    EXPECT_FALSE(first) << "timed out and replaced";
    EXPECT_TRUE(holders[0]->item);
}

// Points and bullets as they stand right after one shot from a full six.
struct KindCase {
    BalloonItemType kind;
    int points;
    int bulletsAfter;
};

class BalloonKindTest : public BalloonShooterTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BalloonKindTest, AShotItemScoresGivesBulletsOrEndsTheGame) {
    const KindCase& k = GetParam();
    StartAndFace();
    ASSERT_NE(Middle(k.kind), nullptr);
    Click(panel->fireBtn);
    EXPECT_EQ(panel->earnedPoints, k.points);
    EXPECT_EQ(panel->bulletsCount, k.bulletsAfter);
    EXPECT_EQ(TextOf(panel->bulletsTxt), std::to_string(k.bulletsAfter));
    const bool blast = k.kind == BalloonItemType::Blast;
    EXPECT_EQ(panel->gameEnded, blast);
    // Brackets the two-second delay before the results: still hidden at 1.9 s, shown at 2.1 s, and
    // only for the blast.
    tw.StepSeconds(1.9f);
    EXPECT_FALSE(panel->results.overlay->activeSelf());
    tw.StepSeconds(0.2f);
    EXPECT_EQ(panel->results.overlay->activeSelf(), blast);
    // After the blast the wheel is back to its displays and the stations are back.
    EXPECT_EQ(holders[0]->display->activeSelf(), blast);
    EXPECT_EQ(station->CanInteract(), blast);
    if (blast) {
        Click(panel->fireBtn);
        EXPECT_EQ(panel->bulletsCount, 5) << "no firing after the blast";
    }
}

// Each shot costs one bullet first: Pop gives one back (6 - 1 + 1 = 6), Bonus gives three (6 - 1 +
// 3 = 8) and Blast none (5).
INSTANTIATE_TEST_SUITE_P(Kinds, BalloonKindTest,
                         ::testing::Values(KindCase{BalloonItemType::Pop, 2, 6},
                                           KindCase{BalloonItemType::Bonus, 5, 8},
                                           KindCase{BalloonItemType::Blast, 0, 5}),
                         [](const auto& info) { return ToString(info.param.kind); });

TEST_F(BalloonShooterTest, OutOfBullets_PromptsTheLastShotsAndShowsTheResultsOnce) {
    StartAndFace();
    // With nothing in the centre ray's way each shot misses, so no balloon can give bullets back
    // and the count falls by one a click.
    EmptyMiddle();
    // The prompt after each of the six shots, when 5, 4, 3, 2, 1 and 0 bullets are left. An empty
    // entry means the label is not checked.
    const char* prompts[] = {"", "", "", "Last 2 Shots", "Last 1 Shots", "Out Of Bullets"};
    for (const char* expected : prompts) {
        Click(panel->fireBtn);
        if (*expected) {
            EXPECT_EQ(TextOf(panel->promptTxt), expected);
        }
        tw.StepSeconds(0.1f);
    }
    // A seventh press on an empty gun must neither take the count below zero nor bring the results
    // up a second time.
    Click(panel->fireBtn);
    EXPECT_EQ(panel->bulletsCount, 0);
    tw.StepSeconds(2.1f);
    EXPECT_TRUE(panel->results.overlay->activeSelf());
    EXPECT_EQ(TextOf(panel->results.cashText), "+0");
    // Leaves time for a wrongly scheduled second showing to be counted.
    tw.StepSeconds(3.f);
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(taskDone, 1);
}

// Two reasons to end meet in one shot, the blast and the empty gun, and they must lead to a single
// ending.
TEST_F(BalloonShooterTest, TheLastBulletOnTheBlastShowsTheResultsOnce) {
    StartAndFace();
    panel->bulletsCount = 1;
    ASSERT_NE(Middle(BalloonItemType::Blast), nullptr);
    Click(panel->fireBtn);
    tw.StepSeconds(4.f);
    EXPECT_TRUE(panel->results.overlay->activeSelf());
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(taskDone, 1);
}

TEST_F(BalloonShooterTest, Results_ANewBestShowsTheBadgeAndIsSavedButAnEqualScoreIsNot) {
    const std::tuple<int, int, bool> cases[] = {{3, 7, true}, {7, 7, false}};
    for (const auto& [best, score, badge] : cases) {
        UserPrefs::SetValue(UI_BalloonGame::HighscoreKey, best);
        // Used on its own with just the badge and the best-score label set, so ShowResults has to
        // cope with its other references being empty.
        UI_BalloonGame::Results r;
        eng::SceneObject* newBest = world().CreateObject("NewBest");
        newBest->SetActive(false);
        r.highscore = newBest;
        r.bestScoreTxt = Label(newBest, "Best");
        r.ShowResults(score);
        EXPECT_EQ(newBest->activeSelf(), badge) << best;
        EXPECT_EQ(UserPrefs::GetValue(UI_BalloonGame::HighscoreKey, 0), std::max(best, score));
        EXPECT_EQ(TextOf(r.bestScoreTxt), std::to_string(std::max(best, score)));
        // Both cases score 7, which pays 7 / 5 = 1 coin whether or not it is a new best.
        EXPECT_EQ(r.cashReward, 1);
    }
}

TEST_F(BalloonShooterTest, Leaving_PaysNothingDuringPlayAndTheRewardAfterTheResults) {
    StartAndFace();
    panel->earnedPoints = 12;
    // Closing before the results forfeits the 12 points, yet the station and the displays still
    // come back.
    Click(panel->closeBtn);
    tw.Step();
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(panel);
    EXPECT_TRUE(station->CanInteract());
    EXPECT_TRUE(holders[0]->display->activeSelf());

    StartAndFace();
    panel->earnedPoints = 12;
    panel->bulletsCount = 1;
    // The last shot has to miss, or its points would change the 12 that the payment is worked out
    // from.
    EmptyMiddle();
    Click(panel->fireBtn);
    tw.StepSeconds(2.1f);
    // Both ways out are pressed in turn, and together they must pay once: 12 / 5 = 2 coins.
    Click(panel->results.resumeBtn);
    Click(panel->results.closeButton);
    tw.Step();
    EXPECT_EQ(paid, std::vector<int>{2});
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].itemName, "BalloonShooter");
}

TEST_F(BalloonShooterTest, LookTurnsNoFurtherThanThirtyDegreesAsideAndFifteenUpOrDown) {
    StartAndFace();
    // The side limit is measured from the heading the player has after the walk-in, while the up
    // and down limit is measured from level.
    const float startYaw = refs->transform().localEulerAngles().y;
    // Far right and far down, then far left and far up.
    tw.input().Drag({300.f, 900.f}, {1000.f, 200.f}, 0.3f);
    tw.StepUntilInputDone();
    tw.Step(10);
    // Euler angles may read as 345 where -15 is meant, so they are brought to a signed range
    // before comparing.
    EXPECT_NEAR(CameraLook::NormalizeAngle(refs->transform().localEulerAngles().y - startYaw), 30.f, 0.01f);
    EXPECT_NEAR(CameraLook::NormalizeAngle(playerCamera->transform().localEulerAngles().x), 15.f, 0.01f);
    // One drag from limit to limit, which shows that the clamp holds on both sides and does not
    // stick at the first.
    tw.input().Drag({1000.f, 200.f}, {20.f, 1800.f}, 0.3f);
    tw.StepUntilInputDone();
    tw.Step(10);
    EXPECT_NEAR(CameraLook::NormalizeAngle(refs->transform().localEulerAngles().y - startYaw), -30.f, 0.01f);
    EXPECT_NEAR(CameraLook::NormalizeAngle(playerCamera->transform().localEulerAngles().x), -15.f, 0.01f);
}

struct EndCase {
    bool replay;
};

class BalloonEndTest : public BalloonShooterTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BalloonEndTest, RefillsAndTimeOutsPendingAtTheEndOrAReplayAreCancelled) {
    StartAndFace();
    ASSERT_NE(Middle(BalloonItemType::Pop), nullptr);
    Click(panel->fireBtn);
    // Leaves the refill of the shot place still pending when the game is closed or replayed.
    tw.StepSeconds(0.3f);
    // Within the refill's second.
    if (GetParam().replay) {
        Click(panel->results.replayBtn);
        // Gives the second panel the same time to get ready as the first had.
        tw.StepSeconds(1.2f);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panelsOpened, 2);
    } else {
        Click(panel->closeBtn);
    }
    // Past the refill's second and every balloon's longest stay.
    tw.StepSeconds(21.f);
    for (const ItemHolder* h : holders) {
        // After a replay each place holds exactly one balloon; a refill surviving from the first
        // round would add another. After closing, one that still fired would leave a balloon on an
        // idle wheel.
        EXPECT_EQ(ItemsIn(h), GetParam().replay ? 1 : 0);
        EXPECT_EQ(h->display->activeSelf(), !GetParam().replay);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, BalloonEndTest, ::testing::Values(EndCase{false}, EndCase{true}),
                         [](const auto& info) {
                             return std::string(info.param.replay ? "Replay" : "Close");
                         });

}  // namespace
}  // namespace game::test
