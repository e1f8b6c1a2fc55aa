/*
 * Runs the shop inside the loaded gameplay scene and checks what it changes outside itself. While
 * open it stops game time, hides the HUD cash counter, blocks the banner and answers with its own
 * counter as the target for flying coins. Closing undoes this, except that time stays stopped
 * while another panel is open. Its coin button pays after each completed video and sends the coins
 * on the canvas the shop was opened on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/setup/AppSetup.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIManager.h"
#include "game/framework/UIPanel.h"
#include "game/rewards/CashRewarded.h"
#include "game/rewards/UI_Shop.h"
#include "tests/game/rewards/OfferTestSupport.h"

namespace game::test {
namespace {

/// The shop in the real gameplay scene, with the ads facade over a scripted kit.
class ShopTest : public OfferFixture {
protected:
    ShopTest() {
        // Types are registered before the scene loads, so its components can be created.
        app::RegisterAllTypes();
        EXPECT_TRUE(tw.LoadScene(3));
        StartAds();
        // Keeps just the target and the canvas of each coin flight; the amount and start position
        // are dropped.
        EventManager::Economy::AddCash.Attach(this,
                                              [this](int, eng::Vector3, eng::Transform* to, CanvasType c) {
                                                  flights.push_back({to, c});
                                              });
        tw.Step();
    }
    // The open-panel count is static and would otherwise carry over into the next test.
    ~ShopTest() override { UIManager::ResetOpenCount(); }
    UI_Shop& Open(CanvasType canvas) {
        eng::SceneObject* o = EventManager::UI::OpenPanel.Raise(UIPanels::UI_Shop, canvas).value_or(nullptr);
        EXPECT_NE(o, nullptr);
        tw.Step();
        return *o->GetComponent<UI_Shop>();
    }
    CashRewarded& CoinButton(UI_Shop& shop) {
        return *shop.gameObject().GetComponentInChildren<CashRewarded>();
    }
    bool HudCashShown() { return tw.Find("ScreenSpaceCanvas/SafeArea/HUD/Cash")->activeSelf(); }

    struct Flight {
        eng::Transform* to;
        CanvasType canvas;
    };
    std::vector<Flight> flights;
};

TEST_F(ShopTest, Close_RestoresCounterAndBannerAndTimeUnlessAnotherPanelIsOpen) {
    for (bool otherPanel : {false, true}) {
        SCOPED_TRACE(otherPanel ? "another panel open" : "alone");
        eng::SceneObject* other = nullptr;
        // Opened before the shop, so it is still there when the shop closes and keeps the time
        // scale at 0.
        if (otherPanel)
            other = EventManager::UI::OpenPanel.Raise(UIPanels::UI_SettingsPanel, CanvasType::Overlay)
                        .value_or(nullptr);
        UI_Shop& shop = Open(CanvasType::Overlay);
        EXPECT_EQ(eng::Time::timeScale(), 0.f);
        EXPECT_FALSE(HudCashShown());
        EXPECT_FALSE(facade->canShowBanner);
        EXPECT_EQ(UI_Shop::GetTransform.Raise().value_or(nullptr), shop.cashTransform.Get());
        shop.closeBtn.Get()->Press();
        tw.Step();
        EXPECT_TRUE(HudCashShown());
        EXPECT_TRUE(facade->canShowBanner);
        EXPECT_FALSE(UI_Shop::GetTransform.Raise().has_value()) << "no open shop answers";
        EXPECT_EQ(eng::Time::timeScale(), otherPanel ? 0.f : 1.f);
        if (other) {
            // Time scale is static too, so the remaining panel is closed and time resumed before
            // the test ends.
            UIPanel::CloseOrDestroy(*other);
            EventManager::Game::ResumeTimeScale.Raise();
            tw.Step();
        }
    }
}

TEST_F(ShopTest, CoinVideo_FliesOnTheCanvasOfTheShopsCounterAndPaysEachTime) {
    struct Case {
        const char* name;
        CanvasType opened;
        CanvasType flight;
    } cases[] = {
        {"shop on the camera-space canvas", CanvasType::ScreenSpace, CanvasType::ScreenSpace},
        {"shop on the overlay", CanvasType::Overlay, CanvasType::Overlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flights.clear();
        coins.clear();
        UI_Shop& shop = Open(c.opened);
        CashRewarded& button = CoinButton(shop);
        // Two rounds in one opening should give two payments of cashAmount and two flights.
        for (int video = 0; video < 2; ++video) {
            button.btn.Get()->Press();
            ASSERT_TRUE(AnswerVideo(true));
        }
        EXPECT_EQ(coins, (std::vector<int>{button.cashAmount, button.cashAmount}))
            << "the button can be used again";
        // Stops here on a wrong count, since flights[0] is read next.
        ASSERT_EQ(flights.size(), 2u);
        EXPECT_EQ(flights[0].to, shop.cashTransform.Get());
        EXPECT_EQ(flights[0].canvas, c.flight);
        shop.OnClickClose();
        tw.Step();
    }
    EXPECT_EQ(CashRewarded::GetCanvasType(), CanvasType::Overlay) << "without an open shop";
}

TEST_F(ShopTest, RefusedCoinVideo_PaysNothingAndKeepsTheGamePaused) {
    UI_Shop& shop = Open(CanvasType::Overlay);
    CoinButton(shop).btn.Get()->Press();
    ASSERT_TRUE(AnswerVideo(false));
    // A full second leaves room for a late payout or close to show up before the checks.
    tw.StepSeconds(1.f);
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_TRUE(shop.gameObject().activeInHierarchy());
    shop.OnClickClose();
    tw.Step();
}

}  // namespace
}  // namespace game::test
