/*
 * Checks which task the quick-task popup offers, how it can be paid for and what each way out of
 * it triggers. Open instantiates the shipped popup, swaps in the test's own task list and steps
 * once so that the popup makes its choice. The tests then invoke the buttons and compare the
 * recorded power-ups, spent coins, interstitials and design events. Both a purchase and a paid
 * video lead to a power-up start, while closing leads at most to an interstitial.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/UserPrefs.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/OfferItem.h"
#include "game/rewards/UI_PopUp_QuickTask.h"
#include "game/services/MenuAds.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// The shipped quick-task popup over a task list of the test's; power-up starts, coins spent and
/// interstitials are recorded.
class QuickTaskTest : public OfferFixture {
protected:
    QuickTaskTest() {
        RecordInterstitials();
        EventManager::Powerups::OnPowerupStart.Attach(this, [this](PowerupType t) { started.push_back(t); });
        EventManager::Economy::ConsumeCash.Attach(
            this, [this](int amount, eng::Vector3, eng::Transform*, CanvasType) { spent.push_back(amount); });
    }
    ~QuickTaskTest() override {
        // These hooks are static and their handlers capture this fixture, so they are removed
        // before the members they write to are destroyed.
        MenuAds::showInterstitial = nullptr;
        AggressiveAdsManager::IsAggressiveAdReady.DetachOwner(this);
        EventManager::Powerups::OnPowerupStart.DetachOwner(this);
        EventManager::Economy::ConsumeCash.DetachOwner(this);
    }
    /// Interstitials go to the test; the facade takes them over when it starts, so call again after.
    void RecordInterstitials() {
        MenuAds::showInterstitial = [this](std::function<void()> action, const std::string& placement) {
            interstitials.push_back(placement);
            action();
        };
    }
    // The heading is built from the unlock level, so tasks with different levels can be told apart
    // by either one.
    static QuickTask Task(int unlockLevel, PowerupType type, int cost = 0, bool isRad = false) {
        QuickTask t;
        t.heading = "Task " + std::to_string(unlockLevel);
        t.unlockLevel = unlockLevel;
        t.type = type;
        t.cost = cost;
        t.isRad = isRad;
        return t;
    }
    /// Opens the popup on these tasks; it picks one when it starts.
    UI_PopUp_QuickTask& Open(std::vector<QuickTask> list) {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_Popup_QuickTask");
        EXPECT_NE(o, nullptr);
        popup = o->GetComponent<UI_PopUp_QuickTask>();
        // A new list object is assigned instead of editing the one from the template, so other
        // holders of the template's list are not changed. This has to happen before the step
        // below, in which the popup picks its task.
        popup->tasks = std::make_shared<QuickTaskList>();
        popup->tasks->tasks = std::move(list);
        tw.Step();
        return *popup;
    }
    void Close() {
        // Removes the popup at once without going through its close button, so no skip event or
        // interstitial gets into the records.
        tw.world().DestroyImmediate(&popup->gameObject());
        popup = nullptr;
    }
    bool IsOpen() const { return tw.Find("UI_Popup_QuickTask") != nullptr; }
    bool Shown(const eng::Ref<eng::Button>& b) const { return b.Get()->gameObject().activeSelf(); }

    UI_PopUp_QuickTask* popup = nullptr;
    std::vector<std::string> interstitials;
    std::vector<PowerupType> started;
    std::vector<int> spent;
};

TEST_F(QuickTaskTest, OffersOnlyTasksUnlockedForTheSavedDay) {
    // The levels sit on both sides of the second case's limit: 5 is just unlocked there and 6 is
    // just out of reach.
    const std::vector<QuickTask> list = {Task(1, PowerupType::Sprint), Task(2, PowerupType::Yoga),
                                         Task(5, PowerupType::Dartboard), Task(6, PowerupType::BowlingArena)};
    struct Case {
        int savedDayIndex;
        // The saved day index counts from zero and unlock levels from one. Index 0 therefore
        // offers level 1 alone, and index 4 offers levels up to 5.
        std::set<int> offered;  // unlock levels seen over many opens
    } cases[] = {{0, {1}}, {4, {1, 2, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedDayIndex);
        UserPrefs::SetValue("CurrentDay", c.savedDayIndex);
        std::set<int> seen;
        // One open shows a single pick, so the popup is opened 30 times to gather the whole range.
        // The comparison after the loop fails both for a locked task that turned up and for an
        // unlocked one that did not.
        for (int i = 0; i < 30; ++i) {
            Open(list);
            ASSERT_NE(popup->Selected(), nullptr);
            seen.insert(popup->Selected()->unlockLevel);
            EXPECT_EQ(popup->headingTxt.Get()->text(), popup->Selected()->heading);
            Close();
        }
        EXPECT_EQ(seen, c.offered);
    }
}

TEST_F(QuickTaskTest, BuyButtonOnlyForABuyableTaskTheWalletCanPayFor) {
    struct Case {
        const char* name;
        bool isRad;
        int cost;
        int cash;
        bool buy;
    } cases[] = {
        {"cost 50 with 40 coins", false, 50, 40, false},
        {"cost 50 with 50 coins", false, 50, 50, true},
        {"video only, however rich", true, 0, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserPrefs::SetTotalCash(c.cash);
        Open({Task(1, PowerupType::Sprint, c.cost, c.isRad)});
        EXPECT_EQ(Shown(popup->buyBtn), c.buy);
        // The two buttons exclude each other: a task that can be bought does not offer the video,
        // and one that cannot be bought falls back to it.
        EXPECT_EQ(Shown(popup->rAdBtn), !c.buy);
        if (c.buy) {
            EXPECT_EQ(popup->buyPrice.Get()->text(), std::to_string(c.cost));
        }
        Close();
    }
}

TEST_F(QuickTaskTest, BuyingSpendsTheCostAndStartsThePowerupJustAfterThePopupHasGone) {
    UserPrefs::SetTotalCash(60);
    Open({Task(1, PowerupType::Sprint, 50)});
    popup->buyBtn.Get()->onClick.Invoke();
    // The coins are spent inside the click, while the power-up waits until the popup has been
    // removed. The checks follow that order: spent at once, gone after one step, started within a
    // further 0.15 s.
    EXPECT_EQ(spent, std::vector<int>{50});
    EXPECT_TRUE(started.empty()) << "not while the popup is still up";
    tw.Step();
    EXPECT_FALSE(IsOpen());
    tw.StepSeconds(0.15f);
    EXPECT_EQ(started, std::vector<PowerupType>{PowerupType::Sprint});
    EXPECT_TRUE(Saw("Gameplay:UI:QuickTask:Buy:Click"));
    // Buying also closes the popup, so the close event is sent in addition to the buy event.
    EXPECT_TRUE(Saw("Gameplay:UI:QuickTask:Close:Click"));
}

TEST_F(QuickTaskTest, AVideoStartsTheTaskOnlyWhenItPays) {
    StartAds();
    // The refused video comes first, because it must leave the popup open and nothing started. The
    // start record is not cleared between rounds, so the one entry after the second round belongs
    // to the granted video.
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        Open({Task(1, PowerupType::WhackAToy, 0, true)});
        popup->rAdBtn.Get()->onClick.Invoke();
        ASSERT_TRUE(AnswerVideo(granted));
        tw.StepSeconds(0.2f);
        EXPECT_EQ(IsOpen(), !granted);
        EXPECT_EQ(started.size(), granted ? 1u : 0u);
        // A refused video leaves the popup standing, so it is removed by hand before the next
        // round opens another; after a granted one it has already closed itself.
        if (!granted) Close();
    }
    EXPECT_EQ(kit->Count("R:QuickTask"), 2);
    EXPECT_TRUE(Saw("Gameplay:UI:QuickTask:Rewarded:Claim"));
}

TEST_F(QuickTaskTest, Close_ShowsTheSkipInterstitialOnlyWithTheGateReadyAndNoOfferGranted) {
    StartAds();
    // StartAds has just put the facade's own interstitial hook in place, so the recording one must
    // be set again after it, not before.
    RecordInterstitials();
    struct Case {
        const char* name;
        bool gateReady;
        bool offerGranted;
        std::vector<std::string> interstitials;
    } cases[] = {
        {"gate ready", true, false, {"QuickTaskSkip"}},
        {"gate ready, an offer granted", true, true, {}},
        {"gate shut", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interstitials.clear();
        AggressiveAdsManager::IsAggressiveAdReady.DetachOwner(this);
        // The answer refers to the current row of the table, so the handler of the previous row is
        // detached first and each row gets its own.
        AggressiveAdsManager::IsAggressiveAdReady.Attach(this, [&c] { return c.gateReady; });
        LockFirst(3);
        popup = nullptr;
        Open({Task(1, PowerupType::Sprint, 0, true)});
        if (c.offerGranted) {
            // A customization offer inside the popup is claimed by video here, not the task
            // itself. That sets isRewarded, and a player who has just watched a video is not shown
            // the skip interstitial on closing.
            popup->offers.customizationOffers[0].Get()->rAdBtn.Get()->onClick.Invoke();
            ASSERT_TRUE(AnswerVideo(true));
            ASSERT_TRUE(popup->offers.isRewarded);
        }
        popup->closeBtn.Get()->onClick.Invoke();
        tw.StepSeconds(0.4f);
        EXPECT_EQ(interstitials, c.interstitials);
        EXPECT_FALSE(IsOpen());
        // Closing is not a way to get the task, even when an offer inside the popup was granted.
        EXPECT_TRUE(started.empty());
    }
}

}  // namespace
}  // namespace game::test
