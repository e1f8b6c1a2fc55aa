/*
 * Checks when the daily rewards panel may be offered and what a claim pays, saves and reports. The
 * tests replace the panel's clock with a settable number of ticks and collect the coins paid
 * through the cash event. Open builds a new panel that takes its day from the saved preferences,
 * and Claim presses its button and runs the frame in which it closes. Progress passes from one
 * panel to the next through those preferences alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/framework/Constants.h"
#include "game/progression/DailyRewardsData.h"
#include "game/progression/RewardItem.h"
#include "game/progression/UI_DailyRewards.h"
#include "tests/game/progression/OnboardingTestSupport.h"

namespace game::test {
namespace {

using eng::Preferences;
constexpr int64_t kDay = UI_DailyRewards::kTicksPerDay;
// Ticks in a minute, at 10,000,000 to the second. Test times are a midnight plus or minus a number
// of these.
constexpr int64_t kMinute = 600000000LL;
/// A local midnight, as ticks.
constexpr int64_t kToday = 739246LL * kDay;

class DailyRewardsTest : public OnboardingTest {
public:
    DailyRewardsTest() {
        // The panel's clock reads the member now on each call, so assigning to now moves the time
        // at once. The function is static and captures this, so the destructor must clear it.
        UI_DailyRewards::localNowTicks = [this] { return now; };
        EventManager::Economy::AddCash.Attach(
            &paid, [this](int amount, eng::Vector3, eng::Transform*, CanvasType) { paid.push_back(amount); });
    }
    ~DailyRewardsTest() override {
        UI_DailyRewards::localNowTicks = nullptr;
        EventManager::Economy::AddCash.DetachOwner(&paid);
    }

    /// A calendar panel with seven cells over gifts of the given coins, as it opens.
    UI_DailyRewards& Open(std::vector<int> coins = {10, 20, 30, 40, 0, 60, 70}) {
        // coins needs at least kDays entries, since the loop below indexes it without a check. The
        // default has a 0 for the fifth day, to cover a gift without coins.
        auto data = std::make_shared<DailyRewardsData>();
        for (int i = 0; i < DailyRewardsData::kDays; ++i)
            data->rewards[i].cash = coins[i];
        eng::SceneObject* root = tw.world().CreateObject("UI_DailyRewards");
        // The panel stays inactive until its data, cells and button are set. Activating it at the
        // end opens it at once: tests read rewardDay with no frame in between.
        root->SetActive(false);
        auto* panel = root->AddComponent<UI_DailyRewards>();
        panel->rewardsData = data;
        // Each call makes new cells, so the pointers kept here belong to the latest panel.
        cells.clear();
        for (int i = 0; i < DailyRewardsData::kDays; ++i) {
            eng::SceneObject* cell = tw.world().CreateObject("Day" + std::to_string(i + 1));
            auto* item = cell->AddComponent<RewardItem>();
            eng::SceneObject* claimed = tw.world().CreateObject("Claimed");
            claimed->SetActive(false);
            item->claimedIcon = eng::Ref<eng::SceneObject>(claimed);
            cells.push_back(item);
            panel->rewardItems.push_back(eng::Ref<RewardItem>(item));
        }
        panel->claimButton =
            eng::Ref<eng::Button>(tw.world().CreateObject("Claim")->AddComponent<eng::Button>());
        root->SetActive(true);
        return *panel;
    }
    void Claim(UI_DailyRewards& panel) {
        // The click pays and saves, and the step after it lets the frame end, which destroys the
        // panel. A caller must not use its panel reference after this.
        panel.claimButton.Get()->onClick.Invoke();
        tw.Step();
    }

    // Noon of the test day: 12 * 60 minutes after midnight. It is far from both ends of the date.
    int64_t now = kToday + 12 * 60 * kMinute;
    std::vector<int> paid;
    std::vector<RewardItem*> cells;
};

// The rule compares calendar dates, not elapsed time. A claim at 23:59 allows a new one two
// minutes later at 00:01, while a claim at 00:05 still blocks one at 20:00, almost 20 hours later.
// An unreadable saved date counts as no claim, so it cannot lock the player out.
TEST_F(DailyRewardsTest, CanShowReward_OnlyAfterTheOnboardingAndOncePerLocalDate) {
    struct Case {
        const char* name;
        bool onboarded;
        std::string saved;
        int64_t now;
        bool shows;
    } cases[] = {
        {"not onboarded, never claimed", false, "", kToday, false},
        {"not onboarded, claimed long ago", false, std::to_string(kToday - 30 * kDay), kToday, false},
        {"no saved date", true, "", kToday, true},
        {"claimed earlier today", true, std::to_string(kToday + 5 * kMinute), kToday + 20 * 60 * kMinute,
         false},
        {"claimed at 23:59, offered at 00:01", true, std::to_string(kToday - kMinute), kToday + kMinute,
         true},
        {"a week missed", true, std::to_string(kToday - 8 * kDay), kToday, true},
        {"bad saved date", true, "yesterday-ish", kToday, true},
        {"saved date with trailing text", true, std::to_string(kToday) + "x", kToday, true},
    };
    // Each case writes both preferences and the clock, so no case depends on the one before it.
    for (const Case& c : cases) {
        Preferences::SetInt("OnBoardingDone", c.onboarded ? 1 : 0);
        Preferences::SetString(CONSTANTS::REWARD_CLAIM_DATE, c.saved);
        now = c.now;
        EXPECT_EQ(UI_DailyRewards::CanShowReward(), c.shows) << c.name;
    }
    // The clock still stands at kToday from the last case, so yesterday's midnight is kToday -
    // kDay.
    Preferences::SetString(CONSTANTS::REWARD_CLAIM_DATE, "");
    EXPECT_EQ(UI_DailyRewards::LastClaimDate(), kToday - kDay) << "no claim reads as yesterday at midnight";
}

TEST_F(DailyRewardsTest, Claim_PaysTheDaysCoinsSavesTheMomentMovesOnAndCloses) {
    Preferences::SetInt("OnBoardingDone", 1);
    UI_DailyRewards& panel = Open();
    EXPECT_EQ(panel.rewardDay, 0);
    EXPECT_TRUE(cells[0]->isUnlocked);
    EXPECT_EQ(Designs("Gameplay:DailyRewards:Day0:Show"), 1);
    Claim(panel);
    EXPECT_EQ(paid, std::vector<int>{10});
    // The saved value is the exact moment of the claim, here noon, and not its midnight. The date
    // is worked out when it is read back.
    EXPECT_EQ(Preferences::GetString(CONSTANTS::REWARD_CLAIM_DATE, ""), std::to_string(now));
    // This is the number of claims made so far and so the index of the next gift, while the events
    // below still name the day just claimed, 0.
    EXPECT_EQ(Preferences::GetInt(CONSTANTS::CLAIMED_REWARD_DAY, 0), 1);
    EXPECT_EQ(Designs("Gameplay:DailyRewards:Day0:Claim"), 1);
    EXPECT_EQ(Designs("DailyRewards:Day0:Panel:Close"), 1);
    EXPECT_EQ(Sounds(SoundEffect::TaskDone), 1);
    EXPECT_FALSE(UI_DailyRewards::CanShowReward());
    EXPECT_EQ(tw.world().Find("UI_DailyRewards"), nullptr) << "destroyed at the end of the claim's frame";
}

TEST_F(DailyRewardsTest, Calendar_SevenClaimsWrapToAnUnclaimedFirstDayAndAZeroGiftStillCounts) {
    Preferences::SetInt("OnBoardingDone", 1);
    for (int day = 0; day < 7; ++day) {
        // Each pass moves on one full day, which makes the claim saved by the previous pass a day
        // old and the next gift available.
        now = kToday + day * kDay;
        ASSERT_TRUE(UI_DailyRewards::CanShowReward()) << day;
        UI_DailyRewards& panel = Open();
        EXPECT_EQ(panel.rewardDay, day);
        // Cells before the current day must be restored as claimed from the saved count, since
        // every panel starts with new cells.
        for (int i = 0; i < day; ++i)
            EXPECT_TRUE(cells[i]->claimed()) << "cell " << i << " on day " << day;
        Claim(panel);
    }
    // Seven claims leave six payments: the fifth gift has 0 coins and raises no cash event, yet it
    // moves the calendar on.
    EXPECT_EQ(paid, (std::vector<int>{10, 20, 30, 40, 60, 70})) << "the 0-coin gift pays nothing";
    EXPECT_EQ(Designs("Gameplay:DailyRewards:Day4:Claim"), 1) << "but is claimed";
    EXPECT_EQ(Preferences::GetInt(CONSTANTS::CLAIMED_REWARD_DAY, 0), 7);
    // The clock goes from day 6 to day 9, so two days pass without a claim. The saved count is
    // still 7 and wraps to day 0 when the panel opens, with every cell unclaimed again.
    now += 3 * kDay;
    UI_DailyRewards& panel = Open();
    EXPECT_EQ(panel.rewardDay, 0) << "missed days do not reset it, seven claims wrap it";
    for (RewardItem* cell : cells)
        EXPECT_FALSE(cell->claimed());
    EXPECT_TRUE(cells[0]->isUnlocked);
}

}  // namespace
}  // namespace game::test
