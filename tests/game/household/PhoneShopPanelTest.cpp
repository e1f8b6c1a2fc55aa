/*
 * Runs the phone shop panel from its real asset and checks the basket, the order it hands over and
 * the idle hints. Open creates the panel and connects the order callback; Tap presses an item's
 * button and steps a frame; handlers on the event hub record sounds, pointer targets, the coin
 * counter and closing. The results are read from these records because completing an order
 * destroys the panel. Hints depend on what has been tapped: they point at untapped items until the
 * basket holds three, then at the complete button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AssetPaths.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/household/HouseholdTypes.h"
#include "game/household/UI_MobileShop.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

/// The shipped phone shop, opened as the phone opens it, with the hub's pause standing in for the game
/// manager's: game time stops while the shop is open, so every timing below is real time.
class PhoneShopPanelTest : public InteractionTest {
public:
    PhoneShopPanelTest() {
        // The household types are registered and the asset root is set before Open instantiates
        // the panel, which relies on both.
        RegisterHouseholdTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        EventManager::Game::PauseTimeScale.Attach(this, [] { eng::Time::SetTimeScale(0.f); });
        EventManager::Game::ResumeTimeScale.Attach(this, [] { eng::Time::SetTimeScale(1.f); });
        // The two lists grow together, so the same index gives a target and its moment. The moment
        // is unscaled time because scaled time stands still while the shop is open.
        EventManager::TutorialOnboarding::ShowPointer.Attach(this, [this](eng::Transform* t) {
            pointedAt.push_back(t ? t->gameObject().name : "none");
            pointedAtTime.push_back(eng::Time::unscaledTime());
        });
        EventManager::TutorialOnboarding::HidePointer.Attach(this, [this] { ++pointerHidden; });
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(
            this, [this](SoundEffect s, float) { sounds.push_back(s); });
        EventManager::UI::SetCashUI().Attach(this, [this](bool on) { cashShown.push_back(on); });
        EventManager::UI::OnUIClose.Attach(this, [this] { ++closeReports; });
    }
    ~PhoneShopPanelTest() override {
        // Only events of one common type can share this loop; the others have different signatures
        // and are detached one by one.
        for (auto* e : {&EventManager::Game::PauseTimeScale, &EventManager::Game::ResumeTimeScale,
                        &EventManager::TutorialOnboarding::HidePointer, &EventManager::UI::OnUIClose})
            e->DetachOwner(this);
        EventManager::TutorialOnboarding::ShowPointer.DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        EventManager::UI::SetCashUI().DetachOwner(this);
        // Several tests end with the shop still open and game time stopped. Setting the scale back
        // to 1 keeps that from reaching the next test.
        eng::Time::SetTimeScale(1.f);
    }

    // Returns null after a failed load, so callers assert on the result. The checks inside are
    // EXPECT because gtest's ASSERT macros need a function that returns void.
    UI_MobileShop* Open() {
        eng::SceneObject* o = eng::Resources::Instantiate("UI_MobilePhone");
        EXPECT_NE(o, nullptr);
        UI_MobileShop* shop = o ? o->GetComponent<UI_MobileShop>() : nullptr;
        EXPECT_NE(shop, nullptr);
        // The order is turned into names as soon as it arrives, since the items may not outlive
        // the panel. A reference that is already empty is recorded as "gone" instead of being
        // followed.
        if (shop)
            shop->onComplete = [this](std::vector<eng::Ref<ShopItem>> items) {
                for (const eng::Ref<ShopItem>& i : items)
                    ordered.push_back(i ? ToString(i->type) : "gone");
            };
        tw.Step();
        return shop;
    }
    // A failed assertion here leaves only this helper, and the calling test goes on. The step
    // after the press lets the panel react before the caller looks.
    void Tap(UI_MobileShop& shop, size_t index) {
        ASSERT_LT(index, shop.items.size());
        ASSERT_TRUE(shop.items[index] && shop.items[index]->btn);
        shop.items[index]->btn->Press();
        tw.Step();
    }
    static std::string Counter(const UI_MobileShop& shop) { return shop.purchaseCount->text(); }
    static bool CompleteShown(const UI_MobileShop& shop) {
        return shop.completeBtn->gameObject().activeSelf();
    }

    std::vector<std::string> pointedAt;
    std::vector<float> pointedAtTime;
    int pointerHidden = 0;
    std::vector<SoundEffect> sounds;
    std::vector<bool> cashShown;
    int closeReports = 0;
    // Holds the names of the items in the completed order, in the order the panel passed them.
    std::vector<std::string> ordered;
};

TEST_F(PhoneShopPanelTest, TheShelfOffersEveryGroceryKindOnceAndStartsWithAnEmptyBasket) {
    UI_MobileShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    std::vector<std::string> kinds;
    for (const eng::Ref<ShopItem>& item : shop->items) {
        ASSERT_TRUE(item);
        EXPECT_EQ(item->btn.Get(), item->gameObject().GetComponent<eng::Button>()) << item->gameObject().name;
        // The hint tests compare object names, so they rely on this pattern of "Item_" followed by
        // the kind.
        EXPECT_EQ(item->gameObject().name, "Item_" + ToString(item->type));
        kinds.push_back(ToString(item->type));
    }
    // The order matters as well, because other tests tap by index: 0 is Honey, 1 Milk, 2 Eggs, 4
    // Bread, 5 MilkBottle, 6 Apple and 7 Juice.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Honey", "Milk", "Eggs", "Cereal", "Bread", "MilkBottle",
                                               "Apple", "Juice"}));
    EXPECT_EQ(Counter(*shop), "0/3");
    EXPECT_FALSE(CompleteShown(*shop));
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_EQ(cashShown, (std::vector<bool>{false}));
}

// Three taps show the complete button, a fourth still counts, and the order holds all four in tap order;
// closing gives game time and the coin counter back and reports the close once.
TEST_F(PhoneShopPanelTest, TapsFillTheBasketPastThreeAndTheOrderHandsOverEveryTappedItem) {
    UI_MobileShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // A reference that turns empty when the panel is destroyed, which is how the test sees the
    // closing without touching the raw pointer.
    eng::Ref<UI_MobileShop> open(shop);
    struct Step {
        size_t item;
        const char* counter;
        bool completeShown;
    };
    // The taps are Apple, Milk, Apple again, Honey and Juice. The repeat leaves the counter at
    // 2/3, Honey brings it to 3/3 and shows the button, and Juice takes it to 4/3.
    for (Step s : {Step{6, "1/3", false}, Step{1, "2/3", false}, Step{6, "2/3", false}, Step{0, "3/3", true},
                   Step{7, "4/3", true}}) {
        SCOPED_TRACE(s.counter);
        Tap(*shop, s.item);
        EXPECT_EQ(Counter(*shop), s.counter);
        EXPECT_EQ(CompleteShown(*shop), s.completeShown);
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundEffect::Purchase), 4)
        << "the repeat tap is no tap";
    // The jump lands in the basket within its quarter second, game time stopped or not.
    tw.StepSeconds(0.3f);
    // Tapped items become children of the basket, so a local position near zero means that they
    // have arrived at it.
    for (size_t i : {6u, 1u, 0u, 7u}) {
        eng::Transform& t = shop->items[i]->transform();
        EXPECT_EQ(t.parent(), shop->basket.Get());
        EXPECT_NEAR(glm::length(t.localPosition()), 0.f, 0.01f);
    }
    // The panel is gone after this press and the step, so from here on only the fixture's records
    // and the empty reference are read, not shop.
    shop->completeBtn->Press();
    tw.Step();
    EXPECT_EQ(ordered, (std::vector<std::string>{"Apple", "Milk", "Honey", "Juice"}));
    EXPECT_EQ(sounds.back(), SoundEffect::Doorbell);
    EXPECT_FALSE(open);
    EXPECT_EQ(closeReports, 1);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    // The counter is hidden once on opening and shown once on closing, so a repeated call would
    // also fail this check.
    EXPECT_EQ(cashShown, (std::vector<bool>{false, true}));
}

TEST_F(PhoneShopPanelTest, IdleHintsComeEveryThreeSecondsOnUntappedItemsThenOnTheCompleteButton) {
    UI_MobileShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    tw.StepSeconds(2.9f);
    EXPECT_TRUE(pointedAt.empty()) << "no hint before 3 s";
    Tap(*shop, 2);
    Tap(*shop, 4);
    tw.StepSeconds(2.9f);
    EXPECT_TRUE(pointedAt.empty()) << "a tap starts the wait again";
    tw.StepSeconds(30.f);
    // With at least 3 s between hints about ten fit into 30 s. The bound is lower because a draw
    // may hit a tapped item and has to be repeated.
    ASSERT_GE(pointedAt.size(), 5u);
    for (size_t i = 0; i < pointedAt.size(); ++i) {
        EXPECT_NE(pointedAt[i], "Item_Eggs");
        EXPECT_NE(pointedAt[i], "Item_Bread");
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(pointedAt[i].rfind("Item_", 0), 0u) << pointedAt[i];
        if (i > 0) {
            EXPECT_GE(pointedAtTime[i] - pointedAtTime[i - 1], UI_MobileShop::kIdleHintSeconds);
        }
    }
    const int hiddenBefore = pointerHidden;
    // This is the third item after Eggs and Bread, so it fills the basket and moves the hints to
    // the complete button.
    Tap(*shop, 5);
    EXPECT_EQ(pointerHidden, hiddenBefore + 1) << "a tap takes the pointer away";
    pointedAt.clear();
    // 7 s hold two waits of 3 s, with hints at about 3 and 6 s, and end before a third at 9 s.
    tw.StepSeconds(7.f);
    EXPECT_EQ(pointedAt, (std::vector<std::string>{"CompleteBtn", "CompleteBtn"}));
}

// The draw hits tapped items most of the time; it keeps drawing frame after frame until it finds the one
// left, and never points at a tapped one.
TEST_F(PhoneShopPanelTest, WithOneItemLeftTheHintStillFindsIt) {
    UI_MobileShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // The flags are set directly, since three real taps would send the hints to the complete
    // button. Items 0 to 6 are marked and only Juice at 7 remains. Writing i + 1 < size avoids the
    // unsigned wrap that size - 1 would give on an empty list.
    for (size_t i = 0; i + 1 < shop->items.size(); ++i)
        shop->items[i]->purchsed = true;
    tw.StepSeconds(12.5f);
    ASSERT_FALSE(pointedAt.empty());
    for (const std::string& name : pointedAt)
        EXPECT_EQ(name, "Item_Juice");
}

TEST_F(PhoneShopPanelTest, AShopWithoutItemsShowsNoHintAndNoPointer) {
    // Uses a bare component instead of the asset, so the item list is empty and there is nothing
    // to draw from. 10 s cover three hint waits.
    eng::SceneObject* o = world().CreateObject("EmptyShop", nullptr);
    o->SetActive(false);
    o->AddComponent<UI_MobileShop>();
    o->SetActive(true);
    tw.StepSeconds(10.f);
    EXPECT_TRUE(pointedAt.empty());
}

}  // namespace
}  // namespace game::test
