/*
 * Checks how the rate-us prompt turns a star, the rate button or the close button into a saved
 * flag, a store link and a design event, and that a finished rating stops later prompts. Open sets
 * the star threshold while the prompt is inactive and then activates it. The tests invoke a
 * button, step once so that the prompt can go, and read the preferences and the links recorded by
 * the device layer. Requests to open panels are only noted, so the rotation never puts up a prompt
 * by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/Constants.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/DayData.h"
#include "game/rewards/PopUpRotation.h"
#include "game/rewards/UI_PopUp_RateUs.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// The shipped rate-us prompt; the store link is only recorded by the platform stand-in.
class RateUsTest : public OfferFixture {
protected:
    RateUsTest() {
        // The recorded links and the url opener are static, so they are reset both before and
        // after a test; otherwise the refusing opener of one test would carry over into the next.
        eng::Device::Reset();
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels panel, CanvasType) -> eng::SceneObject* {
            opened.push_back(panel);
            // No panel is created for the request, so the test decides when a real prompt exists
            // by calling Open.
            return nullptr;
        });
    }
    ~RateUsTest() override {
        EventManager::UI::OpenPanel.DetachOwner(this);
        eng::Device::Reset();
    }
    UI_PopUp_RateUs& Open(int lowThreshold) {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_Popup_RateUs");
        EXPECT_NE(o, nullptr);
        prompt = o->GetComponent<UI_PopUp_RateUs>();
        // Set before the prompt binds its stars, as the template's own value is.
        o->SetActive(false);
        prompt->lowThreshold = lowThreshold;
        o->SetActive(true);
        return *prompt;
    }
    bool Open() const { return tw.Find("UI_Popup_RateUs") != nullptr; }

    UI_PopUp_RateUs* prompt = nullptr;
    std::vector<UIPanels> opened;
};

TEST_F(RateUsTest, Stars_BelowTheThresholdThankTheOthersOpenTheStore) {
    struct Case {
        // A star up to and including the threshold gets a thank-you, a higher one opens the store.
        // With a threshold of 2, star 2 is thanked and star 3 goes to the store; with 0, even star
        // 1 goes there.
        int lowThreshold;
        int star;  // 1 to 5
        bool store;
    } cases[] = {
        {2, 1, false}, {2, 2, false}, {2, 3, true}, {2, 4, true},
        {2, 5, true},  {0, 1, true},  {0, 2, true}, {0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.lowThreshold << ", star " << c.star);
        // Flag, links and events are cleared for each row, since a row that opened the store would
        // otherwise make the next one look rated.
        UserPrefs::SetIsRateDone(false);
        eng::Device::Reset();
        design.clear();
        Open(c.lowThreshold);
        eng::WaypointIndicator::ShowAll();
        // The indicators are hidden before the star is pressed, so that seeing them back
        // afterwards can be credited to the closing prompt.
        eng::WaypointIndicator::HideAll();
        // Stars are numbered from 1 in the table and from 0 in the button list, so star 3 is entry
        // 2.
        prompt->starBtns[static_cast<size_t>(c.star - 1)].Get()->onClick.Invoke();
        tw.Step();
        EXPECT_FALSE(Open());
        EXPECT_EQ(UserPrefs::isRateDone(), c.store);
        EXPECT_EQ(eng::Device::openedUrls(), c.store
                                                 ? std::vector<std::string>{CONSTANTS::ANDROID_RATEUS_LINK()}
                                                 : std::vector<std::string>{});
        EXPECT_TRUE(Saw(c.store ? "Gameplay:UI:RateUs:Click" : "Gameplay:UI:RateUs:Skip"));
        if (!c.store) {
            EXPECT_EQ(ToastText(), "Thank you !");
        }
        EXPECT_FALSE(eng::WaypointIndicator::allHidden()) << "the task indicators come back with the close";
    }
}

TEST_F(RateUsTest, Later_ClosesWithoutRating) {
    Open(2);
    prompt->closeBtn.Get()->onClick.Invoke();
    tw.Step();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(UserPrefs::isRateDone());
    EXPECT_TRUE(eng::Device::openedUrls().empty());
    EXPECT_TRUE(Saw("Gameplay:UI:RateUs:Skip"));
}

TEST_F(RateUsTest, RateNow_SetsTheFlagEvenWhenTheStoreCannotOpenAndNoPromptFollows) {
    // The opener reports failure for any link, which separates the saved flag from the store's
    // success: pressing the button counts as having rated.
    eng::Device::SetUrlOpener([](const std::string&) { return false; });
    eng::SceneObject* manager = tw.world().CreateObject("PopUpManager");
    auto* rotation = manager->AddComponent<PopUpRotation>();
    rotation->reviewFormLevel = 1;
    auto day = std::make_shared<DayData>();
    day->dayNumber = 2;

    EventManager::Day::OnDayStart.Raise(day);
    tw.StepSeconds(1.3f);
    // This first day start is the control. It proves that the rotation does ask with these
    // settings, without which the count of zero at the end would mean nothing.
    ASSERT_EQ(std::count(opened.begin(), opened.end(), UIPanels::UI_Popup_RateUs), 1)
        << "asked before rating";

    Open(2);
    prompt->rateBtn.Get()->onClick.Invoke();
    tw.Step();
    EXPECT_TRUE(UserPrefs::isRateDone());
    // The request from the first day start is dropped, so the final count covers only the same day
    // raised again after the rating.
    opened.clear();
    EventManager::Day::OnDayStart.Raise(day);
    tw.StepSeconds(1.3f);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), UIPanels::UI_Popup_RateUs), 0);
}

}  // namespace
}  // namespace game::test
