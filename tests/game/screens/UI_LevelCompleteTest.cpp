/*
 * Opens the end-of-day panel, from its asset or built by hand, and checks its badge meter, its
 * exits and its choice of button row. The fixture replaces the interstitial hook and listens on
 * static events, so a test calls the panel's click methods and then compares what was recorded and
 * what reached the preferences. Preferences and remote values have to be set before the panel
 * opens, because the results are checked straight after opening, without a frame in between. A
 * panel that does not remove itself must be destroyed before the next case opens another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/progression/DayManager.h"
#include "game/screens/UI_LevelComplete.h"
#include "game/services/MenuAds.h"
#include "tests/game/framework/FrameworkTestSupport.h"
#include "tests/game/framework/RemoteValues.h"

namespace game::test {
namespace {

/// The shipped end-of-day panel, its interstitials answered by the test (shown or not, the action
/// runs), the coins and day starts it raises recorded.
class LevelCompleteTest : public FrameworkTest {
public:
    LevelCompleteTest() {
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        eng::Preferences::Open(tw.dataDir() / eng::Preferences::kFileName);
        // Every request is recorded, but only the "NextLevel" action is run. For other placements,
        // such as "OnClickHome" and "OnClickRetry", the action is dropped, so whatever it would do
        // never happens in these tests.
        MenuAds::showInterstitial = [this](std::function<void()> action, const std::string& placement) {
            placements.push_back(placement);
            if (placement == "NextLevel") action();
        };
        EventManager::Economy::AddCash.Attach(
            this, [this](int amount, eng::Vector3, eng::Transform*, CanvasType) { coins.push_back(amount); });
        EventManager::Day::StartDay.Attach(this, [this] { ++dayStarts; });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect e, float) { sounds.push_back(e); });
    }
    // The hook and the handlers are static and capture this, so they must be removed before the
    // fixture dies, or a later raise would call into a dead object.
    ~LevelCompleteTest() override {
        MenuAds::showInterstitial = nullptr;
        EventManager::Economy::AddCash.DetachOwner(this);
        EventManager::Day::StartDay.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        eng::sdk::GameAnalyticsSdk::Shutdown();
        eng::Preferences::Close();
    }
    // Gives null when the asset cannot be instantiated or lacks the component, so callers assert
    // on the result before using it.
    UI_LevelComplete* Open() {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_LevelComplete");
        return o ? o->GetComponent<UI_LevelComplete>() : nullptr;
    }
    // Looks the image up by path at each call and checks nothing on the way, so a panel must be
    // open.
    eng::Image* Fill() const {
        return tw.Find("UI_LevelComplete/Window/Badge/Outline/Fill")->GetComponent<eng::Image>();
    }

    std::vector<std::string> placements;
    std::vector<int> coins;
    std::vector<SoundEffect> sounds;
    int dayStarts = 0;
};

// One finished day adds 0.51: 0 becomes 0.51, and 0.2 becomes 0.71. From 0.51 the sum is 1.02,
// which completes the badge, so the next level is saved with 0 and the extra 0.02 is not carried
// over. The picture lags behind the save: the completed badge keeps its own sprite and fills to 1.
// A saved level of 7 is shown with the fifth badge and saved back as 5.
TEST_F(LevelCompleteTest, BadgeMeter_SavesTheStepAtOnceAndFillsToItOverTheAnimation) {
    struct Case {
        const char* name;
        int level;
        float percent;
        int savedLevel;
        float savedPercent;
        const char* sprite;
        float shownFill;
        bool successSound;
    } cases[] = {
        {"a fresh player", 0, 0.f, 0, 0.51f, "Badge1_Fill", 0.51f, false},
        {"the second day raises the level", 0, 0.51f, 1, 0.f, "Badge1_Fill", 1.f, true},
        {"mid-way on a later badge", 2, 0.2f, 2, 0.71f, "Badge3_Fill", 0.71f, false},
        {"beyond the last badge", 7, 0.51f, 5, 0.f, "Badge5_Fill", 1.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        eng::Preferences::SetInt(UI_LevelComplete::BadgeLevelKey, c.level);
        eng::Preferences::SetFloat(UI_LevelComplete::BadgePercentKey, c.percent);
        UI_LevelComplete* panel = Open();
        ASSERT_NE(panel, nullptr);
        // Saved before any of the fill is shown, so leaving at once still counts the day.
        EXPECT_EQ(eng::Preferences::GetInt(UI_LevelComplete::BadgeLevelKey, -1), c.savedLevel);
        // The fallback of -1 cannot be mistaken for a saved result, so a key that was never
        // written fails the check.
        EXPECT_NEAR(eng::Preferences::GetFloat(UI_LevelComplete::BadgePercentKey, -1.f), c.savedPercent,
                    1e-4f);
        EXPECT_EQ(Fill()->spriteName(), c.sprite);
        EXPECT_NEAR(Fill()->fillAmount(), c.percent, 1e-4f) << "the old progress until 2.5 s";
        // Goes past the 2.5 s hold and the fill that follows, so the final amount and the sound
        // can be read.
        tw.StepSeconds(3.1f);
        EXPECT_NEAR(Fill()->fillAmount(), c.shownFill, 1e-3f);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundEffect::Success2), c.successSound ? 1 : 0);
        // Removed at once rather than at the end of a frame, so Fill() in the next case cannot
        // find this panel by the same path.
        tw.world().DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(LevelCompleteTest, BadgeMeter_WithoutBadgesIsLoggedAndHidden) {
    eng::SceneObject* o = tw.world().CreateObject("UI_LevelComplete");
    // Kept inactive while it is put together, so the component starts only when both images are
    // assigned. Activating it is what produces the log line checked below.
    o->SetActive(false);
    auto* panel = o->AddComponent<UI_LevelComplete>();
    eng::SceneObject* outline = tw.world().CreateObject("Outline", &o->transform());
    panel->badgeUnfilledImaged = outline->AddComponent<eng::Image>();
    panel->badgefilledImaged =
        tw.world().CreateObject("Fill", &outline->transform())->AddComponent<eng::Image>();
    o->SetActive(true);
    EXPECT_TRUE(tw.log().Saw("badgesData is empty"));
    EXPECT_FALSE(outline->activeSelf());
    // The day still counts without any badge to show: the step from 0 to 0.51 is saved.
    EXPECT_NEAR(eng::Preferences::GetFloat(UI_LevelComplete::BadgePercentKey, -1.f), 0.51f, 1e-4f);
    // Runs through the time the fill would take. No check follows, so this only shows that the
    // panel survives it without badge data.
    tw.StepSeconds(3.1f);
}

// Next pays 50 and a granted reward pays 100, and whichever comes first closes the other way out.
// Retry moves the saved day from 6 back to 5 and pays nothing, while Home leaves the day alone.
// The placement lists also prove that an ignored press asks for no second interstitial.
TEST_F(LevelCompleteTest, Exits_PayAndStartTheNextDayAtMostOnce) {
    struct Case {
        const char* name;
        std::function<void(UI_LevelComplete&)> play;
        std::vector<int> coins;
        int dayStarts;
        int savedDay;
        std::vector<std::string> placements;
    } cases[] = {
        {"Next", [](UI_LevelComplete& p) { p.OnNextButtonClick(); }, {50}, 1, 6, {"NextLevel"}},
        {"Next pressed twice",
         [](UI_LevelComplete& p) {
             p.OnNextButtonClick();
             p.OnNextButtonClick();
         },
         {50},
         1,
         6,
         {"NextLevel"}},
        {"2x granted",
         [](UI_LevelComplete& p) {
             // The click alone pays nothing; the 100 coins come with the reward callback.
             p.On2xRewardClick();
             p.On2xRewardReceived();
         },
         {100},
         1,
         6,
         {}},
        {"2x refused, then Next",
         [](UI_LevelComplete& p) {
             p.On2xRewardClick();
             // No reward callback came after the click, so Next must still work and pay its plain
             // 50.
             p.OnNextButtonClick();
         },
         {50},
         1,
         6,
         {"NextLevel"}},
        {"2x granted after Next",
         [](UI_LevelComplete& p) {
             p.OnNextButtonClick();
             // A reward that arrives late adds nothing to the 50 already paid.
             p.On2xRewardReceived();
         },
         {50},
         1,
         6,
         {"NextLevel"}},
        {"Home", [](UI_LevelComplete& p) { p.OnHomeButtonClick(); }, {}, 0, 6, {"OnClickHome"}},
        {"Retry from saved 6",
         [](UI_LevelComplete& p) { p.OnRetryButtonClick(); },
         {},
         0,
         5,
         {"OnClickRetry"}},
        {"Retry, then Next",
         [](UI_LevelComplete& p) {
             p.OnRetryButtonClick();
             // Retry has already claimed the exit, so this press neither pays nor starts a day.
             p.OnNextButtonClick();
         },
         {},
         0,
         5,
         {"OnClickRetry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coins.clear();
        placements.clear();
        dayStarts = 0;
        // Set again for each case, since Retry leaves 5 behind.
        eng::Preferences::SetInt(DayManager::kCurrentDayKey, 6);
        GameManager::isDayCompleted = true;
        UI_LevelComplete* panel = Open();
        ASSERT_NE(panel, nullptr);
        c.play(*panel);
        tw.Step();
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(dayStarts, c.dayStarts);
        EXPECT_EQ(eng::Preferences::GetInt(DayManager::kCurrentDayKey, -1), c.savedDay);
        EXPECT_EQ(placements, c.placements);
        // Expected coins tell the two endings apart: a paying exit destroys the panel and clears
        // the completed flag, while Home and Retry leave the panel standing with its button
        // disabled, and the test has to destroy it.
        if (!c.coins.empty()) {
            EXPECT_EQ(tw.Find("UI_LevelComplete"), nullptr) << "a paid panel is gone";
            EXPECT_FALSE(GameManager::isDayCompleted);
        } else {
            auto* next = tw.Find("UI_LevelComplete/Window/DefaultSeq/NextBtn")->GetComponent<eng::Button>();
            EXPECT_FALSE(next->interactable()) << "a scene load is on its way";
            tw.world().DestroyImmediate(&panel->gameObject());
        }
    }
}

// Only "1" among these values picks the remote row. Text that is no number, such as "abc", falls
// back to the default row just as "0" does, and exactly one row is active each time.
TEST_F(LevelCompleteTest, ButtonRow_PickedByTheRemoteSequenceKey) {
    struct Case {
        const char* value;
        bool remoteRow;
    } cases[] = {{"1", true}, {"0", false}, {"abc", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(DeliverRemoteValue(tw, "CompleteSeq", c.value));
        UI_LevelComplete* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(tw.Find("UI_LevelComplete/Window/RemoteSeq")->activeSelf(), c.remoteRow);
        EXPECT_EQ(tw.Find("UI_LevelComplete/Window/DefaultSeq")->activeSelf(), !c.remoteRow);
        tw.world().DestroyImmediate(&panel->gameObject());
        // Shut down after each case so that the next value is delivered to a fresh start of the
        // SDK.
        eng::sdk::GameAnalyticsSdk::Shutdown();
    }
}

}  // namespace
}  // namespace game::test
