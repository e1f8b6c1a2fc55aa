/*
 * Drives the household holders that take an item from the player: shoe rack, toy box, bin, water
 * dispenser, grocery shelf and dog bowl. The fixture subscribes to the shared event hub and turns
 * what the holders raise into one ordered list of strings, so a test can compare a whole sequence.
 * A test builds an inactive holder, sets its fields, activates it, gives it a prop and steps the
 * simulated clock. The checks then cover where the item lands, when it goes back to its starting
 * position, and whether a timer follows game time or real time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/time/Time.h"
#include "game/household/HouseholdTypes.h"
#include "game/household/InteractableBin.h"
#include "game/household/InteractableGroceryShelf.h"
#include "game/household/InteractableShoeRack.h"
#include "game/household/InteractableToyBox.h"
#include "game/household/InteractableWaterDispenser.h"
#include "game/household/Interactable_DogBowl.h"
#include "game/interaction/GenericContainable.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

/// The holders against a hub that writes every entry they raise into one ordered list.
class PlacementHoldersTest : public InteractionTest {
public:
    // Subscribes with the fixture as owner, so the destructor can detach by the same pointer. The
    // household types are registered before any test adds one of them as a component.
    PlacementHoldersTest() {
        RegisterHouseholdTypes();
        // Builds a handler that appends a fixed name. The inner lambda keeps only the pointer,
        // which stays valid because the names passed here are string literals.
        auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        EventManager::UI::HideInteractionUI.Attach(this, note("HideUI"));
        EventManager::UI::ShowInteractionUI.Attach(this, note("ShowUI"));
        EventManager::InputEvents::DisableInput.Attach(this, note("Lock"));
        // Records whether the watched item was already inactive at the moment input came back.
        // That puts the order of hiding and unlocking into the list itself; a check after the
        // sequence could not tell which came first.
        EventManager::InputEvents::EnableInput.Attach(this, [this] {
            events.push_back(watched && !watched->activeSelf() ? "Unlock(hidden)" : "Unlock");
        });
        EventManager::Interactions::EmptyHand.Attach(this, note("EmptyHand"));
        // The sound's name goes into the entry, so a wrong sound fails the comparison just as a
        // missing one does. The float argument is ignored.
        EventManager::Sounds::PlaySoundOneShotEnum.Attach(this, [this](SoundEffect s, float) {
            events.push_back(std::string("Sound ") + std::string(eng::EnumName(s)));
        });
        EventManager::Interactions::ItemUseEvent.Attach(
            this, [this](ItemType item, InteractionTarget target) {
                events.push_back(eng::Format("Use {} {}", eng::EnumName(item), eng::EnumName(target)));
            });
        // Plays the part of the player's hand: the answer is whatever held points to at the time
        // of the call, and null means an empty hand.
        EventManager::Items::GetCurrentHeldItem.Attach(this, [this]() { return held; });
    }
    // The handlers capture this and the events outlive the fixture, so a subscription left behind
    // would call into a destroyed object during a later test.
    ~PlacementHoldersTest() override {
        // Two tests set the time scale to 0, and the dog bowl test ends that way, so normal speed
        // is restored for whatever runs next.
        eng::Time::SetTimeScale(1.f);
        for (auto* e : {&EventManager::UI::HideInteractionUI, &EventManager::UI::ShowInteractionUI,
                        &EventManager::InputEvents::DisableInput, &EventManager::InputEvents::EnableInput,
                        &EventManager::Interactions::EmptyHand})
            e->DetachOwner(this);
        EventManager::Sounds::PlaySoundOneShotEnum.DetachOwner(this);
        EventManager::Interactions::ItemUseEvent.DetachOwner(this);
        EventManager::Items::GetCurrentHeldItem.DetachOwner(this);
    }

    /// An inactive holder with a collider and a drop point child; the caller sets it up and activates it.
    template <class T>
    T* MakeHolder(const char* name, InteractionTarget target, std::vector<ItemType> accepts) {
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        o->SetActive(false);
        // Well away from the authored prop position at x = -2, z = 0, so an item lying in the
        // holder cannot be mistaken for one that went back.
        o->transform().SetPosition({5.f, 0.f, 5.f});
        o->AddComponent<eng::BoxCollider>();
        // Each call overwrites the drop member. Callers that need it copy it into their holder
        // before making another one, or the holder would get the wrong drop point.
        drop = &world().CreateObject("Drop", &o->transform())->transform();
        drop->SetLocalPosition({0.f, 1.f, 0.f});
        T* h = o->AddComponent<T>();
        h->interactableType = target;
        h->requiredItems = std::move(accepts);
        return h;
    }

    // Entries in the order they were raised. Tests that compare it over several cases clear it at
    // the start of each case.
    std::vector<std::string> events;
    // The item whose visibility is looked at on unlock; while this is null the entry is a plain
    // "Unlock".
    eng::SceneObject* watched = nullptr;
    BasePickableObject* held = nullptr;
    eng::Transform* drop = nullptr;
    // Where the props start, and so where a returned item is expected again.
    const eng::Vector3 authored{-2.f, 1.f, 0.f};
};

TEST_F(PlacementHoldersTest, EachHolderRaisesItsSequenceInOrderAndCountsTheUseWhenTheItemLands) {
    using Events = std::vector<std::string>;
    const Events locked{"HideUI", "Lock", "Sound Swoosh"};
    struct Case {
        const char* what;
        ItemType item;
        std::function<BaseInteractable*(PlacementHoldersTest&)> make;
        float seconds;  // the sequence is over by then
        Events expected;
        bool stays;  // still visible in the holder at the end
    };
    // In the sequences that lock the player, the use is reported before the unlock and the hand is
    // emptied last. The lists are compared whole, so an extra or swapped entry fails as well as a
    // missing one.
    const Case cases[] = {
        {"shoe rack",
         ItemType::Shoes,
         [](PlacementHoldersTest& t) {
             auto* h = t.MakeHolder<InteractableShoeRack>("ShoeRack", InteractionTarget::ShoeRack,
                                                          {ItemType::Shoes});
             h->itemPos = t.drop;
             h->itemScale = {0.5f, 0.5f, 0.5f};
             return h;
         },
         0.6f,
         {"HideUI", "Lock", "Sound Swoosh", "Use Shoes ShoeRack", "Unlock", "ShowUI", "EmptyHand"},
         true},
        {"toy box",
         ItemType::Blocks,
         [](PlacementHoldersTest& t) {
             auto* h =
                 t.MakeHolder<InteractableToyBox>("ToyBox", InteractionTarget::ToyBox, {ItemType::Blocks});
             h->blockDropPos = t.drop;
             h->blocksScale = {0.5f, 0.5f, 0.5f};
             return h;
         },
         0.6f,
         {"HideUI", "Lock", "Sound Swoosh", "Use Blocks ToyBox", "Unlock", "ShowUI", "EmptyHand"},
         true},
        {"bin: the bag is hidden before the player is unlocked",
         ItemType::TrashBag,
         [](PlacementHoldersTest& t) {
             return t.MakeHolder<InteractableBin>("Bin", InteractionTarget::DustBin, {ItemType::TrashBag});
         },
         0.6f,
         {"HideUI", "Lock", "Sound Swoosh", "Use TrashBag DustBin", "Unlock(hidden)", "ShowUI", "EmptyHand"},
         false},
        {"water dispenser: no lock, no sound",
         ItemType::FilledWaterBottle,
         [](PlacementHoldersTest& t) {
             auto* h = t.MakeHolder<InteractableWaterDispenser>(
                 "Dispenser", InteractionTarget::WaterDispenser, {ItemType::FilledWaterBottle});
             h->bottleDropPoint = t.drop;
             return h;
         },
         0.4f,
         {"Use FilledWaterBottle WaterDispenser", "EmptyHand"},
         true},
        {"an accepted type listed twice is placed twice",
         ItemType::Shoes,
         [](PlacementHoldersTest& t) {
             // Two equal entries start two placements of the one item. Both begin before either
             // lands, so the two opening triples stand together and the two endings of four
             // entries follow: 3 + 3 + 4 + 4 = 14 entries.
             auto* h = t.MakeHolder<InteractableShoeRack>("ShoeRack", InteractionTarget::ShoeRack,
                                                          {ItemType::Shoes, ItemType::Shoes});
             h->itemPos = t.drop;
             return h;
         },
         0.6f,
         {"HideUI", "Lock", "Sound Swoosh", "HideUI", "Lock", "Sound Swoosh", "Use Shoes ShoeRack", "Unlock",
          "ShowUI", "EmptyHand", "Use Shoes ShoeRack", "Unlock", "ShowUI", "EmptyHand"},
         true},
        {"the fixed type missing from the list: nothing happens",
         ItemType::Shoes,
         [](PlacementHoldersTest& t) {
             // The rack's list names Blocks but it is handed Shoes. The expected list is empty, so
             // not even the input lock may be raised. Here stays is false because the item never
             // enters the rack, not because it gets hidden.
             return t.MakeHolder<InteractableShoeRack>("ShoeRack", InteractionTarget::ShoeRack,
                                                       {ItemType::Blocks});
         },
         0.6f,
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        BaseInteractable* holder = c.make(*this);
        holder->gameObject().SetActive(true);
        auto* item = MakeProp("Item", c.item, authored);
        // Set before the interaction, because the unlock handler reads it while the clock is being
        // stepped.
        watched = &item->gameObject();
        holder->InteractionAction(item);
        tw.StepSeconds(c.seconds);
        EXPECT_EQ(events, c.expected);
        if (c.stays) {
            EXPECT_TRUE(item->gameObject().activeSelf());
            EXPECT_TRUE(item->transform().IsChildOf(holder->transform()));
            // The offset is measured from the item's parent. The drop point sits 1 unit above the
            // holder's origin, so a zero offset also shows that the item hangs under the drop
            // point and not directly under the holder.
            EXPECT_NEAR(glm::length(item->transform().localPosition()), 0.f, 1e-3f)
                << "landed on its drop point";
        }
        // Every placement puts its item back in the end: 60 s, the bin's 15 s.
        tw.StepSeconds(61.f);
        // With 0.6 s already spent, the clock stands at 61.6 s here, past the longest return time
        // of 60 s. In the last case the item was never placed, so these checks only confirm that
        // it was left alone.
        EXPECT_EQ(item->transform().parent(), nullptr);
        EXPECT_TRUE(item->gameObject().activeSelf());
        EXPECT_NEAR(glm::length(item->transform().position() - authored), 0.f, 1e-3f);
        // Switched off so that this pair takes no further part while the next case runs with its
        // own holder and item.
        holder->gameObject().SetActive(false);
        item->gameObject().SetActive(false);
    }
}

// Lets the item land at normal speed, pauses the game, and then checks just before and just after
// the return time. For the bin that is 0.6 + 14 = 14.6 s, still short of 15 s, and then 16.1 s,
// which leaves room for a return counted from the landing.
TEST_F(PlacementHoldersTest, ResetsRunOnTheRealClockEvenWhilePausedAndSkipAnItemInTheHand) {
    struct Case {
        const char* what;
        bool bin;
        float returnSeconds;
        bool takenIntoHand;
        bool expectBack;
    };
    const Case cases[] = {
        {"hide and return: bin, while paused", true, 15.f, false, true},
        {"leave and return: rack, while paused", false, 60.f, false, true},
        {"leave and return fires on an item in the hand: the hand keeps it", false, 60.f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        held = nullptr;
        BaseInteractable* holder;
        if (c.bin)
            holder = MakeHolder<InteractableBin>("Bin", InteractionTarget::DustBin, {ItemType::TrashBag});
        else
            holder =
                MakeHolder<InteractableShoeRack>("ShoeRack", InteractionTarget::ShoeRack, {ItemType::Shoes});
        holder->gameObject().SetActive(true);
        auto* item = MakeProp("Item", c.bin ? ItemType::TrashBag : ItemType::Shoes, authored);
        holder->InteractionAction(item);
        tw.StepSeconds(0.6f);
        if (c.takenIntoHand) {
            // Imitates a pick-up: the hub now reports the item as held, and it leaves the rack
            // without changing its world position. The return timer started by the placement is
            // still running.
            held = item;
            item->transform().SetParent(nullptr, true);
        }
        // Paused only after the 0.6 s placement. From here on, a return timer that counted game
        // time would not advance at all.
        eng::Time::SetTimeScale(0.f);
        tw.StepSeconds(c.returnSeconds - 1.f);
        EXPECT_NE(item->transform().position(), authored) << "not back early";
        tw.StepSeconds(1.5f);
        // For the item in the hand the same comparison has to come out false: it stays where it
        // was when the timer ran out.
        EXPECT_EQ(glm::length(item->transform().position() - authored) < 1e-3f, c.expectBack);
        eng::Time::SetTimeScale(1.f);
        holder->gameObject().SetActive(false);
        item->gameObject().SetActive(false);
    }
}

// Toggles the lid open and shut with an empty hand, then opens it again and throws a bag in. The
// position checks look at z, the one axis on which openPos (-0.5) and closePos (0) differ.
TEST_F(PlacementHoldersTest, BinLidTogglesWithAnEmptyHandAndEndsClosedAfterAThrow) {
    auto* bin = MakeHolder<InteractableBin>("Bin", InteractionTarget::DustBin, {ItemType::TrashBag});
    bin->hasIdleAction = true;
    eng::SceneObject* lid = world().CreateObject("Lid", &bin->transform());
    bin->_lid = lid;
    bin->openPos = {0.f, 1.f, -0.5f};
    bin->closePos = {0.f, 1.f, 0.f};
    bin->onClip = SoundEffect::DoorOpen;
    bin->gameObject().SetActive(true);

    bin->Interact(nullptr);
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(bin->isOpen);
    EXPECT_NEAR(lid->transform().localPosition().z, -0.5f, 1e-3f);
    bin->Interact(nullptr);
    tw.StepSeconds(0.4f);
    EXPECT_FALSE(bin->isOpen);
    // Opening plays onClip and closing plays offClip, which this test does not set, so the second
    // entry carries the name None.
    EXPECT_EQ(events, (std::vector<std::string>{"Sound DoorOpen", "Sound None"})) << "offClip left at None";

    bin->Interact(nullptr);
    tw.StepSeconds(0.4f);
    ASSERT_TRUE(bin->isOpen);
    auto* bag = MakeProp("Bag", ItemType::TrashBag, authored);
    // The same entry point as for the lid, but with an accepted item, so the bin throws the bag
    // away instead of toggling.
    bin->Interact(bag);
    tw.StepSeconds(1.f);
    EXPECT_FALSE(bin->isOpen) << "thrown into an open bin, it closes at the end";
    EXPECT_NEAR(lid->transform().localPosition().z, 0.f, 1e-3f);
}

TEST_F(PlacementHoldersTest, GroceryShelfKeepsWhatIsTakenBackAndReturnsWhatIsLeft) {
    for (bool takenBack : {true, false}) {
        SCOPED_TRACE(takenBack ? "taken back within 30 s" : "left on the shelf");
        events.clear();
        auto* shelf = MakeHolder<InteractableGroceryShelf>("Shelf", InteractionTarget::GroceryShelf,
                                                           {ItemType::ShoppingBag, ItemType::FoodPlate});
        shelf->groceryDropPoint = drop;
        shelf->gameObject().SetActive(true);
        auto* bag = MakeProp<GenericContainable>("Bag", ItemType::ShoppingBag, authored);
        // Both colliders start disabled so that the later checks prove something: placing the bag
        // has to enable the bag's own collider, and picking it up has to enable the shelf's.
        bag->gameObject().GetComponent<eng::Collider>()->SetEnabled(false);
        shelf->gameObject().GetComponent<eng::Collider>()->SetEnabled(false);
        shelf->InteractionAction(bag);
        // Checked with no clock step in between, so the placement has to finish inside the call
        // itself.
        EXPECT_EQ(events, (std::vector<std::string>{"Use ShoppingBag GroceryShelf"})) << "at once, no lock";
        EXPECT_EQ(bag->transform().parent(), drop);
        EXPECT_TRUE(bag->gameObject().GetComponent<eng::Collider>()->enabled()) << "can be picked up again";
        if (takenBack) {
            bag->OnPickUp(*MakeHand());
            EXPECT_TRUE(shelf->gameObject().GetComponent<eng::Collider>()->enabled());
        }
        tw.StepSeconds(31.f);
        // After 31 s the bag is back at its start only if it was left on the shelf; picking it up
        // must have cancelled the return.
        EXPECT_EQ(glm::length(bag->transform().position() - authored) < 1e-3f, !takenBack);
        shelf->gameObject().SetActive(false);
        bag->gameObject().SetActive(false);
    }
}

// Counted from the first portion, the second comes at 4 s, the food still shows at 9.5 s and is
// gone at 10.5 s. Had the second portion restarted the 10 s, the food would have stayed until 14
// s.
TEST_F(PlacementHoldersTest, DogBowlShowsEachPortionTenGameSecondsWithoutExtendingTheFirst) {
    auto* bowl = MakeHolder<Interactable_DogBowl>("Bowl", InteractionTarget::DogBowl, {ItemType::DogFood});
    eng::SceneObject* food = world().CreateObject("Food", &bowl->transform());
    food->SetActive(false);
    bowl->placedFood = food;
    bowl->gameObject().SetActive(true);

    auto* first = MakeProp("Food1", ItemType::DogFood, authored);
    bowl->Interact(first);
    EXPECT_EQ(events, (std::vector<std::string>{"Use DogFood DogBowl"}));
    EXPECT_TRUE(food->activeSelf());
    EXPECT_FALSE(first->gameObject().activeSelf()) << "eaten, not coming back";
    tw.StepSeconds(4.f);
    bowl->Interact(MakeProp("Food2", ItemType::DogFood, authored));
    tw.StepSeconds(5.5f);
    EXPECT_TRUE(food->activeSelf());
    tw.StepSeconds(1.f);
    EXPECT_FALSE(food->activeSelf()) << "gone 6 s after the second portion, with the first";

    bowl->Interact(MakeProp("Food3", ItemType::DogFood, authored));
    // Paused after the portion is served. The 11 s that follow exceed the 10 s display time, so a
    // timer on the real clock would have hidden the food.
    eng::Time::SetTimeScale(0.f);
    tw.StepSeconds(11.f);
    EXPECT_TRUE(food->activeSelf()) << "the dog does not eat while the game is paused";
}

}  // namespace
}  // namespace game::test
