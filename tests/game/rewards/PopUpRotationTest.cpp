/*
 * Runs the popup rotation against a hand-driven game clock and checks when a popup opens, which
 * one comes next, and what a day start opens. The fixture plays the panel system: it records each
 * request with the tick it came on and answers with an object carrying the component of that
 * popup. Tests raise the tick event in a loop, because the rotation counts those and not frames.
 * Much of the state involved is static, so the fixture and the looped cases put it back and
 * destroy each rotation before the next is added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/progression/DayData.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/rewards/PopUpRotation.h"
#include "game/rewards/RewardsTypes.h"
#include "game/rewards/SpinWheelHooks.h"
#include "game/rewards/UI_PopUp_SpecialDeal.h"
#include "game/rewards/UI_PopupSpinWheel.h"
#include "game/rewards/UI_PopupWhack.h"
#include "tests/game/framework/RemoteValues.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

/// The rotation on its own: the panel system is the test, which makes the popup asked for and
/// records it; the onboarding, the whack-a-toy handler and the spin wheel answer as each case says.
class PopUpRotationTest : public ::testing::Test {
protected:
    PopUpRotationTest() {
        RegisterRewardsTypes();
        // The slot to show next is static and survives the rotation that moved it, so each test
        // sets it back to the first.
        PopUpRotation::panelToShow = 0;
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels panel, CanvasType) -> eng::SceneObject* {
            // TickUntil raises the number before the event, so an entry carries the number of the
            // very second that opened the panel.
            opened.push_back({panel, tick});
            eng::SceneObject* made = tw.world().CreateObject(game::ToString(panel));
            if (panel == UIPanels::UI_PopupWhack) made->AddComponent<UI_PopupWhack>();
            if (panel == UIPanels::UI_PopupSpinWheel) made->AddComponent<UI_PopupSpinWheel>();
            if (panel == UIPanels::UI_Popup_SpecialDeals) made->AddComponent<UI_PopUp_SpecialDeal>();
            return made;
        });
        EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(this, [this] { return onboarded; });
        // Having a handler at all is what keeps the whack popup in the rotation; it does not need
        // to do anything.
        EventManager::Powerups::OnPowerupStart.Attach(this, [](PowerupType) {});
    }
    ~PopUpRotationTest() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(this);
        EventManager::Powerups::OnPowerupStart.DetachOwner(this);
        SpinWheelHooks::StartSpinWheel.DetachOwner(this);
        GameManager::isDayCompleted = false;
        EmergencyTaskManager::isEmergencyTaskActive = false;
        PopUpManager::SetPopUpDisabled(false);
        PopUpManager::popupDelayTimer = 0;
        eng::WaypointIndicator::ShowAll();
        eng::sdk::GameAnalyticsSdk::Shutdown();
    }
    PopUpRotation& AddRotation() {
        rotation = tw.world().CreateObject("PopUpManager")->AddComponent<PopUpRotation>();
        return *rotation;
    }
    /// Counted seconds up to `until`, running `before` ahead of each one.
    void TickUntil(int until, const std::function<void(int)>& before = {}) {
        // The count carries on between calls: TickUntil(200) followed by TickUntil(290) raises 90
        // more ticks, not 290.
        for (; tick < until;) {
            // The callback gets the number of the coming second, one ahead of `tick`, so a case
            // can set a condition that holds exactly while that second is counted.
            if (before) before(tick + 1);
            ++tick;
            EventManager::Timer::OnTickGameTime.Raise();
        }
    }
    std::vector<int> OpenTicks(UIPanels panel) const {
        std::vector<int> ticks;
        for (const auto& o : opened)
            if (o.panel == panel) ticks.push_back(o.tick);
        return ticks;
    }
    // Raises the day start and then lets 1.3 s pass, so that panels opened a moment later are
    // recorded before the test looks.
    void StartDay(int number) {
        auto day = std::make_shared<DayData>();
        day->dayNumber = number;
        EventManager::Day::OnDayStart.Raise(day);
        tw.StepSeconds(1.3f);
    }

    struct Opened {
        UIPanels panel;
        int tick;
    };
    eng::test::TestWorld tw;
    PopUpRotation* rotation = nullptr;
    std::vector<Opened> opened;
    // The handler reads this at each query, so a test can finish the onboarding halfway through.
    bool onboarded = true;
    int tick = 0;
    /// Of the deal items "D1" and "D2", how many the item states answer Locked.
    int lockedDeals = 0;
};

// A block that holds at tick 90 alone cuts the count from 90 to 45 instead of to 0, so the popup
// opens 45 ticks later, at 135. A delay does not cut the count: it holds the popup back until the
// delay counter reaches 0.
TEST_F(PopUpRotationTest, Timing_FirstPopupAtTheIntervalPushedBackByDelaysAndBlocks) {
    struct Case {
        const char* name;
        std::function<void(int)> beforeTick;
        // Ticking stops at the last entry, so this is the full list of openings up to that second.
        std::vector<int> whackAt;
    } cases[] = {
        {"at the 90th counted second, then 90 after each", {}, {90, 180}},
        // A task step leaves 10 on the counter: the popup waits until it has run down.
        {"a step at 89",
         [](int t) {
             // Set ahead of tick 90, so the ten ticks from 90 to 99 take the counter from 10 to 0
             // and the popup opens on tick 99.
             if (t == 90) PopUpManager::AddPopUpDelay(10);
         },
         {99}},
        {"an open emergency at 90 drops the count to half",
         [](int t) { EmergencyTaskManager::isEmergencyTaskActive = t == 90; },
         {135}},
        {"the day's end at 90", [](int t) { GameManager::isDayCompleted = t == 90; }, {135}},
        {"popups switched off at 90", [](int t) { PopUpManager::SetPopUpDisabled(t == 90); }, {135}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        tick = 0;
        PopUpRotation::panelToShow = 0;
        // With no deals added and no spin wheel handler attached, the whack popup is the only one
        // that can come up, which leaves timing as the only thing under test.
        PopUpRotation& r = AddRotation();
        TickUntil(c.whackAt.back(), c.beforeTick);
        EXPECT_EQ(OpenTicks(UIPanels::UI_PopupWhack), c.whackAt);
        tw.world().DestroyImmediate(&r.gameObject());
        GameManager::isDayCompleted = false;
        EmergencyTaskManager::isEmergencyTaskActive = false;
        PopUpManager::SetPopUpDisabled(false);
    }
}

TEST_F(PopUpRotationTest, Order_PassesOverSlotsThatNothingAnswers) {
    struct Case {
        const char* name;
        bool wheelInScene;
        bool whackHandler;
        int lockedDeals;  // of two deal items
        std::vector<UIPanels> order;
    } cases[] = {
        {"deals, whack, wheel",
         true,
         true,
         1,
         {UIPanels::UI_Popup_SpecialDeals, UIPanels::UI_PopupWhack, UIPanels::UI_PopupSpinWheel}},
        {"every deal owned",
         true,
         true,
         0,
         {UIPanels::UI_PopupWhack, UIPanels::UI_PopupSpinWheel, UIPanels::UI_PopupWhack}},
        {"no wheel in the scene",
         false,
         true,
         0,
         {UIPanels::UI_PopupWhack, UIPanels::UI_PopupWhack, UIPanels::UI_PopupWhack}},
        {"nothing answers", false, false, 0, {}},
    };
    // D1 is the one item that can answer Locked, and one locked item is enough to keep the deals
    // popup in the rotation.
    EventManager::Customization::GetItemState.Attach(this, [this](std::string id) {
        return id == "D1" && lockedDeals > 0 ? ItemState::Locked : ItemState::Unlocked;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        tick = 0;
        PopUpRotation::panelToShow = 0;
        if (c.wheelInScene) SpinWheelHooks::StartSpinWheel.Attach(this, [] {});
        if (!c.whackHandler) EventManager::Powerups::OnPowerupStart.DetachOwner(this);
        lockedDeals = c.lockedDeals;
        PopUpRotation& r = AddRotation();
        for (const char* id : {"D1", "D2"}) {
            auto item = std::make_shared<CustomizationItemSO>();
            item->itemId = id;
            r.deals.push_back({item, id});
        }
        // This covers three intervals of 90, so popups are due at 90, 180 and 270. A slot that is
        // passed over costs no interval: with the deals owned, three popups still open in the same
        // time.
        TickUntil(270);
        std::vector<UIPanels> order;
        for (const auto& o : opened)
            order.push_back(o.panel);
        EXPECT_EQ(order, c.order);
        // An open popup hides the markers until it goes; with none open they stay.
        EXPECT_EQ(eng::WaypointIndicator::allHidden(), !c.order.empty());
        tw.world().DestroyImmediate(&r.gameObject());
        SpinWheelHooks::StartSpinWheel.DetachOwner(this);
        EventManager::Powerups::OnPowerupStart.Attach(this, [](PowerupType) {});
        eng::WaypointIndicator::ShowAll();
    }
    EventManager::Customization::GetItemState.DetachOwner(this);
}

TEST_F(PopUpRotationTest, Onboarding_NothingCountsBeforeItAndTheCalendarChanceIsSpent) {
    onboarded = false;
    AddRotation();
    StartDay(1);
    TickUntil(200);
    EXPECT_TRUE(opened.empty());
    onboarded = true;
    // Both signs of a finished onboarding, the event answer and the preference, are now set, so
    // the calendar stays away only because its chance is gone.
    eng::Preferences::SetInt("OnBoardingDone", 1);
    StartDay(2);
    EXPECT_TRUE(opened.empty()) << "the calendar had its chance at the first day start";
    // The 200 ticks before the onboarding ended earn nothing. The count starts from 0 here, so the
    // first popup is due at 200 + 90 = 290.
    TickUntil(200 + 90);
    EXPECT_EQ(OpenTicks(UIPanels::UI_PopupWhack), std::vector<int>{290});
}

// With reviewLvl 3 the rate-us popup opens on days 3, 6 and 9 and takes the calendar's place on
// day 3. Days 4 and 5 then open nothing, because the calendar's one chance went with the first day
// start. A value of 0 or 1.5, or a rating already given, leaves that first day start to the
// calendar.
TEST_F(PopUpRotationTest, DayStart_RateUsOnTheReviewDaysAndTheCalendarOncePerLoad) {
    struct Case {
        const char* name;
        const char* reviewLvl;
        bool rated;
        std::vector<int> days;
        std::vector<UIPanels> panels;
    } cases[] = {
        {"calendar at the first day start only", "0", false, {1, 2}, {UIPanels::UI_DailyRewards}},
        {"reviewLvl 3",
         "3",
         false,
         {3, 4, 5, 6, 9},
         {UIPanels::UI_Popup_RateUs, UIPanels::UI_Popup_RateUs, UIPanels::UI_Popup_RateUs}},
        {"rated already", "3", true, {3, 6}, {UIPanels::UI_DailyRewards}},
        {"reviewLvl not whole", "1.5", false, {3}, {UIPanels::UI_DailyRewards}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        eng::Preferences::SetInt("OnBoardingDone", 1);
        eng::Preferences::SetInt("isRateDone", c.rated ? 1 : 0);
        ASSERT_TRUE(DeliverRemoteValue(tw, "reviewLvl", c.reviewLvl));
        // The calendar's chance belongs to one rotation, so a new rotation in each case brings it
        // back. UpdateValues comes after the delivery, since it is what takes the remote value in.
        PopUpRotation& r = AddRotation();
        r.UpdateValues();
        for (int day : c.days)
            StartDay(day);
        std::vector<UIPanels> panels;
        for (const auto& o : opened)
            panels.push_back(o.panel);
        EXPECT_EQ(panels, c.panels);
        tw.world().DestroyImmediate(&r.gameObject());
        // Each case delivers a value of its own, so the SDK is shut down before the next one
        // begins.
        eng::sdk::GameAnalyticsSdk::Shutdown();
    }
}

// Text that is not a whole number of at least 1 leaves the default of 90 in place: "45.5" is
// refused outright, not cut to 45, and "0" would leave no time between popups.
TEST_F(PopUpRotationTest, RemoteInterval_WholeSecondsFromOneUpOnly) {
    struct Case {
        const char* text;
        float interval;
    } cases[] = {{"60", 60.f}, {"abc", 90.f}, {"45.5", 90.f}, {"0", 90.f}, {"-5", 90.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(DeliverRemoteValue(tw, "popupInterval", c.text));
        PopUpRotation& r = AddRotation();
        r.UpdateValues();
        // Comparing floats exactly is sound here, because 60 and 90 have exact float values.
        EXPECT_EQ(r.displayInterval, c.interval);
        tw.world().DestroyImmediate(&r.gameObject());
        eng::sdk::GameAnalyticsSdk::Shutdown();
    }
}

}  // namespace
}  // namespace game::test
