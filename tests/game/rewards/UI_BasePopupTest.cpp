/*
 * Checks the closing, rewarding and banner behaviour of a popup, using the whack-a-toy popup as
 * the concrete case. Open wires the popup by hand and initialises it. Tests then press its buttons
 * and step time past the shrink, after which the object should be gone and the close callback
 * should have run once. Static hooks and events stand in for the ad services, and leaving one
 * unattached plays the part of a service that is absent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/PowerupType.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/RewardsTypes.h"
#include "game/rewards/UI_PopupWhack.h"
#include "game/services/MenuAds.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

/// A whack-a-toy popup on a bare object: a body, a close and a rewarded button. The interstitials
/// it asks for are the test's, which records them and runs their action (shown or not).
class BasePopupTest : public ::testing::Test {
protected:
    BasePopupTest() {
        RegisterRewardsTypes();
        MenuAds::showInterstitial = [this](std::function<void()> action, const std::string& placement) {
            interstitials.push_back(placement);
            // Running the action at once lets the popup's flow go on as it would after a real
            // interstitial; dropping it would leave whatever waits for the ad undone.
            action();
        };
        EventManager::Powerups::OnPowerupStart.Attach(this, [this](PowerupType t) { started.push_back(t); });
        EventManager::AdEvents::ShowSquareBanner.Attach(this, [this](BannerPosition) { ++bannersShown; });
    }
    // Also detaches the two queries that the tests attach themselves, since their handlers refer
    // to local case tables that are gone by now. The popup switch is static too, so it is put back
    // to enabled.
    ~BasePopupTest() override {
        MenuAds::showInterstitial = nullptr;
        EventManager::Powerups::OnPowerupStart.DetachOwner(this);
        EventManager::AdEvents::ShowSquareBanner.DetachOwner(this);
        AggressiveAdsManager::IsAggressiveAdReady.DetachOwner(this);
        EventManager::AdEvents::IsSquareBannerLoaded.DetachOwner(this);
        PopUpManager::SetPopUpDisabled(false);
    }
    UI_PopupWhack& Open(bool showAdOnClose, bool canShowSqBanner) {
        eng::SceneObject* root = tw.world().CreateObject("UI_PopupWhack");
        // The root stays inactive while the container and buttons are assigned, so the popup's
        // start-up code meets complete fields when the root is activated. Init comes last and
        // supplies the callback and the two ad options.
        root->SetActive(false);
        popup = root->AddComponent<UI_PopupWhack>();
        body = tw.world().CreateObject("Popup", &root->transform())->AddComponent<eng::RectTransform>();
        popup->popupContainer = body;
        popup->closeBtn =
            tw.world().CreateObject("CloseBtn", &root->transform())->AddComponent<eng::Button>();
        popup->rewadedBtn =
            tw.world().CreateObject("RewardedBtn", &root->transform())->AddComponent<eng::Button>();
        root->SetActive(true);
        popup->Init([this] { ++closes; }, showAdOnClose, canShowSqBanner);
        return *popup;
    }

    eng::test::TestWorld tw;
    UI_PopupWhack* popup = nullptr;
    eng::RectTransform* body = nullptr;
    std::vector<std::string> interstitials;
    std::vector<PowerupType> started;
    int closes = 0;
    int bannersShown = 0;
};

TEST_F(BasePopupTest, Close_ShowsTheForcedInterstitialOnlyWhenAskedAndTheGateIsOpen) {
    struct Case {
        const char* name;
        // An interstitial needs both the request and an open gate. A gate that is not there counts
        // as shut, so the last row shows nothing.
        bool showAdOnClose;
        std::optional<bool> gate;  // nullopt: no gate in the scene
        bool interstitial;
    } cases[] = {
        {"not asked", false, true, false},
        {"asked, gate open", true, true, true},
        {"asked, gate shut", true, false, false},
        {"asked, no gate", true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        interstitials.clear();
        closes = 0;
        // The handler from the previous row must go first; otherwise the "no gate" row would still
        // get an answer from it.
        AggressiveAdsManager::IsAggressiveAdReady.DetachOwner(this);
        if (c.gate) AggressiveAdsManager::IsAggressiveAdReady.Attach(this, [&c] { return *c.gate; });
        // The switch is turned on before the popup opens, so that finding it off after the press
        // can only be the work of the close.
        PopUpManager::SetPopUpDisabled(true);
        Open(c.showAdOnClose, false);
        popup->closeBtn.Get()->Press();
        EXPECT_FALSE(PopUpManager::PopUpDisabled()) << "a close clears the switch, whoever set it";
        EXPECT_EQ(interstitials,
                  c.interstitial ? std::vector<std::string>{"UI_PopupWhack"} : std::vector<std::string>{});
        // This press lands while the popup is already shrinking. It must start neither a second
        // close nor a second interstitial, which the counts at the end confirm.
        popup->closeBtn.Get()->Press();
        // The shrink is bracketed in time: the object still exists 0.4 s after the presses and has
        // gone by 0.6 s. The callback belongs to the end of the shrink, so it has not run at the
        // first check.
        tw.StepSeconds(0.4f);
        ASSERT_NE(tw.Find("UI_PopupWhack"), nullptr) << "still shrinking";
        EXPECT_EQ(closes, 0);
        tw.StepSeconds(0.2f);
        EXPECT_EQ(tw.Find("UI_PopupWhack"), nullptr);
        EXPECT_EQ(closes, 1) << "the close callback runs once, a second press adds nothing";
        EXPECT_EQ(interstitials.size(), c.interstitial ? 1u : 0u);
    }
}

TEST_F(BasePopupTest, Reward_StartsWhackAToyThroughTheSameShrink) {
    Open(true, false);
    // The power-up starts inside this call, before the popup has shrunk. The second call arrives
    // during the shrink and is ignored.
    popup->Reward();
    EXPECT_EQ(started, std::vector<PowerupType>{PowerupType::WhackAToy});
    popup->Reward();
    EXPECT_EQ(started.size(), 1u) << "a closing popup grants nothing more";
    tw.StepSeconds(0.6f);
    EXPECT_EQ(tw.Find("UI_PopupWhack"), nullptr);
    EXPECT_EQ(closes, 1);
}

TEST_F(BasePopupTest, SquareBanner_MovesTheBodyAsideOnlyWhenOneIsLoaded) {
    struct Case {
        const char* name;
        std::optional<bool> loaded;
        bool moved;
    } cases[] = {
        {"loaded", true, true}, {"not loaded", false, false}, {"no banner service", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bannersShown = 0;
        EventManager::AdEvents::IsSquareBannerLoaded.DetachOwner(this);
        // With no value there is no handler at all, so the popup's query goes unanswered and must
        // be treated as "not loaded".
        if (c.loaded) EventManager::AdEvents::IsSquareBannerLoaded.Attach(this, [&c] { return *c.loaded; });
        Open(false, true);
        EXPECT_EQ(bannersShown, c.moved ? 1 : 0);
        const eng::Vector2 pivot = body->pivot();
        // A pivot of 0.5 keeps the body centred. At 1.15 the pivot lies beyond its right edge,
        // which shifts the body left by 0.65 of its width and makes room for the banner.
        EXPECT_FLOAT_EQ(pivot.x, c.moved ? 1.15f : 0.5f);
        EXPECT_FLOAT_EQ(body->anchoredPosition().y, c.moved ? -50.f : 0.f);
        // Destroying the object skips the press and the shrink, so this covers a popup torn down
        // from outside. Whoever opened it still needs the callback.
        tw.world().DestroyImmediate(&popup->gameObject());
        EXPECT_EQ(closes, 1) << "destroyed without its close, it still calls back";
        closes = 0;
    }
}

}  // namespace
}  // namespace game::test
