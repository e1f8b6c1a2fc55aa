/*
 * Checks that a day is paid and the next one started exactly once, whichever way the player leaves
 * the end-of-day panel. An offer card asks for a video, the fixture answers it, and the grant
 * schedules the payment three seconds later; Next can pay sooner. Coins, day starts and
 * interstitial requests are recorded, so a second payment shows up as an extra entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/rewards/OfferItem.h"
#include "game/screens/UI_HUDTypes.h"
#include "game/screens/UI_LevelComplete.h"
#include "game/services/MenuAds.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// The shipped end-of-day panel with every candidate of its strip locked.
class LevelCompleteOffersTest : public OfferFixture {
protected:
    LevelCompleteOffersTest() {
        RegisterHudTypes();
        // Records the request and answers it at once, so a path that asks for an interstitial
        // still goes on, but leaves its placement behind.
        MenuAds::showInterstitial = [this](std::function<void()> action, const std::string& placement) {
            interstitials.push_back(placement);
            action();
        };
        EventManager::Day::StartDay.Attach(this, [this] { ++dayStarts; });
        // With the whole strip locked there are enough candidates to fill the three cards.
        locked = {"Mom_Watch_Blue",    "Mom_Ring_Heart", "Mom_Hat_Cowboy",
                  "Mom_Glasses_Heart", "Mom_Nails_Red",  "Mom_Costume_Pink"};
    }
    ~LevelCompleteOffersTest() override {
        MenuAds::showInterstitial = nullptr;
        EventManager::Day::StartDay.DetachOwner(this);
        eng::Time::SetTimeScale(1.f);
    }
    UI_LevelComplete& Open() {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_LevelComplete");
        // A function with a return value cannot use ASSERT_NE, so a missing template is only
        // recorded as a failure here.
        EXPECT_NE(o, nullptr);
        panel = o->GetComponent<UI_LevelComplete>();
        return *panel;
    }
    // Valid only after Open, since it reads the cards of the panel opened last.
    eng::Button* CardButton(int i) {
        return panel->offers.customizationOffers[static_cast<size_t>(i)].Get()->rAdBtn.Get();
    }
    eng::Button* Button(const char* path) { return tw.Find(path)->GetComponent<eng::Button>(); }

    UI_LevelComplete* panel = nullptr;
    std::vector<std::string> interstitials;
    int dayStarts = 0;
};

TEST_F(LevelCompleteOffersTest, GrantedOffer_SwitchesEveryOtherWayOffAndPaysAndStartsTheDayOnce) {
    StartAds();
    Open();
    // Game time stands still for the whole test, so the payment arriving after 3.1 s also shows
    // that its delay runs on unscaled time.
    eng::Time::SetTimeScale(0.f);
    CardButton(0)->Press();
    ASSERT_TRUE(AnswerVideo(true));
    ASSERT_EQ(selected.size(), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(CardButton(i)->interactable()) << "card " << i;
    EXPECT_FALSE(Button("UI_LevelComplete/Window/DefaultSeq/NextBtn")->interactable());

    // Nothing else can pay the day again: another card, Next, or the doubled reward.
    CardButton(1)->Press();
    EXPECT_FALSE(AnswerVideo(true)) << "a disabled card asks for no video";
    Button("UI_LevelComplete/Window/DefaultSeq/NextBtn")->Press();
    // These presses go through the buttons, which the grant has switched off, so they must reach
    // no handler.
    Button("UI_LevelComplete/Window/DefaultSeq/Rad2xBtn")->Press();
    EXPECT_TRUE(coins.empty()) << "the day is paid 3 s after the grant";
    EXPECT_EQ(dayStarts, 0);

    tw.StepSeconds(3.1f);
    EXPECT_EQ(coins, std::vector<int>{UI_LevelComplete::DayReward});
    EXPECT_EQ(dayStarts, 1);
    EXPECT_TRUE(interstitials.empty()) << "a granted offer skips the Next interstitial";
    // The panel is looked for one frame after the day has started.
    tw.Step();
    EXPECT_EQ(tw.Find("UI_LevelComplete"), nullptr);
}

TEST_F(LevelCompleteOffersTest, NextAfterAGrantPaysAtOnceWithoutAnInterstitial) {
    StartAds();
    Open();
    CardButton(0)->Press();
    ASSERT_TRUE(AnswerVideo(true));
    // Next reached before the buttons went off: the grant alone skips the interstitial, and the late
    // callback finds the day already paid.
    panel->OnNextButtonClick();
    EXPECT_EQ(coins, std::vector<int>{UI_LevelComplete::DayReward});
    EXPECT_EQ(dayStarts, 1);
    // Runs past the three-second delay left from the grant; both counts must stay at one.
    tw.StepSeconds(3.1f);
    EXPECT_EQ(coins.size(), 1u);
    EXPECT_EQ(dayStarts, 1);
    EXPECT_TRUE(interstitials.empty());
}

}  // namespace
}  // namespace game::test
