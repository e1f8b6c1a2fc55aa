/*
 * Drives one customization manager through each way an item can be gained or refused, and compares
 * the item states, cash, label and raised events with a table row. A row's stored letters are
 * saved before the manager is created, because it reads them back at that moment. The row's action
 * then runs against a fixed four-item category, and the fixture's event handlers count what the
 * manager announces. At the end the save data is loaded again and the states are compared a second
 * time, so a result held only in memory does not pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/progression/CashManager.h"
#include "game/rewards/CustomizationManager.h"
#include "game/rewards/RewardsTypes.h"
#include "tests/game/rewards/CustomizationTestSupport.h"
#include "tests/game/services/ZelkCoreWrapperTestFixture.h"

namespace game::test {
namespace {

/// Stands in for the panel the manager talks to.
class PanelProbe : public eng::Behaviour, public ICustomizationPanel {
public:
    // Starts empty, so a row that expects "" also checks that the manager put no item name on the
    // panel.
    std::string label;
    int refreshes = 0;
    void SetSelectedItemLabel(const std::string& text) override { label = text; }
    void RefreshItemUIs() override { ++refreshes; }
};

// PanelSelect and Buy call the manager directly with the item, while Grant goes through the event
// and carries only the id. AdReward and AdRefuse take the same path and differ only in the value
// given to the reward callback.
enum class Action { PanelSelect, Grant, Buy, AdReward, AdRefuse };

// States are written per item of the category A (Coin 50), B (Ad), F (Free), P (Coin 100):
// 'S' Selected, 'U' Unlocked, 'L' Locked, '-' not in the store at all.
struct StateCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    // One letter per item in category order. "S---" stores A as Selected and writes nothing for B,
    // F and P.
    const char* stored;
    int balance;
    Action action;
    char item;
    // Never holds '-', since an item absent from the store reads as Locked.
    const char* after;
    int balanceAfter;
    // The return value of the coin purchase. Rows with another action leave it false.
    bool bought;
    // One flag for two checks: a single apply event, and a single pet event that carries the
    // item's id.
    bool applied;
    const char* label;
};

class ItemStates : public FacadeFixture, public ::testing::WithParamInterface<StateCase> {
protected:
    ItemStates() {
        RegisterRewardsTypes();
        // The save data is static and outlives a test, so it is dropped here and again in the
        // destructor to keep one row's states out of the next.
        UtilityClass::saveData.reset();
        // The order of this list fixes the meaning of each position in the stored and expected
        // strings.
        category = MakeCategory(CategoryType::Watches,
                                {MakeItem("A", CustomizationItems::Watch_Blue, UnlockType::Coin, 50),
                                 MakeItem("B", CustomizationItems::Watch_Brown, UnlockType::Ad),
                                 MakeItem("F", CustomizationItems::Default),
                                 MakeItem("P", CustomizationItems::WatchRect, UnlockType::Coin, 100)});
        // The handlers capture this fixture and the events are static, so each attached event
        // needs its DetachOwner in the destructor; a handler left behind would write into a
        // destroyed object.
        EventManager::Customization::ApplyCustomization.Attach(this, [this] { ++applies; });
        EventManager::Pet::InstantiateGameplayPet.Attach(this,
                                                         [this](std::string id) { pets.push_back(id); });
        EventManager::Game::PauseTimeScale.Attach(this, [this] { ++pauses; });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { sounds.push_back(s); });
    }
    ~ItemStates() override {
        EventManager::Customization::ApplyCustomization.DetachOwner(this);
        EventManager::Pet::InstantiateGameplayPet.DetachOwner(this);
        EventManager::Game::PauseTimeScale.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        UtilityClass::saveData.reset();
    }

    // Ids are one character long, which lets a row name its item with a char. An unknown letter
    // gives nullptr.
    std::shared_ptr<CustomizationItemSO> Item(char id) {
        for (auto& item : category->items)
            if (item->itemId == std::string(1, id)) return item;
        return nullptr;
    }
    static char Letter(ItemState s) {
        return s == ItemState::Selected   ? 'S'
               : s == ItemState::Unlocked ? 'U'
               : s == ItemState::Locked   ? 'L'
                                          : 'D';
    }
    // Asks the shared save data and not the manager, so it can be called both before the action
    // and after a reload. With A worn and F owned it gives "SLUL".
    std::string States() {
        std::string out;
        for (auto& item : category->items)
            out += Letter(UtilityClass::GetItemState(item->itemId));
        return out;
    }

    std::shared_ptr<CustomizationCategorySO> category;
    int applies = 0;
    int pauses = 0;
    std::vector<std::string> pets;
    std::vector<SoundEffect> sounds;
};

TEST_P(ItemStates, EachWayToAnItemLeavesTheStatesBalanceAndLabelItShould) {
    const StateCase& c = GetParam();
    std::vector<std::pair<std::string, ItemState>> stored;
    // The loop ends at the string's terminating zero, and i picks the item at the same position.
    // "--S-" therefore yields the single pair F and Selected.
    for (int i = 0; c.stored[i]; ++i) {
        const char s = c.stored[i];
        if (s == '-') continue;
        stored.emplace_back(category->items[static_cast<size_t>(i)]->itemId, s == 'S'   ? ItemState::Selected
                                                                             : s == 'U' ? ItemState::Unlocked
                                                                                        : ItemState::Locked);
    }
    // With "----" nothing is written at all, which is the state of a fresh install and differs
    // from four stored 'L' entries.
    if (!stored.empty()) StoreStates(stored);
    UserPrefs::SetTotalCash(c.balance);
    const bool ad = c.action == Action::AdReward || c.action == Action::AdRefuse;
    if (ad) {
        StartKit();
        MakeFacade();
        // The kit is prepared before the manager exists. With the rewarded video marked as loaded,
        // the request gets as far as handing over its callbacks, which the test then calls itself.
        kit->scripted = true;
        kit->loaded.insert(ZelkAdType::RewardedVideo);
    }
    eng::SceneObject* o = tw.world().CreateObject("Customization");
    o->AddComponent<CashManager>();
    auto* manager = o->AddComponent<CustomizationManager>();
    auto* panel = o->AddComponent<PanelProbe>();
    manager->currentCategory = category;
    manager->ui_Customization = eng::Ref<eng::Behaviour>(panel);
    // Turns the row into what should be read back: "S---" becomes "SLLL" because absent items
    // count as Locked. Stopping here on a mismatch keeps a bad starting state from being taken for
    // a result of the action.
    std::string before = c.stored;
    for (char& ch : before)
        if (ch == '-') ch = 'L';
    ASSERT_EQ(States(), before) << "the manager reads the stored states back when it is created";

    bool bought = false;
    switch (c.action) {
        case Action::PanelSelect:
            manager->SelectItem(Item(c.item));
            break;
        case Action::Grant:
            // This path has no item object and no panel selection, and the grant rows accordingly
            // expect no label and no apply event.
            EventManager::Customization::SelectItem.Raise(std::string(1, c.item));
            break;
        case Action::Buy:
            bought = manager->TryUnlockWithCoins(Item(c.item), eng::Vector3{0.f}, nullptr);
            break;
        case Action::AdReward:
        case Action::AdRefuse:
            manager->UnlockItemWithAd(Item(c.item));
            ASSERT_TRUE(kit->reward) << "the rewarded video was asked for";
            // The slot is emptied before its old callback runs, so a callback that fills the slot
            // again does not have its new value wiped. The reward comes first and decides the
            // outcome; the second callback reports true for the refused video as well.
            std::exchange(kit->reward, {})(c.action == Action::AdReward);
            std::exchange(kit->shown, {})(true);
            break;
    }

    EXPECT_EQ(States(), c.after);
    EXPECT_EQ(UserPrefs::totalCash(), c.balanceAfter);
    EXPECT_EQ(bought, c.bought);
    EXPECT_EQ(applies, c.applied ? 1 : 0);
    EXPECT_EQ(pets, c.applied ? std::vector<std::string>{std::string(1, c.item)} : std::vector<std::string>{})
        << "every selection made here tells the pet manager, whatever the item";
    EXPECT_EQ(panel->label, c.label);
    if (ad) {
        EXPECT_EQ(pauses, 1) << "the game stays paused behind the panel once the video attempt ends";
        // An earned video plays exactly one sound and a refused one plays none.
        EXPECT_EQ(sounds.size(), c.action == Action::AdReward ? 1u : 0u);
    }
    // What was saved is what a new run reads.
    UtilityClass::LoadData();
    EXPECT_EQ(States(), c.after);
}

// In PurchaseLetsThePreviousItemGo, A costs 50 of 80 coins, which leaves 30, and F falls from
// Selected to Unlocked: "--S-" becomes "SLUL". A balance of exactly 50 is enough and 49 is not. A
// grant behaves differently from a selection: granting B beside a worn A gives "SSLL", and only a
// later panel selection of A brings that down to "SULL". Selecting P with 500 coins does not buy
// it.
INSTANTIATE_TEST_SUITE_P(
    Customization, ItemStates,
    ::testing::Values(
        StateCase{"FreshInstallWearsAFreeItem", "----", 0, Action::PanelSelect, 'F', "LLSL", 0, false, true,
                  "F name"},
        StateCase{"FreeItemStoredLockedIsStillOwned", "LLLL", 0, Action::PanelSelect, 'F', "LLSL", 0, false,
                  true, "F name"},
        StateCase{"PricedLockedItemOnlyNamesTheLabel", "----", 500, Action::PanelSelect, 'P', "LLLL", 500,
                  false, false, "P name"},
        StateCase{"GrantWhileAnotherIsSelectedKeepsBoth", "S---", 0, Action::Grant, 'B', "SSLL", 0, false,
                  false, ""},
        StateCase{"GrantOfTheSelectedItemChangesNothing", "S---", 0, Action::Grant, 'A', "SLLL", 0, false,
                  false, ""},
        StateCase{"PanelSelectionAfterAGrantKeepsOnlyThatOne", "SS--", 0, Action::PanelSelect, 'A', "SULL", 0,
                  false, true, "A name"},
        StateCase{"PriceEqualToTheBalanceLeavesNothing", "----", 50, Action::Buy, 'A', "SLLL", 0, true, true,
                  "A name"},
        StateCase{"PurchaseLetsThePreviousItemGo", "--S-", 80, Action::Buy, 'A', "SLUL", 30, true, true,
                  "A name"},
        StateCase{"TooFewCoinsBuysNothing", "--S-", 49, Action::Buy, 'A', "LLSL", 49, false, false, ""},
        StateCase{"AnAdItemIsNotForCoins", "----", 500, Action::Buy, 'B', "LLLL", 500, false, false, ""},
        StateCase{"RefusedVideoChangesNothing", "S---", 0, Action::AdRefuse, 'B', "SLLL", 0, false, false,
                  ""},
        StateCase{"EarnedVideoWearsTheItem", "S---", 0, Action::AdReward, 'B', "USLL", 0, false, true,
                  "B name"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
