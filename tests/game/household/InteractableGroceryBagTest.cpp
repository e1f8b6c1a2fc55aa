/*
 * Fills a grocery bag one press at a time and checks when it counts as full. Each placement locks
 * input, lets the item jump for 0.5 s and, on landing, adds it to containedItems, reports the use
 * and unlocks. The bag is full when every kind on its list is present, whatever the order or
 * repeats, and its changeable prop then switches to the filled kind. A new task whose last step is
 * at the bag clears the list, not the kind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/household/InteractableGroceryBag.h"
#include "game/interaction/GenericBaseChangeable.h"
#include "tests/game/household/ApplianceTestSupport.h"

namespace game::test {
namespace {

class InteractableGroceryBagTest : public ApplianceTest {
public:
    /// Puts one prop of each kind into the bag, one press each; the log starts at the first press.
    void PutIn(InteractableGroceryBag& bag, const std::vector<ItemType>& kinds) {
        for (size_t i = 0; i < kinds.size(); ++i) {
            auto* item = MakeProp("Grocery", kinds[i], {3.f, 0.5f, -3.f});
            Hold(item);
            AimAt(bag);
            // Started once, so that Count covers all the presses of one call and not just the
            // last.
            if (i == 0) StartLog();
            hands->Interaction(true);
            // Just over the 0.5 s jump, so each item has landed and input is unlocked before the
            // next press.
            tw.StepSeconds(0.6f);
            EXPECT_EQ(item->transform().parent(), nullptr) << "gone into the bag";
            EXPECT_FALSE(item->gameObject().activeSelf());
        }
    }
    // The bag's kind is read from the changeable component beside it, so this helper needs a bag
    // that has one.
    static ItemType KindOf(InteractableGroceryBag& bag) {
        return bag.gameObject().GetComponent<GenericBaseChangeable>()->ItemType();
    }
};

TEST_F(InteractableGroceryBagTest, TheBagIsFullOnceEveryKindOnItsListHasGoneInInAnyOrder) {
    struct Case {
        const char* what;
        std::vector<ItemType> placed;
        bool full;
    };
    const Case cases[] = {
        {"an apple only", {ItemType::Apple}, false},
        {"apple, then milk", {ItemType::Apple, ItemType::MilkBox}, true},
        {"milk, then apple", {ItemType::MilkBox, ItemType::Apple}, true},
        {"milk twice", {ItemType::MilkBox, ItemType::MilkBox}, false},
        {"apple, apple, milk", {ItemType::Apple, ItemType::Apple, ItemType::MilkBox}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InteractableGroceryBag* bag = MakeGroceryBag();
        PutIn(*bag, c.placed);
        // One placement per press: the held kind's entry only, not the other grocery's.
        EXPECT_EQ(bag->containedItems, c.placed);
        // A repeated kind is still a full placement: milk twice gives two sounds and two unlocks.
        EXPECT_EQ(Count("Sound Swoosh"), static_cast<int>(c.placed.size()));
        EXPECT_EQ(Count("Unlock"), static_cast<int>(c.placed.size()));
        // Fullness goes by kinds, not by the number of entries. Milk twice makes two entries but
        // lacks the apple, while apple, apple, milk makes three entries and has both kinds.
        EXPECT_EQ(bag->IsFull(), c.full);
        EXPECT_EQ(KindOf(*bag), c.full ? ItemType::FilledGroceryBag : ItemType::EmptyGroceryBag);
        bag->gameObject().SetActive(false);
    }
}

TEST_F(InteractableGroceryBagTest, EachPlacementJumpsInAndCountsWhenItLands) {
    InteractableGroceryBag* bag = MakeGroceryBag();
    PutIn(*bag, {ItemType::Apple});
    // The sound marks the start of the jump; the report, the unlock and the emptied hand all wait
    // for the landing at 0.5 s.
    ExpectTimeline({{0.f, "HideUI"},
                    {0.f, "Lock"},
                    {0.f, "Sound Swoosh"},
                    {0.5f, "Haptic Success"},
                    {0.5f, "Use Apple EmptyGroceryBag"},
                    {0.5f, "Unlock"},
                    {0.5f, "ShowUI"},
                    {0.5f, "EmptyHand"}});
}

TEST_F(InteractableGroceryBagTest, ANewShoppingTaskEmptiesTheListButTheFullBagKeepsItsKind) {
    InteractableGroceryBag* bag = MakeGroceryBag();
    PutIn(*bag, {ItemType::Apple, ItemType::MilkBox});
    ASSERT_EQ(KindOf(*bag), ItemType::FilledGroceryBag);
    // A task that only starts at the bag leaves the contents alone.
    EventManager::Tasks::OnTaskActivated.Raise(TaskOf({{ItemType::Apple, InteractionTarget::EmptyGroceryBag},
                                                       {ItemType::Apple, InteractionTarget::Juicer}}));
    EXPECT_EQ(bag->containedItems.size(), 2u);
    // Here the last step targets the bag and the first has no target, the reverse of the task
    // before, and the list is emptied.
    EventManager::Tasks::OnTaskActivated.Raise(
        TaskOf({{ItemType::Apple, InteractionTarget::None},
                {ItemType::MilkBox, InteractionTarget::EmptyGroceryBag}}));
    EXPECT_TRUE(bag->containedItems.empty());
    EXPECT_EQ(KindOf(*bag), ItemType::FilledGroceryBag) << "until the bag itself goes home";
}

TEST_F(InteractableGroceryBagTest, ABagWithoutAChangeablePropCountsButNeverFills) {
    InteractableGroceryBag* bag = MakeGroceryBag({ItemType::Apple, ItemType::MilkBox}, false);
    PutIn(*bag, {ItemType::Apple, ItemType::MilkBox});
    // IsFull looks at the contents alone, so it is true even though there is no prop whose kind
    // could change.
    EXPECT_TRUE(bag->IsFull());
    // The placement that completes the list still reports the use against the empty bag's target.
    EXPECT_EQ(Count("Use MilkBox EmptyGroceryBag"), 1);
}

}  // namespace
}  // namespace game::test
