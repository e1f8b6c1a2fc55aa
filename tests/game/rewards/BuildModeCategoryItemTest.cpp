/*
 * Drives a build-mode variant button through the saved state, coin balance and purchase type that
 * decide its badge and what a click does. A table test lists the button with Init, invokes its
 * click and compares the badge, the saved state and the recorded events at each stage. The other
 * tests call Select and PurchaseSuccess directly to check how one choice replaces another and what
 * happens when the coins run out. Preferences, the balance and UI_BuildMode::currentSelectedItem
 * are shared state, so the table test resets them before each Init.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UserPrefs.h"
#include "tests/game/rewards/BuildModeTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

constexpr BuildItemType kKey = BuildItemType::Piano2;

enum class Badge { None, Chosen, Ad, Cash };
enum class Click { Nothing, Choose, BuyWithCoins, AskForVideo };

class BuildModeCategoryItemTest : public BuildModeTest {
public:
    // Listening starts at construction, so events raised by Init are recorded as well as those
    // raised by a click.
    BuildModeCategoryItemTest() {
        purchases.Listen(EventManager::BuildMode::OnPurchase);
        spends.Listen(EventManager::Economy::ConsumeCash);
    }
    static Badge BadgeOf(const BuildModeCategoryItem& b) {
        const bool chosen = b.selectedContainer->activeSelf(), ad = b.adContainer->activeSelf(),
                   cash = b.cashContainer->activeSelf();
        // The bools add up as ints, so two active containers give 2 and fail here, although the
        // return below would still name just one of them.
        EXPECT_LE(chosen + ad + cash, 1);
        return chosen ? Badge::Chosen : ad ? Badge::Ad : cash ? Badge::Cash : Badge::None;
    }
    Recorder<BuildItemType> purchases;
    Recorder<int, eng::Vector3, eng::Transform*, CanvasType> spends;
};

TEST_F(BuildModeCategoryItemTest, VariantButton_BadgeAndClickFollowTheSavedStateAndPurchaseType) {
    struct Case {
        const char* name;
        ItemState saved;
        int purchaseType;
        int price;
        Badge badge;
        // Read between Init and the click, so that a change made by listing can be told apart from
        // one made by clicking.
        ItemState savedWhenListed;
        Click click;
        ItemState savedAfterClick;
    };
    // Purchase types are held as plain ints and cast at Init, which lets two rows pass 2 and 3,
    // kinds expected to get neither a badge nor a reaction to the click.
    constexpr int kNone = 0, kAd = 1, kCash = 4;
    // Every row runs with a balance of 100. A price of 30 is covered and gives the Cash badge,
    // while 300 is not and turns the same purchase type into an Ad offer.
    const Case cases[] = {
        {"chosen", ItemState::Selected, kCash, 30, Badge::Chosen, ItemState::Selected, Click::Nothing,
         ItemState::Selected},
        {"chosen free", ItemState::Selected, kNone, 0, Badge::Chosen, ItemState::Selected, Click::Nothing,
         ItemState::Selected},
        {"owned", ItemState::Unlocked, kCash, 30, Badge::None, ItemState::Unlocked, Click::Choose,
         ItemState::Selected},
        {"owned video", ItemState::Unlocked, kAd, 0, Badge::None, ItemState::Unlocked, Click::Choose,
         ItemState::Selected},
        // A free variant is chosen by being listed, so the click finds nothing left to do.
        {"locked free", ItemState::Locked, kNone, 0, Badge::Chosen, ItemState::Selected, Click::Nothing,
         ItemState::Selected},
        {"locked video", ItemState::Locked, kAd, 0, Badge::Ad, ItemState::Locked, Click::AskForVideo,
         ItemState::Locked},
        {"locked affordable", ItemState::Locked, kCash, 30, Badge::Cash, ItemState::Locked,
         Click::BuyWithCoins, ItemState::Selected},
        {"locked too dear", ItemState::Locked, kCash, 300, Badge::Ad, ItemState::Locked, Click::AskForVideo,
         ItemState::Locked},
        {"locked of kind 2", ItemState::Locked, 2, 30, Badge::None, ItemState::Locked, Click::Nothing,
         ItemState::Locked},
        {"locked of kind 3", ItemState::Locked, 3, 30, Badge::None, ItemState::Locked, Click::Nothing,
         ItemState::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share kKey, so the state left by the previous row would otherwise decide this
        // one. The wipe has to come before the Save below.
        eng::Preferences::DeleteAll();
        UserPrefs::SetTotalCash(100);
        // Locked rows write nothing, so they also exercise the absent key, which reads back as
        // Locked.
        if (c.saved != ItemState::Locked) Save(kKey, c.saved);
        UI_BuildMode::currentSelectedItem = nullptr;
        purchases.calls.clear();
        spends.calls.clear();
        tw.log().Clear();

        BuildModeCategoryItem* button = ItemButton();
        ASSERT_NE(button, nullptr);
        button->Init(Variant(kKey, static_cast<PurchaseType>(c.purchaseType), c.price));
        EXPECT_EQ(BadgeOf(*button), c.badge);
        if (c.badge == Badge::Cash) {
            EXPECT_EQ(button->cashAmount->text(), std::to_string(c.price));
        }
        EXPECT_EQ(Saved(kKey), c.savedWhenListed);
        // Both sides are bools: the button must be the current item when its badge is Chosen, and
        // must not be otherwise.
        EXPECT_EQ(UI_BuildMode::currentSelectedItem.Get() == button, c.badge == Badge::Chosen);

        button->button->onClick.Invoke();
        const bool bought = c.click == Click::Choose || c.click == Click::BuyWithCoins;
        // The recorder was last cleared before Init, so a zero here also means that listing raised
        // no purchase, even in the "locked free" row, whose saved state Init changes.
        EXPECT_EQ(purchases.calls.size(), bought ? 1u : 0u);
        EXPECT_EQ(spends.calls.size(), c.click == Click::BuyWithCoins ? 1u : 0u);
        if (c.click == Click::BuyWithCoins) {
            EXPECT_EQ(std::get<0>(spends.calls[0]), c.price);
            EXPECT_EQ(std::get<2>(spends.calls[0]), &button->transform());
            EXPECT_EQ(std::get<3>(spends.calls[0]), CanvasType::Overlay);
        }
        // The test world has no ads facade: asking for a video is all a locked video variant can do.
        EXPECT_EQ(tw.log().Saw("no ads facade; BuildMode not offered"), c.click == Click::AskForVideo);
        EXPECT_EQ(Saved(kKey), c.savedAfterClick);
        // The button has to refresh its own badge on the click; it gets no second Init.
        if (bought) {
            EXPECT_EQ(BadgeOf(*button), Badge::Chosen);
        }
        world().DestroyImmediate(&button->gameObject());
    }
}

TEST_F(BuildModeCategoryItemTest, ChoosingAVariant_UnchoosesTheOneChosenBeforeIt) {
    UserPrefs::SetTotalCash(100);
    Save(BuildItemType::Piano1, ItemState::Selected);
    // Piano3 is free but already Unlocked, so its Init must leave Piano1 chosen. Listing takes
    // over the choice for a free variant that is still Locked.
    Save(BuildItemType::Piano3, ItemState::Unlocked);
    BuildModeCategoryItem* first = ItemButton();
    BuildModeCategoryItem* second = ItemButton();
    BuildModeCategoryItem* third = ItemButton();
    first->Init(Variant(BuildItemType::Piano1));
    // The price of 40 fits the balance of 100, so selecting this one buys it, while the third is
    // already owned and needs no payment.
    second->Init(Variant(BuildItemType::Piano2, PurchaseType::Cash, 40));
    third->Init(Variant(BuildItemType::Piano3));
    ASSERT_EQ(UI_BuildMode::currentSelectedItem.Get(), first);

    third->Select();
    EXPECT_EQ(Saved(BuildItemType::Piano1), ItemState::Unlocked);
    EXPECT_EQ(Saved(BuildItemType::Piano3), ItemState::Selected);
    // Select ran on another button, so this badge has to be switched off from there.
    EXPECT_FALSE(first->selectedContainer->activeSelf());

    second->Select();
    EXPECT_EQ(Saved(BuildItemType::Piano3), ItemState::Unlocked);
    EXPECT_EQ(Saved(BuildItemType::Piano2), ItemState::Selected);
    EXPECT_EQ(UI_BuildMode::currentSelectedItem.Get(), second);
    // One event per choice, whether owned or bought: Piano3, then Piano2.
    EXPECT_EQ(purchases.calls.size(), 2u);
}

TEST_F(BuildModeCategoryItemTest, CoinsSpentElsewhere_LeaveTheVariantLockedWithInsufficientCash) {
    UserPrefs::SetTotalCash(100);
    BuildModeCategoryItem* button = ItemButton();
    button->Init(Variant(kKey, PurchaseType::Cash, 60));
    ASSERT_EQ(BadgeOf(*button), Badge::Cash);
    // Init gave the Cash badge while 100 covered the price of 60. With 20 left and no new Init,
    // Select has to check the balance again instead of relying on the badge.
    UserPrefs::SetTotalCash(20);
    button->Select();
    ASSERT_NE(Toast::current(), nullptr);
    EXPECT_EQ(Toast::current()->toast_Text->text(), "Insufficient Cash");
    EXPECT_TRUE(spends.calls.empty());
    EXPECT_TRUE(purchases.calls.empty());
    EXPECT_EQ(Saved(kKey), ItemState::Locked);
}

TEST_F(BuildModeCategoryItemTest, PurchaseFinishingAfterThePanelClosed_StillChoosesTheVariantAlone) {
    // The controller knows the categories, so the choice made before is found without its button.
    eng::SceneObject* host = world().CreateObject("BuildMode", nullptr);
    // The host stays inactive until the categories are filled in, so the controller never becomes
    // active without them.
    host->SetActive(false);
    auto* controller = host->AddComponent<BuildModeController>();
    controller->buildModeCategoryTypes = {
        Category(BuildModeCategoryType::Piano,
                 {Variant(BuildItemType::Piano1), Variant(BuildItemType::Piano2)}),
        Category(BuildModeCategoryType::Sofa, {Variant(BuildItemType::Sofa1)})};
    host->SetActive(true);
    Save(BuildItemType::Piano1, ItemState::Selected);
    Save(BuildItemType::Sofa1, ItemState::Selected);

    // The null second argument takes the place of the button. Piano1 must drop to Unlocked because
    // it shares a category with Piano2, while Sofa1 keeps its own category's choice.
    BuildModeCategoryItem::PurchaseSuccess(Variant(BuildItemType::Piano2, PurchaseType::Ad), nullptr);
    EXPECT_EQ(Saved(BuildItemType::Piano2), ItemState::Selected);
    EXPECT_EQ(Saved(BuildItemType::Piano1), ItemState::Unlocked);
    EXPECT_EQ(Saved(BuildItemType::Sofa1), ItemState::Selected);
    ASSERT_EQ(purchases.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(purchases.calls[0]), BuildItemType::Piano2);
}

}  // namespace
}  // namespace game::test
