/*
 * Drives a strip of offer cards from filling to reward: the strip drops candidates that are not
 * locked, fills its cards, and pays out once the rewarded video is granted. The reward tests start
 * the ads, build the host, call SetOffers and then SetListeners before they press a card and
 * answer the video. Outcomes are read from the selections, coins and design events that the base
 * fixture records. The preview's timing and a host destroyed while its video is still unanswered
 * are covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/OfferGrant.h"
#include "game/rewards/OfferItem.h"
#include "game/rewards/PanelOffers.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// A panel holding a strip of three cards from the shipped card template, and its preview layer.
class StripHost : public eng::Behaviour {
public:
    // Held by value, so it is destroyed with the host; SetListeners is given the host and a
    // pointer to this member, not the strip itself.
    PanelOffers strip;
};

class PanelOffersTest : public OfferFixture {
protected:
    // Builds a new host and points `host` at it. It does not remove a former one, so a test that
    // calls it in a loop destroys the host at the end of each pass.
    StripHost& MakeHost() {
        eng::SceneObject* root = tw.world().CreateObject("Host");
        host = root->AddComponent<StripHost>();
        // This becomes the middle part of the event names, as in Gameplay:UI:Test:Offer:Click.
        host->strip.LOGSTRING = "Test";
        host->strip.cashSprite = "UI/Coin";
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject* card = eng::Resources::Instantiate("UI/OfferCard", &root->transform());
            EXPECT_NE(card, nullptr);
            host->strip.customizationOffers.emplace_back(card->GetComponent<OfferItem>());
        }
        eng::SceneObject* preview = tw.world().CreateObject("RewardParent", &root->transform());
        // The layer starts hidden, so finding it active later shows that a reward turned it on.
        preview->SetActive(false);
        host->strip.rewardParent = eng::Ref<eng::SceneObject>(preview);
        host->strip.rewardPreview = eng::Ref<eng::Transform>(
            &tw.world().CreateObject("RewardPreview", &preview->transform())->transform());
        return *host;
    }
    // Needs MakeHost first and an index from 0 to 2; only the strip's three cards exist.
    OfferItem& Card(int i) { return *host->strip.customizationOffers[static_cast<size_t>(i)].Get(); }
    std::string Title(int i) { return Card(i).title.Get()->text(); }
    bool Shown(int i) { return Card(i).gameObject().activeSelf(); }

    StripHost* host = nullptr;
};

TEST_F(PanelOffersTest, SetOffers_FillsItemCardsThenOneCoinCardAndHidesTheRest) {
    struct Case {
        const char* name;
        int lockedItems;
        std::vector<std::string> titles;  // "" for a hidden card
        // Locked items stay in the list even when no card was left for them, so five locked leave
        // 5 although only three are shown.
        size_t candidatesLeft;
    } cases[] = {
        {"five locked", 5, {"item", "item", "item"}, 5},
        {"one locked", 1, {"Title1", "300 Cash", ""}, 1},
        {"none locked", 0, {"300 Cash", "", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeHost();
        LockFirst(c.lockedItems);
        std::vector<PopupOfferItem> candidates = Offers(6);
        host->strip.SetOffers(candidates, host->strip.customizationOffers);
        EXPECT_EQ(candidates.size(), c.candidatesLeft) << "the candidates are filtered in place";
        std::set<std::string> itemsShown;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const std::string& want = c.titles[static_cast<size_t>(i)];
            EXPECT_EQ(Shown(i), !want.empty());
            if (want.empty()) continue;
            EXPECT_FALSE(Card(i).buyBtn.Get()->gameObject().activeSelf());
            EXPECT_TRUE(Card(i).rAdBtn.Get()->gameObject().activeSelf());
            // The word "item" stands for whichever locked item landed here. With five of them for
            // three cards the choice is not fixed, so the test asks only that the item is locked
            // and, further down, that no two cards share one.
            if (want == "item") {
                ASSERT_TRUE(Card(i).item.data);
                EXPECT_TRUE(locked.count(Card(i).item.data->itemId));
                itemsShown.insert(Card(i).item.data->itemId);
            } else {
                EXPECT_EQ(Title(i), want);
            }
        }
        // The set drops repeats, so a size of three proves that no item fills two cards.
        if (c.lockedItems >= 3) {
            EXPECT_EQ(itemsShown.size(), 3u) << "three different items";
        }
        int coinCards = 0;
        for (int i = 0; i < 3; ++i)
            if (Shown(i) && Card(i).item.IsCash()) {
                ++coinCards;
                EXPECT_EQ(Card(i).item.data->price, PanelOffers::CashReward);
                EXPECT_EQ(Card(i).priceTxt.Get()->text(), "Free") << "the coin card keeps its template price";
            }
        EXPECT_EQ(coinCards, std::count(c.titles.begin(), c.titles.end(), "300 Cash")) << "at most one";
        tw.world().DestroyImmediate(&host->gameObject());
    }
}

TEST_F(PanelOffersTest, SetOffers_WithoutAnItemStateAnswerShowsOnlyTheCoinCard) {
    // With no handler the state query has no answer, and that must count as not locked: all four
    // candidates are dropped and the cash card moves up to card 0.
    EventManager::Customization::GetItemState.DetachOwner(this);
    MakeHost();
    std::vector<PopupOfferItem> candidates = Offers(4);
    host->strip.SetOffers(candidates, host->strip.customizationOffers);
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(Title(0), "300 Cash");
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
}

TEST_F(PanelOffersTest, Shuffle_ReachesEveryOrderOfThreeOffers) {
    std::set<std::string> orders;
    // Fixed seeds make the run repeatable. An even shuffle gives each of the 6 orders about 33
    // hits in 200 tries, so a missing order points to the shuffle and not to bad luck.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        eng::Random::InitState(seed);
        std::vector<PopupOfferItem> offers = Offers(3);
        OfferGrant::Shuffle(offers);
        // The last character of each id is the item's number, so Item2, Item1, Item3 is written as
        // "213".
        std::string order;
        for (const PopupOfferItem& o : offers)
            order += o.data->itemId.back();
        orders.insert(order);
    }
    EXPECT_EQ(orders, (std::set<std::string>{"123", "132", "213", "231", "312", "321"}));
}

TEST_F(PanelOffersTest, Reward_RunsTheFirstCallbackAtOnceAndTheSecondThreeRealSecondsLaterWhilePaused) {
    StartAds();
    MakeHost();
    LockFirst(1);
    std::vector<PopupOfferItem> candidates = Offers(1);
    host->strip.SetOffers(candidates, host->strip.customizationOffers);
    int first = 0, second = 0;
    host->strip.SetListeners(*host, &StripHost::strip, {[&] { ++first; }, [&] { ++second; }});
    // Scaled time stands still from here on, so whatever still advances below must run on real
    // time.
    eng::Time::SetTimeScale(0.f);

    Card(0).rAdBtn.Get()->onClick.Invoke();
    EXPECT_TRUE(Saw("Gameplay:UI:Test:Offer:Click"));
    // AnswerVideo also steps the world once, so the checks that follow see the state one frame
    // after the grant, well before the second callback is due.
    ASSERT_TRUE(AnswerVideo(true));
    EXPECT_EQ(selected, std::vector<std::string>{"Item1"});
    EXPECT_TRUE(host->strip.isRewarded);
    EXPECT_TRUE(Saw("Gameplay:UI:Test:Offer:Claim"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(Card(0).rAdBtn.Get()->interactable()) << "the pressed card is used up";
    EXPECT_TRUE(Card(1).rAdBtn.Get()->interactable()) << "the strip alone leaves the other cards on";
    EXPECT_TRUE(host->strip.rewardParent.Get()->activeSelf());
    tw.StepSeconds(1.f);
    EXPECT_NEAR(host->strip.rewardPreview.Get()->localScale().x, PanelOffers::PreviewScale, 1e-3f);
    // 1 + 1.9 = 2.9 s is just short of the 3 s wait; the 0.2 s after it carries the clock past 3
    // s.
    tw.StepSeconds(1.9f);
    EXPECT_EQ(second, 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(second, 1) << "3 s of real time with the game paused";
    EXPECT_FALSE(host->strip.rewardParent.Get()->activeSelf()) << "the preview has shrunk away";
    EXPECT_EQ(first, 1);
}

TEST_F(PanelOffersTest, Reward_OfTheCoinCardPaysThreeHundredCoinsAndSelectsNothing) {
    StartAds();
    MakeHost();
    // This test locks nothing, so both candidates are dropped and card 0 becomes the cash card.
    std::vector<PopupOfferItem> candidates = Offers(2);
    host->strip.SetOffers(candidates, host->strip.customizationOffers);
    // The callback list may be empty: the payout does not depend on it.
    host->strip.SetListeners(*host, &StripHost::strip, {});
    Card(0).rAdBtn.Get()->onClick.Invoke();
    ASSERT_TRUE(AnswerVideo(true));
    EXPECT_EQ(coins, std::vector<int>{300});
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(host->strip.rewardParent.Get()->activeSelf()) << "coins have no preview";
    EXPECT_FALSE(Card(0).rAdBtn.Get()->interactable());
}

TEST_F(PanelOffersTest, Reward_RefusedGrantsNothing) {
    StartAds();
    MakeHost();
    LockFirst(3);
    std::vector<PopupOfferItem> candidates = Offers(3);
    host->strip.SetOffers(candidates, host->strip.customizationOffers);
    int first = 0;
    host->strip.SetListeners(*host, &StripHost::strip, {[&] { ++first; }});
    Card(0).rAdBtn.Get()->onClick.Invoke();
    // The video was asked for but not granted, so the card must stay usable for another try.
    ASSERT_TRUE(AnswerVideo(false));
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(host->strip.isRewarded);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(Card(0).rAdBtn.Get()->interactable());
}

TEST_F(PanelOffersTest, Reward_AfterTheHostIsGoneStillSelectsTheItemAndReportsTheFailedClose) {
    StartAds();
    MakeHost();
    LockFirst(1);
    std::vector<PopupOfferItem> candidates = Offers(1);
    host->strip.SetOffers(candidates, host->strip.customizationOffers);
    int first = 0;
    host->strip.SetListeners(*host, &StripHost::strip, {[&] { ++first; }});
    Card(0).rAdBtn.Get()->onClick.Invoke();
    // The host goes while the video is still unanswered, so the reward runs after the strip and
    // its cards are destroyed. The item must be selected all the same, and the close that can no
    // longer happen is reported as an error event.
    tw.world().DestroyImmediate(&host->gameObject());
    ASSERT_TRUE(AnswerVideo(true));
    EXPECT_EQ(selected, std::vector<std::string>{"Item1"});
    EXPECT_TRUE(Saw("Error:Close:Test:rAd"));
    EXPECT_TRUE(Saw("Gameplay:UI:Test:Offer:Claim"));
    EXPECT_EQ(first, 1) << "the host's callbacks guard themselves";
}

TEST_F(PanelOffersTest, ClearOffers_LeavesTheCardsDeaf) {
    StartAds();
    MakeHost();
    LockFirst(3);
    std::vector<PopupOfferItem> candidates = Offers(3);
    host->strip.SetOffers(candidates, host->strip.customizationOffers);
    host->strip.SetListeners(*host, &StripHost::strip, {});
    host->strip.ClearOffers();
    // The button object is still there, but pressing it must reach no listener: neither the click
    // event nor a video request may follow.
    Card(0).rAdBtn.Get()->onClick.Invoke();
    EXPECT_FALSE(AnswerVideo(true)) << "no video was asked for";
    EXPECT_FALSE(Saw("Gameplay:UI:Test:Offer:Click"));
}

}  // namespace
}  // namespace game::test
