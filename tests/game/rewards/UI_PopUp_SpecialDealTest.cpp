/*
 * Opens the special-deals popup, answers its rewarded videos, steps frames and checks the outcome:
 * items selected, coins paid, events recorded, and whether the popup is still in the scene. Locks
 * have to be set before the popup opens, because Init decides from them which cards show items and
 * which show coins, and filters the caller's list. The last test builds the objective variant by
 * hand to follow its delayed close button and its slide. The interstitial hook and the ad gate are
 * static, so the fixture releases them when it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/DayData.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/Objective_SpecialDeals.h"
#include "game/rewards/OfferItem.h"
#include "game/rewards/UI_PopUp_SpecialDeal.h"
#include "game/services/MenuAds.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// The shipped special-deals popup; its interstitials are the test's, which records them and runs their
/// action.
class SpecialDealTest : public OfferFixture {
protected:
    SpecialDealTest() {
        // The hook is static and captures this, so the destructor has to clear it before the
        // fixture goes.
        MenuAds::showInterstitial = [this](std::function<void()> action, const std::string& placement) {
            interstitials.push_back(placement);
            // Run on the spot, so whatever the popup does after the ad follows in the same call,
            // with no ad to wait for.
            action();
        };
    }
    ~SpecialDealTest() override {
        MenuAds::showInterstitial = nullptr;
        AggressiveAdsManager::IsAggressiveAdReady.DetachOwner(this);
    }
    UI_PopUp_SpecialDeal& Open(std::vector<PopupOfferItem>& deals) {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_Popup_SpecialDeals");
        EXPECT_NE(o, nullptr);
        popup = o->GetComponent<UI_PopUp_SpecialDeal>();
        popup->Init(deals, false);
        return *popup;
    }
    OfferItem& Card(int i) { return *popup->offers[static_cast<size_t>(i)].Get(); }
    // Looks the object up by name instead of through popup, which is not reset when the popup
    // closes.
    bool Open() const { return tw.Find("UI_Popup_SpecialDeals") != nullptr; }

    UI_PopUp_SpecialDeal* popup = nullptr;
    std::vector<std::string> interstitials;
};

TEST_F(SpecialDealTest, Init_FillsItemCardsThenCoinCardsGrowingByFifty) {
    struct Case {
        const char* name;
        int deals;
        int lockedDeals;
        std::vector<std::string> cards;  // "item" or the coin card's title
    } cases[] = {
        {"one locked of four", 4, 1, {"item", "50 Cash", "100 Cash"}},
        {"four locked", 4, 4, {"item", "item", "item"}},
    };
    // With one locked deal, card 0 takes the item and cards 1 and 2 become 50 and 100 cash, the
    // price being 50 times the card's index. With four, three fill the cards and the fourth stays
    // in the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LockFirst(c.lockedDeals);
        std::vector<PopupOfferItem> deals = Offers(c.deals);
        Open(deals);
        EXPECT_EQ(deals.size(), static_cast<size_t>(c.lockedDeals))
            << "the rotation's list keeps only locked items, the ones not shown too";
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(Card(i).gameObject().activeSelf()) << "no deal card is hidden";
            EXPECT_FALSE(Card(i).buyBtn.Get()->gameObject().activeSelf());
            const std::string& want = c.cards[static_cast<size_t>(i)];
            if (want == "item") {
                ASSERT_TRUE(Card(i).item.data);
                // Membership is enough here: which locked item lands on which card is left open.
                EXPECT_TRUE(locked.count(Card(i).item.data->itemId));
            } else {
                EXPECT_EQ(Card(i).title.Get()->text(), want);
                EXPECT_EQ(Card(i).item.data->price, 50 * i);
            }
        }
        EXPECT_TRUE(Saw("Gameplay:UI:SpecialDeals:Show"));
        // Removed without going through the close button, so the next case opens into a scene
        // without this popup.
        tw.world().DestroyImmediate(&popup->gameObject());
    }
}

TEST_F(SpecialDealTest, CoinDeal_PaysAtOnceAndClosesWithoutAPreview) {
    StartAds();
    LockFirst(1);
    std::vector<PopupOfferItem> deals = Offers(1);
    Open(deals);
    // One locked item takes card 0, so card 2 is the second coin card and pays 100.
    Card(2).rAdBtn.Get()->onClick.Invoke();
    EXPECT_EQ(kit->Count("R:SpecialDeal"), 1);
    ASSERT_TRUE(AnswerVideo(true));
    EXPECT_EQ(coins, std::vector<int>{100});
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(Saw("Gameplay:UI:SpecialDeals:Rewarded:Claim"));
    EXPECT_TRUE(Saw("Gameplay:PopUp:SpecialDeals:Close:Click"));
    tw.Step();
    EXPECT_FALSE(Open());
}

TEST_F(SpecialDealTest, ItemDeal_IsSelectedAtOnceAndClosesAfterItsPreview) {
    StartAds();
    LockFirst(3);
    std::vector<PopupOfferItem> deals = Offers(3);
    Open(deals);
    const std::string id = Card(0).item.data->itemId;
    Card(0).rAdBtn.Get()->onClick.Invoke();
    ASSERT_TRUE(AnswerVideo(true));
    EXPECT_EQ(selected, std::vector<std::string>{id});
    // The cards are hidden while the popup object itself stays, since the preview still has to
    // play.
    EXPECT_FALSE(popup->container.Get()->gameObject().activeSelf());
    tw.StepSeconds(2.8f);
    EXPECT_TRUE(Open()) << "the preview shows the item for about 3 s";
    // 2.8 s and 0.4 s together make 3.2 s, so the two checks bracket the end of the preview.
    tw.StepSeconds(0.4f);
    EXPECT_FALSE(Open());
}

TEST_F(SpecialDealTest, Close_WithTheGateReadyShowsTheSkipInterstitialAndCloses) {
    struct Case {
        const char* name;
        bool gateReady;
        std::vector<std::string> interstitials;
    } cases[] = {
        {"gate ready", true, {"SpecialDealSkip"}},
        {"gate shut", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interstitials.clear();
        // The earlier case's answer is removed first, so one handler at a time answers for this
        // fixture.
        AggressiveAdsManager::IsAggressiveAdReady.DetachOwner(this);
        AggressiveAdsManager::IsAggressiveAdReady.Attach(this, [&c] { return c.gateReady; });
        LockFirst(3);
        std::vector<PopupOfferItem> deals = Offers(3);
        Open(deals);
        popup->closeBtn.Get()->onClick.Invoke();
        tw.StepSeconds(0.4f);
        EXPECT_EQ(interstitials, c.interstitials);
        EXPECT_FALSE(Open());
    }
}

TEST_F(SpecialDealTest, ObjectiveForm_ShowsTheDaysObjectiveAndLetsTheCloseButtonInLate) {
    auto day = std::make_shared<DayData>();
    day->objective = "Tidy the kitchen";
    EventManager::Day::GetCurrentDay.Attach(this, [day] { return day; });
    eng::SceneObject* root = tw.world().CreateObject("Objective_SpecialDeals");
    // Kept inactive until the button, container and text are set, so activation finds its
    // references in place.
    root->SetActive(false);
    auto* form = root->AddComponent<Objective_SpecialDeals>();
    auto* close = tw.world().CreateObject("CloseBtn", &root->transform())->AddComponent<eng::Button>();
    close->SetInteractable(false);
    form->closeBtn = close;
    // Outside the popup, so it outlives the close its slide goes with.
    eng::SceneObject* objective = tw.world().CreateObject("Objective");
    form->objectiveContainer = eng::Ref<eng::Transform>(&objective->transform());
    form->objectiveTxt = tw.world().CreateObject("Text", &objective->transform())->AddComponent<eng::Text>();
    root->SetActive(true);
    std::vector<PopupOfferItem> deals;
    form->Init(deals, false);
    tw.Step();
    EXPECT_EQ(form->objectiveTxt.Get()->text(), "Tidy the kitchen");
    EXPECT_FLOAT_EQ(close->transform().localScale().x, 0.f);
    // The button is still off after 2.9 s and on after 3.1 s, which puts its unlock at about 3 s.
    tw.StepSeconds(2.9f);
    EXPECT_FALSE(close->interactable());
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(close->interactable());
    // Read before the press, because the slide is measured from where the objective stands then.
    const float y = objective->transform().localPosition().y;
    close->Press();
    tw.StepSeconds(0.4f);
    EXPECT_NEAR(objective->transform().localPosition().y, y + Objective_SpecialDeals::ObjectiveSlide, 1e-3f);
    EventManager::Day::GetCurrentDay.DetachOwner(this);
}

}  // namespace
}  // namespace game::test
