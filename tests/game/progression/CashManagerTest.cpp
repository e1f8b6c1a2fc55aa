/*
 * Checks how cash events change the saved balance, how the on-screen counter follows and how the
 * coin burst moves. Tests raise AddCash or ConsumeCash, a wallet for the same canvas updates
 * UserPrefs, and the counter text catches up, about two seconds later for a credit. The balance
 * starts at 10, and RestartStore is used to show that a value was really saved. The last test
 * covers the counter's button and the conditions under which it opens the shop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/CashManager.h"
#include "game/progression/CashManagerText.h"
#include "tests/game/progression/DayTestSupport.h"

namespace game::test {
namespace {

using Economy = EventManager::Economy;

class CashManagerTest : public DayTest {
public:
    // Each wallet owns a child burst. The burst's RectTransform is what lets the coin test cast
    // its transform and read the anchored position.
    CashManager& AddWallet(CanvasType canvas) {
        eng::SceneObject* obj = tw.world().CreateObject("Wallet");
        auto* wallet = obj->AddComponent<CashManager>();
        wallet->canvas = canvas;
        eng::SceneObject* burst = tw.world().CreateObject("Coins", &obj->transform());
        burst->AddComponent<eng::RectTransform>();
        wallet->_particles = burst->AddComponent<eng::ParticleImage>();
        return *wallet;
    }
    /// A counter with a text and a pulsing container, like the HUD's.
    CashText& AddCounter() {
        eng::SceneObject* obj = tw.world().CreateObject("Cash");
        // Kept inactive until cashText and container are set, so the counter already has its label
        // when it is activated and can show the balance.
        obj->SetActive(false);
        auto* counter = obj->AddComponent<CashText>();
        eng::SceneObject* label = tw.world().CreateObject("Amount", &obj->transform());
        counter->cashText = label->AddComponent<eng::Text>();
        counter->container = &obj->transform();
        obj->SetActive(true);
        return *counter;
    }
    /// Records the counter updates and the coin sounds.
    void Record() {
        // The address of updates identifies the subscriber for both handlers. They capture this,
        // so they must not be raised once the fixture is gone.
        EventManager::UI::UpdateCashText.Attach(&updates, [this](int v) { updates.push_back(v); });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(&updates, [this](SoundEffect e, float) {
            if (e == SoundEffect::GemsCollect) ++coinSounds;
        });
    }
    std::vector<int> updates;
    int coinSounds = 0;
};

TEST_F(CashManagerTest, Notifications_ChangeTheBalanceOnceAndOnlyOnTheirCanvas) {
    struct Case {
        const char* name;
        bool credit;
        int amount;
        CanvasType canvas;
        bool overlayWallet;
        int delta;
    } cases[] = {
        {"credit, overlay, both wallets", true, 5, CanvasType::Overlay, true, 5},
        {"credit, screen space, both wallets", true, 10, CanvasType::ScreenSpace, true, 10},
        {"debit, overlay, both wallets", false, 3, CanvasType::Overlay, true, -3},
        {"debit, screen space, both wallets", false, 4, CanvasType::ScreenSpace, true, -4},
        {"credit for a canvas without wallet", true, 5, CanvasType::Overlay, false, 0},
        {"debit for a canvas without wallet", false, 5, CanvasType::Overlay, false, 0},
    };
    // The balance carries over between rows, so each one is compared with its own starting value:
    // from 10 it goes to 15, 25, 22 and 18, then stays at 18 for the two rows without a matching
    // wallet. If both wallets reacted, the first row would add 10 instead of 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashManager& screen = AddWallet(CanvasType::ScreenSpace);
        CashManager* overlay = c.overlayWallet ? &AddWallet(CanvasType::Overlay) : nullptr;
        const int before = UserPrefs::totalCash();
        auto& entry = c.credit ? Economy::AddCash : Economy::ConsumeCash;
        entry.Raise(c.amount, eng::Vector3{0.f}, nullptr, c.canvas);
        EXPECT_EQ(UserPrefs::totalCash(), before + c.delta);
        // Destroyed at once, because a wallet left over from this row would also answer the next
        // row's event.
        tw.world().DestroyImmediate(&screen.gameObject());
        if (overlay) tw.world().DestroyImmediate(&overlay->gameObject());
    }
}

TEST_F(CashManagerTest, Credit_IsSavedAtOnceAndTheCounterFollowsTwoRealSecondsLater) {
    AddWallet(CanvasType::Overlay);
    CashText& counter = AddCounter();
    Record();
    eng::Time::SetTimeScale(0.f);  // a panel pauses the game; the coins still arrive
    Economy::AddCash.Raise(5, eng::Vector3{0.f}, &counter.transform(), CanvasType::Overlay);
    Economy::AddCash.Raise(10, eng::Vector3{0.f}, &counter.transform(), CanvasType::Overlay);
    // The saved balance is 10 + 5 + 10 = 25 before any time has passed, while the label still
    // reads 10 until the coins land.
    EXPECT_EQ(UserPrefs::totalCash(), 25);
    RestartStore();
    EXPECT_EQ(UserPrefs::totalCash(), 25);
    // 1.9 and then 0.2 seconds bracket the two second delay. It elapses although the time scale is
    // 0, so it does not run on game time.
    tw.StepSeconds(1.9f);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(counter.cashText.Get()->text(), "10");
    tw.StepSeconds(0.2f);
    // Each credit sends its own update, but with the balance at the moment of arrival. That gives
    // 25 twice, not 15 and then 25.
    EXPECT_EQ(updates, (std::vector<int>{25, 25}));
    EXPECT_EQ(coinSounds, 2);
    EXPECT_EQ(counter.cashText.Get()->text(), "25");
}

TEST_F(CashManagerTest, CreditInFlight_IsKeptWhenTheSceneEnds) {
    CashManager& wallet = AddWallet(CanvasType::Overlay);
    Economy::AddCash.Raise(10, eng::Vector3{0.f}, nullptr, CanvasType::Overlay);
    // The wallet goes away while its coins are still in flight. Three seconds outlast the delay,
    // and the credit must be neither lost nor applied twice: 10 + 10 = 20.
    tw.world().Destroy(&wallet.gameObject());
    tw.StepSeconds(3.f);
    RestartStore();
    EXPECT_EQ(UserPrefs::totalCash(), 20);
}

TEST_F(CashManagerTest, Coins_FlyFromTheStartToTheCounterAndRestAgain) {
    CashManager& wallet = AddWallet(CanvasType::Overlay);
    eng::SceneObject* target = tw.world().CreateObject("Target");
    target->transform().SetPosition({300.f, 500.f, 0.f});
    eng::ParticleImage& coins = *wallet._particles.Get();
    auto& rect = static_cast<eng::RectTransform&>(coins.transform());
    Economy::AddCash.Raise(5, eng::Vector3{540.f, 960.f, 0.f}, &target->transform(), CanvasType::Overlay);
    EXPECT_TRUE(coins.isPlaying());
    // Checked before any step, so raising the event must itself place the burst at the start
    // position.
    EXPECT_FLOAT_EQ(coins.transform().position().x, 540.f);
    tw.StepSeconds(2.f);
    EXPECT_NEAR(coins.transform().position().x, 300.f, 1e-3f);
    EXPECT_NEAR(coins.transform().position().y, 500.f, 1e-3f);
    // Brings the total to 3.1 seconds. By then the burst has left the target and is back at its
    // resting place, an anchored position of zero.
    tw.StepSeconds(1.1f);
    EXPECT_EQ(rect.anchoredPosition(), eng::Vector2{0.f});
}

TEST_F(CashManagerTest, Counter_ShowsTheFreshInstallDefaultAndANegativeBalance) {
    AddWallet(CanvasType::ScreenSpace);
    CashText& counter = AddCounter();
    EXPECT_EQ(counter.cashText.Get()->text(), "10");
    Economy::ConsumeCash.Raise(25, eng::Vector3{0.f}, nullptr, CanvasType::ScreenSpace);
    // A debit is not stopped at zero: 10 - 25 = -15. The label shows it without any time step,
    // unlike a credit, which waits for its coins.
    EXPECT_EQ(UserPrefs::totalCash(), -15);
    EXPECT_EQ(counter.cashText.Get()->text(), "-15");
    RestartStore();
    EXPECT_EQ(UserPrefs::totalCash(), -15);
}

TEST_F(CashManagerTest, CounterButton_OpensTheShopOnlyWhenNothingHoldsItBack) {
    struct Case {
        const char* name;
        bool panelOpen, dayCompleted, popUpsOff;
        bool opens;
    } cases[] = {{"free", false, false, false, true},
                 {"panel open", true, false, false, false},
                 {"day completed", false, true, false, false},
                 {"popups off", false, false, true, false}};
    CashText& counter = AddCounter();
    eng::SceneObject* buttonObj = tw.world().CreateObject("CashButton");
    buttonObj->AddComponent<eng::RectTransform>();
    auto* button = buttonObj->AddComponent<eng::Button>();
    // AddCounter returns an active counter, so it is switched off and on again around setting
    // cashBtn; the button is then in place when the counter is enabled.
    counter.gameObject().SetActive(false);
    counter.cashBtn = button;
    counter.gameObject().SetActive(true);
    std::filesystem::create_directories(tw.dataDir() / "assets/resources");
    // A minimal panel file in the test's own data directory gives LoadPanel something to load for
    // the row with an open panel.
    std::ofstream(tw.dataDir() / "assets/resources/UI_PausePanel.json") << R"({"name": "UI_PausePanel"})";
    auto* panels = tw.world().CreateObject("UIManager")->AddComponent<UIManager>();
    std::vector<UIPanels> opened;
    // Stands in for the real panel opener: it records the request and returns null, so no shop is
    // created and the open panel count is not affected by it.
    EventManager::UI::OpenPanel.Attach(&opened, [&](UIPanels p, CanvasType canvas) -> eng::SceneObject* {
        EXPECT_EQ(canvas, CanvasType::Overlay);
        opened.push_back(p);
        return nullptr;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // Clears the count raised by the row with an open panel, which would otherwise hold the
        // button back in the rows after it.
        UIManager::ResetOpenCount();
        if (c.panelOpen) {
            ASSERT_TRUE(panels->LoadPanel(UIPanels::UI_PausePanel, CanvasType::Overlay));
        }
        // Both flags are written in every row, including when false, so each row has at most one
        // obstacle.
        GameManager::isDayCompleted = c.dayCompleted;
        PopUpManager::SetPopUpDisabled(c.popUpsOff);
        button->onClick.Invoke();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    // The last row leaves popups disabled. The setting is static and would carry over into later
    // tests.
    PopUpManager::SetPopUpDisabled(false);
}

}  // namespace
}  // namespace game::test
