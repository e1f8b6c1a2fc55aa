/*
 * Covers two ways out of the relax panel: a paid video, which adds cash and closes it within the
 * same frame, and the close button, which shrinks it first and may show an interstitial. That ad
 * depends on the gate and on whether one of the panel's offers was granted while it was open. The
 * ads facade has to start before the test's own hook is set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/rewards/OfferItem.h"
#include "game/rewards/UI_RelaxPanel.h"
#include "game/services/MenuAds.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// The shipped relax panel; the test answers the forced gate and records the interstitials.
class RelaxPanelTest : public OfferFixture {
protected:
    RelaxPanelTest() {
        // After the facade, which takes the interstitials over when it starts.
        StartAds();
        MenuAds::showInterstitial = [this](std::function<void()> action, const std::string& placement) {
            interstitials.push_back(placement);
            action();
        };
        // Reads gateReady when asked, so a test can change the field after construction. This is
        // the gate on MenuAds, not the one on AggressiveAdsManager that the deals and outfits
        // tests answer.
        MenuAds::IsAggressiveAdReady.Attach(this, [this] { return gateReady; });
    }
    ~RelaxPanelTest() override {
        MenuAds::showInterstitial = nullptr;
        MenuAds::IsAggressiveAdReady.DetachOwner(this);
    }
    UI_RelaxPanel& Open() {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_RelaxPanel");
        EXPECT_NE(o, nullptr);
        // A Ref goes empty once the panel is destroyed, which is what Gone checks.
        panel = eng::Ref<UI_RelaxPanel>(o->GetComponent<UI_RelaxPanel>());
        tw.Step();
        return *panel.Get();
    }
    bool Gone() { return !panel.Get(); }

    bool gateReady = false;
    std::vector<std::string> interstitials;
    eng::Ref<UI_RelaxPanel> panel;
};

TEST_F(RelaxPanelTest, RewardedVideo_PaysTwentyAndClosesAtOnce) {
    Open().rAdButton.Get()->Press();
    ASSERT_TRUE(AnswerVideo(true));
    EXPECT_EQ(coins, std::vector<int>{UI_RelaxPanel::kRewardCash});
    EXPECT_TRUE(Saw("Gameplay:UI:RelaxPanel:Rewarded:Claim"));
    EXPECT_TRUE(Gone()) << "closed in the reward's frame, without the 0.5 s shrink";
    EXPECT_TRUE(interstitials.empty());
}

TEST_F(RelaxPanelTest, Close_ShowsTheSkipInterstitialOnlyWhenTheGateAllowsAndNoOfferWasGranted) {
    struct Case {
        const char* name;
        bool gateReady;
        bool offerGranted;
        bool interstitial;
    } cases[] = {
        {"gate ready", true, false, true},
        {"gate ready after a granted offer", true, true, false},
        {"gate not ready", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interstitials.clear();
        gateReady = c.gateReady;
        UI_RelaxPanel& relax = Open();
        if (c.offerGranted) {
            // A granted offer sets offers.isRewarded, which suppresses the skip ad even though the
            // gate is ready.
            relax.offers.customizationOffers[0].Get()->rAdBtn.Get()->Press();
            ASSERT_TRUE(AnswerVideo(true));
            ASSERT_TRUE(relax.offers.isRewarded);
        }
        relax.closeButton.Get()->Press();
        // Compared before time is stepped: the ad belongs to the press, not to the end of the
        // shrink.
        EXPECT_EQ(interstitials,
                  c.interstitial ? std::vector<std::string>{"TimeToRelax"} : std::vector<std::string>{});
        tw.StepSeconds(UI_RelaxPanel::kShrinkSeconds + 0.2f);
        EXPECT_TRUE(Gone());
        EXPECT_TRUE(Saw("Gameplay:UI:RelaxPanel:Close:Click"));
    }
}

}  // namespace
}  // namespace game::test
