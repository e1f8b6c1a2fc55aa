/*
 * Checks the popup that offers a single locked outfit for a rewarded video. Init filters the
 * caller's list down to the outfits still locked and offers one of them, or closes when nothing is
 * left. A paid video puts the outfit on, plays a preview and closes; an unpaid one leaves the
 * popup open. The close button may show an interstitial first, depending on the ad gate. Tests set
 * the locks before opening and then step time past the animations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/UI_PopUp_SpecialOutfits.h"
#include "game/services/MenuAds.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// The shipped special-outfits popup; its interstitials are the test's, which records them and runs
/// their action.
class SpecialOutfitsTest : public OfferFixture {
protected:
    SpecialOutfitsTest() {
        MenuAds::showInterstitial = [this](std::function<void()> action, const std::string& placement) {
            interstitials.push_back(placement);
            action();
        };
    }
    ~SpecialOutfitsTest() override {
        // The hook is static and captures this, so it must not outlive the fixture.
        MenuAds::showInterstitial = nullptr;
        AggressiveAdsManager::IsAggressiveAdReady.DetachOwner(this);
    }
    /// Outfits "Item1".."ItemN", each with its own pictures.
    static std::vector<PopupOutfitItem> Outfits(int n) {
        std::vector<PopupOutfitItem> outfits;
        for (const PopupOfferItem& offer : Offers(n))
            outfits.push_back({offer.data, "Popup_" + offer.data->itemId, "Preview_" + offer.data->itemId});
        return outfits;
    }
    UI_PopUp_SpecialOutfits& Open(std::vector<PopupOutfitItem>& outfits) {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_Popup_SpecialOutfits");
        EXPECT_NE(o, nullptr);
        popup = o->GetComponent<UI_PopUp_SpecialOutfits>();
        popup->Init(outfits);
        return *popup;
    }
    bool IsOpen() const { return tw.Find("UI_Popup_SpecialOutfits") != nullptr; }
    void GateReady(bool ready) {
        // Detached first so that a second call replaces the answer instead of adding another
        // handler.
        AggressiveAdsManager::IsAggressiveAdReady.DetachOwner(this);
        AggressiveAdsManager::IsAggressiveAdReady.Attach(this, [ready] { return ready; });
    }

    UI_PopUp_SpecialOutfits* popup = nullptr;
    std::vector<std::string> interstitials;
};

TEST_F(SpecialOutfitsTest, Init_OffersTheOutfitStillLockedAndDropsTheOwnedOne) {
    // Item1 is absent from the set and so counts as owned.
    locked = {"Item2"};
    std::vector<PopupOutfitItem> outfits = Outfits(2);
    Open(outfits);
    ASSERT_EQ(outfits.size(), 1u) << "the rotation's list is filtered in place";
    EXPECT_EQ(outfits[0].data->itemId, "Item2");
    ASSERT_NE(popup->Offered(), nullptr);
    EXPECT_EQ(popup->Offered()->data->itemId, "Item2");
    EXPECT_EQ(popup->sprite.Get()->spriteName(), "Popup_Item2");
    EXPECT_TRUE(Saw("Gameplay:UI:SpecialOutfits:Show"));
}

TEST_F(SpecialOutfitsTest, Init_WithNothingLockedClosesAtOnce) {
    std::vector<PopupOutfitItem> outfits = Outfits(2);
    Open(outfits);
    EXPECT_EQ(popup->Offered(), nullptr);
    // Pressed before the next frame removes the popup, so the pointer is still valid; with nothing
    // offered, the press must not be recorded as a click.
    popup->rAdBtn.Get()->onClick.Invoke();
    EXPECT_FALSE(Saw("Gameplay:UI:SpecialOutfits:Rewarded:Click"));
    tw.Step();
    EXPECT_FALSE(IsOpen());
}

TEST_F(SpecialOutfitsTest, GrantedOutfitIsPutOnShownAndClosesWithoutTheSkipInterstitial) {
    StartAds();
    // With the gate ready, the empty interstitial list at the end shows that the grant, not the
    // gate, held the ad back.
    GateReady(true);
    locked = {"Item1"};
    std::vector<PopupOutfitItem> outfits = Outfits(1);
    Open(outfits);
    popup->rAdBtn.Get()->onClick.Invoke();
    EXPECT_EQ(kit->Count("R:SpecialOutfits"), 1);
    ASSERT_TRUE(AnswerVideo(true));
    EXPECT_EQ(selected, std::vector<std::string>{"Item1"});
    EXPECT_TRUE(Saw("Gameplay:UI:SpecialOutfits:Rewarded:Claim"));
    EXPECT_FALSE(popup->sprite.Get()->gameObject().activeSelf());
    EXPECT_EQ(popup->rewardPreviewIcon.Get()->spriteName(), "Preview_Item1");
    // The preview lasts 0.5 + 2 + 2 = 4.5 s, so it is still running at 4.0 s and over at 4.7 s.
    tw.StepSeconds(4.f);
    EXPECT_TRUE(IsOpen()) << "grows for 0.5 s, stays 2 s, shrinks over 2 s";
    tw.StepSeconds(0.7f);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Saw("Gameplay:UI:SpecialOutfits:Close:Click"));
    EXPECT_TRUE(interstitials.empty());
}

TEST_F(SpecialOutfitsTest, AVideoThatPaysNothingLeavesThePopupOpen) {
    StartAds();
    locked = {"Item1"};
    std::vector<PopupOutfitItem> outfits = Outfits(1);
    Open(outfits);
    popup->rAdBtn.Get()->onClick.Invoke();
    ASSERT_TRUE(AnswerVideo(false));
    // Longer than the 4.5 s preview, so a popup that had started one without a reward would be
    // gone by now.
    tw.StepSeconds(5.f);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(selected.empty());
    popup->closeBtn.Get()->onClick.Invoke();
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(SpecialOutfitsTest, Skip_ShowsTheInterstitialOnlyWhenTheGateIsReadyAndClosesEitherWay) {
    struct Case {
        const char* name;
        bool gateReady;
        std::vector<std::string> interstitials;
    } cases[] = {
        {"gate ready", true, {"SpecialOutfitSkip"}},
        {"gate shut", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interstitials.clear();
        GateReady(c.gateReady);
        locked = {"Item1"};
        std::vector<PopupOutfitItem> outfits = Outfits(1);
        Open(outfits);
        popup->closeBtn.Get()->onClick.Invoke();
        // The close fits within 0.6 s with or without the ad, because the recorded ad runs its
        // action at once.
        tw.StepSeconds(0.6f);
        EXPECT_EQ(interstitials, c.interstitials);
        EXPECT_FALSE(IsOpen());
    }
}

}  // namespace
}  // namespace game::test
