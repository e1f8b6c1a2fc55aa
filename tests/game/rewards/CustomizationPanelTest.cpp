/*
 * Builds the real item button and customization panel from their templates and checks what they
 * draw and what a press does. The first half puts one button over a single-item category and runs
 * it through tables of unlock type, stored state and balance. The second half opens the whole
 * panel over a small cast and follows the tabs, the category jumps, the item animation and the
 * closing sequence. Stored states and cash have to be in place before the manager and the button
 * are made, since both take their starting look from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/Toast.h"
#include "game/rewards/CategoryTabUI.h"
#include "tests/game/rewards/CustomizationPanelTestSupport.h"

namespace game::test {
namespace {

// An unset or dead reference counts as not shown, so a part missing from the template fails a row
// that expects to see it.
bool Shown(const eng::Ref<eng::SceneObject>& o) {
    return o.Get() && o->activeSelf();
}

// '-' returns before anything is written, which keeps "never stored" apart from "stored as
// Locked". Call it before MakeManager, because the manager reads the saved states when it is
// created.
void Store(const std::string& id, char state) {
    if (state == '-') return;
    UtilityClass::SetItemState(id, state == 'S'   ? ItemState::Selected
                                   : state == 'U' ? ItemState::Unlocked
                                   : state == 'D' ? ItemState::Default
                                                  : ItemState::Locked);
    UtilityClass::SaveData();
}

char Letter(ItemState s) {
    return s == ItemState::Selected   ? 'S'
           : s == ItemState::Unlocked ? 'U'
           : s == ItemState::Locked   ? 'L'
                                      : 'D';
}

/// One item button from its template, in a grid whose open category holds only its item.
class ItemButtonTest : public CustomizationPanelTest {
protected:
    // Sets cash, then the stored state, then the manager, and calls Setup last, because Setup
    // draws from the first three. The price is 50 for each unlock type, so the tables can show
    // which types ignore it. Returns nullptr when the template or its component is absent, which
    // callers must check.
    CustomizationItemUI* Button(UnlockType unlock, char stored, int balance) {
        UserPrefs::SetTotalCash(balance);
        item = MakeItem("X", CustomizationItems::Watch_Blue, unlock, 50);
        Store("X", stored);
        MakeManager();
        // With no other item in the open category, a press can only change the state of X.
        manager->currentCategory = MakeCategory(CategoryType::Watches, {item});
        eng::SceneObject* o = eng::Resources::Instantiate("UI/CustomizationItem");
        auto* button = o ? o->GetComponent<CustomizationItemUI>() : nullptr;
        if (button) button->Setup(item, manager);
        return button;
    }
    std::shared_ptr<CustomizationItemSO> item;
};

// Balance against a price of 50; stored: 'S' Selected, 'U' Unlocked, 'L' Locked, 'D' Default, '-' absent.
struct LookCase {
    const char* name;
    UnlockType unlock;
    char stored;
    int balance;
    // The state the button settles on, which may differ from the stored one: a Free item stored as
    // 'L' is shown as 'U'.
    char shown;
    // There is no flag for canSelectState, because the test expects it to be the opposite of
    // chosen.
    bool locked, owned, chosen, coins, ads;
    // The way of unlocking the button offers at the moment, not the item's own type. A Coin item
    // priced at 50 turns to Ad at a balance of 49, and looks without a video badge expect Coin.
    UnlockType badge;
    // Empty unless the coin badge is shown, even though each item here has a price.
    const char* price;
    bool pressable;
};

class ItemLooks : public ItemButtonTest, public ::testing::WithParamInterface<LookCase> {};

// Nothing is pressed or redrawn here, so the expectations describe what Setup alone produces.
TEST_P(ItemLooks, StoredStateAndBalanceDecideTheLooksAndTheBadge) {
    const LookCase& c = GetParam();
    CustomizationItemUI* b = Button(c.unlock, c.stored, c.balance);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Letter(b->currentState), c.shown);
    EXPECT_EQ(Shown(b->lockedState), c.locked);
    EXPECT_EQ(Shown(b->unlockedState), c.owned);
    EXPECT_EQ(Shown(b->currentSelectedState), c.chosen);
    EXPECT_EQ(Shown(b->canSelectState), !c.chosen);
    EXPECT_EQ(Shown(b->lockedCoins), c.coins);
    EXPECT_EQ(Shown(b->lockedAds), c.ads);
    EXPECT_EQ(b->_unlockType, c.badge);
    EXPECT_EQ(b->priceText->text(), c.price);
    EXPECT_EQ(b->adCountText->text(), c.ads ? "Get" : "");
    EXPECT_EQ(b->container->interactable(), c.pressable);
}

// The price is compared inclusively: 50 coins show the coin badge with "50", while 49 show the
// video badge and no price. An Ad item keeps its video badge even with 999 coins. Once an item is
// owned or worn, neither badge is shown whatever the balance. A priced item in the Default state
// is neither locked nor owned, yet it can still be pressed; only ComingSoon turns the button off.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemLooks,
    ::testing::Values(LookCase{"FreeNeverStoredLooksOwned", UnlockType::Free, '-', 0, 'U', false, true, false,
                               false, false, UnlockType::Coin, "", true},
                      LookCase{"FreeStoredLockedLooksOwned", UnlockType::Free, 'L', 0, 'U', false, true,
                               false, false, false, UnlockType::Coin, "", true},
                      LookCase{"FreeWornIsChosen", UnlockType::Free, 'S', 0, 'S', false, true, true, false,
                               false, UnlockType::Coin, "", true},
                      LookCase{"CoinAffordableShowsItsPrice", UnlockType::Coin, '-', 50, 'L', true, false,
                               false, true, false, UnlockType::Coin, "50", true},
                      LookCase{"CoinTooDearIsOfferedForAVideo", UnlockType::Coin, 'L', 49, 'L', true, false,
                               false, false, true, UnlockType::Ad, "", true},
                      LookCase{"AdItemReadsGet", UnlockType::Ad, '-', 999, 'L', true, false, false, false,
                               true, UnlockType::Ad, "", true},
                      LookCase{"OwnedCoinItemHasNoBadge", UnlockType::Coin, 'U', 0, 'U', false, true, false,
                               false, false, UnlockType::Coin, "", true},
                      LookCase{"WornAdItemIsChosen", UnlockType::Ad, 'S', 0, 'S', false, true, true, false,
                               false, UnlockType::Coin, "", true},
                      LookCase{"PricedDefaultShowsNeitherLockNorOwned", UnlockType::Coin, 'D', 100, 'D',
                               false, false, false, false, false, UnlockType::Coin, "", true},
                      LookCase{"ComingSoonCannotBePressed", UnlockType::ComingSoon, '-', 0, 'L', true, false,
                               false, false, false, UnlockType::Coin, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// At 10 coins against a price of 50 the first draw picks the video badge. At 60 the redraw shows
// the coin badge without hiding the other, so both are visible, and _unlockType is what tells that
// the button now offers coins.
TEST_F(ItemButtonTest, ARedrawAfterTheBalanceRoseAddsTheCoinBadgeAndKeepsTheVideoOne) {
    CustomizationItemUI* b = Button(UnlockType::Coin, '-', 10);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Shown(b->lockedAds));
    UserPrefs::SetTotalCash(60);
    b->RefreshUI();
    EXPECT_TRUE(Shown(b->lockedCoins));
    EXPECT_TRUE(Shown(b->lockedAds));
    EXPECT_EQ(b->_unlockType, UnlockType::Coin);
}

struct ClickCase {
    const char* name;
    UnlockType unlock;
    char stored;
    int balance;
    // Coins taken away between the draw and the press, so that the button acts on a look that no
    // longer fits the balance.
    int spentAfterDraw;
    char after;
    int balanceAfter;
    // Counted from the start of the test and not reset before the press, so an application sent
    // while the button was being built would show up here too.
    int applies;
    // Compared in order: the click sound comes first, and the sound of the outcome follows it.
    std::vector<SoundEffect> sounds;
    bool outOfCash;
    // True when the press led to a rewarded ad request, recognised by the log line that the
    // request leaves when no ad can be shown.
    bool video;
};

class ItemClicks : public ItemButtonTest, public ::testing::WithParamInterface<ClickCase> {};

// The cash is changed after Button has drawn and without a RefreshUI call, which lets a row
// separate the look from the balance. Sounds and log lines from the setup are cleared so that only
// those of the press are compared.
TEST_P(ItemClicks, AClickWearsBuysOrAsksForAVideoByTheStateShown) {
    const ClickCase& c = GetParam();
    CustomizationItemUI* b = Button(c.unlock, c.stored, c.balance);
    ASSERT_NE(b, nullptr);
    UserPrefs::SetTotalCash(c.balance - c.spentAfterDraw);
    sounds.clear();
    tw.log().Clear();
    Press(b->container.Get());
    // One frame passes before the results are read.
    tw.Step();
    EXPECT_EQ(Letter(Stored("X")), c.after);
    EXPECT_EQ(UserPrefs::totalCash(), c.balanceAfter);
    EXPECT_EQ(applies, c.applies);
    EXPECT_EQ(sounds, c.sounds);
    Toast* toast = Toast::current();
    // Having no toast at all counts as not being out of cash, so the pointer is tested before its
    // text is read.
    EXPECT_EQ(toast && toast->toast_Text->text() == "Out of Cash", c.outOfCash);
    EXPECT_EQ(tw.log().Saw("rewarded ad \"Customization\" not shown"), c.video);
}

using S = SoundEffect;
// An affordable purchase takes 50 from 100 and wears the item at once. In
// CoinsSpentSinceTheDrawAreOutOfCash the button is drawn at 100 and pressed at 20: it still tries
// to buy, fails with the wrong-tap sound and a toast, and does not fall back to a video. That
// differs from TooDearCoinAsksForAVideo, where 20 coins were already too few at the draw. A press
// on a worn or Default item makes the click sound and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemClicks,
    ::testing::Values(
        ClickCase{
            "SelectedOnlyClicks", UnlockType::Coin, 'S', 100, 0, 'S', 100, 0, {S::UI_Click}, false, false},
        ClickCase{"AffordableCoinIsBoughtAndWorn",
                  UnlockType::Coin,
                  'L',
                  100,
                  0,
                  'S',
                  50,
                  1,
                  {S::UI_Click, S::ItemUnlock},
                  false,
                  false},
        ClickCase{"CoinsSpentSinceTheDrawAreOutOfCash",
                  UnlockType::Coin,
                  'L',
                  100,
                  80,
                  'L',
                  20,
                  0,
                  {S::UI_Click, S::WrongTap},
                  true,
                  false},
        ClickCase{
            "TooDearCoinAsksForAVideo", UnlockType::Coin, 'L', 20, 0, 'L', 20, 0, {S::UI_Click}, false, true},
        ClickCase{
            "AdItemAsksForAVideo", UnlockType::Ad, '-', 500, 0, 'L', 500, 0, {S::UI_Click}, false, true},
        ClickCase{"OwnedIsWorn", UnlockType::Ad, 'U', 0, 0, 'S', 0, 1, {S::UI_Click}, false, false},
        ClickCase{"FreeStoredLockedIsWornByOneClick",
                  UnlockType::Free,
                  'L',
                  0,
                  0,
                  'S',
                  0,
                  1,
                  {S::UI_Click},
                  false,
                  false},
        ClickCase{"PricedDefaultDoesNothing",
                  UnlockType::Coin,
                  'D',
                  100,
                  0,
                  'D',
                  100,
                  0,
                  {S::UI_Click},
                  false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomizationPanelTest, TabSlotsBeyondTheCharactersCategoriesReadSoonAndCannotBePressed) {
    MakeManager();
    ASSERT_NE(OpenPanel(), nullptr);
    // Must stop the test on a mismatch, because the loop below indexes eight slots.
    ASSERT_EQ(panel->categoryTabs.size(), 8u);
    // Follows the order of the mother's categories in SmallCast; her four categories fill slots 0
    // to 3.
    const char* mom[] = {"Clothes", "Hair", "Skin", "Rings", "Soon", "Soon", "Soon", "Soon"};
    for (size_t i = 0; i < 8; ++i) {
        CategoryTabUI* tab = panel->categoryTabs[i].Get();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->tabText->text(), mom[i]) << i;
        EXPECT_EQ(tab->tabButton->interactable(), i < 4) << i;
    }
    // The pet has one category: a slot the mother filled goes back to Soon and its old handler is dead.
    Press(panel->petCategory.Get());
    EXPECT_EQ(panel->categoryTabs[0]->tabText->text(), "Pets");
    EXPECT_EQ(panel->categoryTabs[1]->tabText->text(), "Soon");
    // Slot 1 held the mother's Hair tab a moment ago. If its old handler were still attached, this
    // press could move the open category away from Pets.
    Press(panel->categoryTabs[1]->tabButton.Get());
    ASSERT_NE(manager->currentCategory, nullptr);
    EXPECT_EQ(manager->currentCategory->categoryType, CategoryType::Pets);
}

struct OpenAtCase {
    const char* name;
    CustomizationCharacter character;
    // NONE here means that no particular category is asked for, and the pet row then lands on
    // Pets. In the open field below, NONE means that no category ends up open.
    CategoryType category;
    CharacterType shownCharacter;
    CategoryType open;  // NONE: no category open
    // The pet tab's outline is expected to be the exact opposite, so one flag covers both.
    bool momOutline;
    bool petStand;
    const char* label;
};

class OpenAt : public CustomizationPanelTest, public ::testing::WithParamInterface<OpenAtCase> {};

// The panel has already opened at its default category before the jump, so each row checks a
// change from Clothes and not a first opening.
TEST_P(OpenAt, OpensTheCharactersTabAndCategory) {
    const OpenAtCase& c = GetParam();
    MakeManager();
    ASSERT_NE(OpenPanel(), nullptr);
    panel->OpenAtCategory(c.character, c.category);
    ASSERT_NE(manager->currentCharacter, nullptr);
    EXPECT_EQ(manager->currentCharacter->characterType, c.shownCharacter);
    if (c.open == CategoryType::NONE) {
        EXPECT_EQ(manager->currentCategory, nullptr);
    } else {
        ASSERT_NE(manager->currentCategory, nullptr);
        EXPECT_EQ(manager->currentCategory->categoryType, c.open);
    }
    EXPECT_EQ(panel->_momSlct->gameObject().activeSelf(), c.momOutline);
    EXPECT_EQ(panel->petselectOutline->gameObject().activeSelf(), !c.momOutline);
    EXPECT_EQ(pets->activeSelf(), c.petStand);
    EXPECT_EQ(panel->selectedTxt->text(), c.label);
}

// The mother is the Teacher type, hence the difference between the requested and the shown
// character. Asking for the Daughter's Hair changes nothing: the panel stays on the mother's
// Clothes with "C0 name". In the pet row the outline moves to the pet tab and the pet stand
// appears.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenAt,
    ::testing::Values(OpenAtCase{"MomAtHair", CustomizationCharacter::Mom, CategoryType::Hair,
                                 CharacterType::Teacher, CategoryType::Hair, true, false, "H0 name"},
                      // All priced and locked: nothing is worn, the label names the first.
                      OpenAtCase{"MomAtLockedRings", CustomizationCharacter::Mom, CategoryType::Rings,
                                 CharacterType::Teacher, CategoryType::Rings, true, false, "R0 name"},
                      OpenAtCase{"PetFromThePetShop", CustomizationCharacter::Pet, CategoryType::NONE,
                                 CharacterType::Pet, CategoryType::Pets, false, true, "P0 name"},
                      OpenAtCase{"AnotherCharacterKeepsTheMomTab", CustomizationCharacter::Daughter,
                                 CategoryType::Hair, CharacterType::Teacher, CategoryType::Clothes, true,
                                 false, "C0 name"},
                      // The previous grid's label stays; no category is open afterwards.
                      OpenAtCase{"MomAtACategorySheLacks", CustomizationCharacter::Mom, CategoryType::Watches,
                                 CharacterType::Teacher, CategoryType::NONE, true, false, "C0 name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomizationPanelTest, ACategoryTheCharacterLacksIsLoggedAndTheOldGridNoLongerSelects) {
    // C1 is owned, so a working button would wear it with one press. That makes the unchanged
    // state below proof that the old grid no longer reacts.
    Store("C1", 'U');
    MakeManager();
    ASSERT_NE(OpenPanel(), nullptr);
    panel->OpenAtCategory(CustomizationCharacter::Mom, CategoryType::Watches);
    EXPECT_TRUE(tw.log().Saw("Category Watches not found for Teacher."));
    // The old buttons are still listed after the failed jump, which is why they can be pressed at
    // all.
    ASSERT_NE(Item(1), nullptr);
    // Opening the panel may already have applied something, and only the press is to be counted.
    applies = 0;
    Press(Item(1)->container.Get());
    EXPECT_EQ(Stored("C1"), ItemState::Unlocked);
    EXPECT_EQ(applies, 0);
}

TEST_F(CustomizationPanelTest, TheGridPopsInATenthApartOnRealTimeWhileTheGameIsPaused) {
    MakeManager();
    // Set before the panel opens, so the whole animation runs with game time stopped. The
    // fixture's destructor puts the scale back to 1.
    eng::Time::SetTimeScale(0.f);
    ASSERT_NE(OpenPanel(), nullptr);
    panel->OpenAtCategory(CustomizationCharacter::Mom, CategoryType::Hair);
    ASSERT_EQ(manager->activeItems.size(), 3u);
    // The three items start at 0, 0.1 and 0.2 seconds. At 0.15 the first is growing while the
    // third has not begun; at 0.5 in total each has reached full size.
    tw.StepSeconds(0.15f);
    EXPECT_GT(Item(0)->transform().localScale().x, 0.f);
    EXPECT_FLOAT_EQ(Item(2)->transform().localScale().x, 0.f);
    tw.StepSeconds(0.35f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(Item(i)->transform().localScale().x, 1.f, 1e-3f) << i;
}

TEST_F(CustomizationPanelTest, OpeningLendsTheModelAndClosingGivesItBackAfterHalfASecond) {
    MakeManager();
    int closes = 0, resumes = 0;
    EventManager::UI::OnUIClose.Attach(this, [&] { ++closes; });
    // Adds the number of closes seen so far instead of 1. A resume sent before the close adds 0,
    // so the final value of 1 proves the order as well as the count.
    EventManager::Game::ResumeTimeScale.Attach(this, [&] { resumes += closes; });
    ASSERT_NE(OpenPanel(), nullptr);
    EXPECT_TRUE(SawDesign("Gameplay:Customization:Open"));
    EXPECT_EQ(mom->transform().parent(), &stand->transform());
    // The model was made at scale 0.5, so reading 1 here and 0.5 after closing shows that the
    // panel changed the scale and then restored it.
    EXPECT_FLOAT_EQ(mom->transform().localScale().x, 1.f);
    // The first mother category is not Skin: the hands stand in for the model.
    EXPECT_FALSE(mom->activeSelf());
    EXPECT_TRUE(hands->activeSelf());
    panel->OpenAtCategory(CustomizationCharacter::Mom, CategoryType::Skin);
    EXPECT_TRUE(mom->activeSelf());
    EXPECT_FALSE(hands->activeSelf());

    Press(panel->closeBtn.Get());
    // The model is handed back during the press itself, before any time has passed; only the close
    // report and the resume wait.
    EXPECT_EQ(mom->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(mom->transform().localScale().x, 0.5f);
    EXPECT_FALSE(mom->activeSelf());
    // The delay is checked from both sides: nothing at 0.4 seconds, and done at 0.6.
    tw.StepSeconds(0.4f);
    EXPECT_EQ(closes, 0);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(resumes, 1);  // resumed after the close was reported
    EXPECT_TRUE(SawDesign("Gameplay:Customization:Close"));
    // The search covers inactive objects too, so the panel must be gone from the world and not
    // merely hidden.
    EXPECT_EQ(world().FindIncludingInactive("UI_Customization"), nullptr);
    // These handlers refer to local variables, and the fixture's destructor does not detach these
    // two events, so they have to go before the function returns.
    EventManager::UI::OnUIClose.DetachOwner(this);
    EventManager::Game::ResumeTimeScale.DetachOwner(this);
}

}  // namespace
}  // namespace game::test
