/*
 * Checks the two registries that find an object by kind: one lists carriable props per ItemType,
 * the other holds one interactable per InteractionTarget. Tests create the manager first, then the
 * objects, and step the world before looking anything up, so that the objects are registered by
 * then. Lookups, waypoint hints, respawning and hiding are exercised through direct calls and
 * through global events, and a recorder keeps the hint targets raised. Respawning is also checked
 * from the prop's side: a held one is left alone, and a holder is told when its prop leaves.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/interaction/GenericProps.h"
#include "game/interaction/InteractableManager.h"
#include "game/interaction/PickableDishes.h"
#include "game/interaction/PickableWrinkledShirt.h"
#include "tests/game/interaction/InteractionTestSupport.h"

namespace game::test {
namespace {

class RegistryTest : public InteractionTest {
public:
    RegistryTest() { hint.Listen(EventManager::Hints::AssignHintTarget); }

    BaseInteractable* MakeInteractable(const std::string& name, InteractionTarget target) {
        eng::SceneObject* o = world().CreateObject(name, nullptr);
        // The object stays inactive until its target and indicator are set, so the component does
        // not wake and register with those fields unset.
        o->SetActive(false);
        auto* indicator = o->AddComponent<eng::WaypointIndicator>();
        indicator->SetEnabled(false);
        auto* i = o->AddComponent<BaseInteractable>();
        i->interactableType = target;
        i->waypointIndicator = indicator;
        o->SetActive(true);
        return i;
    }
    InteractableManager* MakeInteractableManager() {
        return world().CreateObject("InteractableManager", nullptr)->AddComponent<InteractableManager>();
    }
    eng::Transform* LastHint() { return hint.calls.empty() ? nullptr : std::get<0>(hint.calls.back()); }

    Recorder<eng::Transform*> hint;
};

TEST_F(RegistryTest, CurrentObject_IsTheFirstListedWhoseOwnFlagIsOn) {
    struct Case {
        const char* what;
        bool firstActive, secondActive;
        ItemType asked;
        int expected;  // 0 first, 1 second, -1 none
    };
    // The lookup goes down the list in order: with Book1 off it falls to Book2, index 1, and with
    // both off it finds none. Gift was not among the kinds given to the manager, so active books
    // make no difference there.
    const Case cases[] = {
        {"both active", true, true, ItemType::Book, 0},
        {"first inactive", false, true, ItemType::Book, 1},
        {"both inactive", false, false, ItemType::Book, -1},
        {"not a key", true, true, ItemType::Gift, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemManager* items = MakeItemManager({ItemType::Book});
        // Elements of a braced list are evaluated left to right, so Book1 is created before Book2
        // and comes first in the list; the expected index relies on that.
        BasePickableObject* books[] = {MakeProp("Book1", ItemType::Book), MakeProp("Book2", ItemType::Book)};
        tw.Step();
        books[0]->gameObject().SetActive(c.firstActive);
        books[1]->gameObject().SetActive(c.secondActive);
        hint.calls.clear();

        eng::Transform* found = items->GetItemTransform(c.asked);
        // The event must settle on the same book as the direct lookup. When there is none, no hint
        // is raised at all, not even a null one.
        EventManager::Waypoints::ShowPickUpWaypoint.Raise(c.asked);
        if (c.expected < 0) {
            EXPECT_EQ(found, nullptr);
            EXPECT_TRUE(hint.calls.empty()) << "the hint target keeps its previous value";
        } else {
            BasePickableObject* want = books[c.expected];
            EXPECT_EQ(found, &want->transform());
            EXPECT_EQ(LastHint(), &want->transform());
            EXPECT_TRUE(want->waypointIndicator->enabled());
            EXPECT_TRUE(want->IsDistanceCheckRunning());
            EventManager::Waypoints::HidePickUpWaypoint.Raise(c.asked);
            EXPECT_FALSE(want->waypointIndicator->enabled());
            EXPECT_FALSE(want->IsDistanceCheckRunning());
        }
        // The manager and both books go before the next case, which builds its own set; otherwise
        // the old manager could still answer the events.
        world().DestroyImmediate(&items->gameObject());
        for (auto* b : books)
            world().DestroyImmediate(&b->gameObject());
    }
}

TEST_F(RegistryTest, Register_IsIdempotentSkipsDeadEntriesAndUnregisterRemovesOnlyTheFirst) {
    ItemManager* items = MakeItemManager({ItemType::Book});
    auto* a = MakeProp("A", ItemType::Book);
    auto* b = MakeProp("B", ItemType::Book);
    auto* gift = MakeProp("Gift", ItemType::Gift);
    tw.Step();
    EXPECT_EQ(Listed(*items, ItemType::Book), (std::vector<BasePickableObject*>{a, b}));
    EXPECT_EQ(items->GetItemTransform(ItemType::Gift), nullptr) << "an unlisted kind is never registered";
    (void)gift;

    // Registering a pair that is already listed leaves the list as it was.
    EventManager::Interactions::PickUpItemRegister.Raise(ItemType::Book, a);
    EXPECT_EQ(Listed(*items, ItemType::Book), (std::vector<BasePickableObject*>{a, b}));

    // An object authored twice: one unregister removes one listing.
    items->itemsData[0].objects = {a, b, a};
    // From {a, b, a} the first a goes, which leaves {b, a} and not {b}.
    EventManager::Interactions::PickUpItemUnRegister.Raise(ItemType::Book, a);
    EXPECT_EQ(Listed(*items, ItemType::Book), (std::vector<BasePickableObject*>{b, a}));

    // The lookup changes the list as well: it meets the dead b in front of a, drops it and returns
    // a. The later registration of c then lands right behind a.
    world().DestroyImmediate(&b->gameObject());
    EXPECT_EQ(items->GetItemTransform(ItemType::Book), &a->transform()) << "a destroyed entry is skipped";
    EXPECT_EQ(Listed(*items, ItemType::Book), (std::vector<BasePickableObject*>{a}))
        << "and dropped by the lookup";
    auto* c = MakeProp("C", ItemType::Book);
    tw.Step();
    EXPECT_EQ(Listed(*items, ItemType::Book), (std::vector<BasePickableObject*>{a, c}));
}

TEST_F(RegistryTest, RespawnByType_ResetsEveryPropButTheOneInTheHand) {
    ItemManager* items = MakeItemManager({ItemType::BeachBall});
    (void)items;
    const eng::Vector3 homeA{1.f, 1.f, 0.f}, homeB{3.f, 1.f, 0.f}, homeC{5.f, 1.f, 0.f};
    auto* held = MakeProp("Held", ItemType::BeachBall, homeA);
    auto* dropped = MakeProp("Dropped", ItemType::BeachBall, homeB);
    auto* resting = MakeProp("Resting", ItemType::BeachBall, homeC);
    eng::Transform* hand = MakeHand();
    tw.Step();
    // This prop is picked up and dropped first so that it counts as dropped when the respawn
    // comes; it has to leave the hand before the other one takes its place.
    dropped->OnPickUp(*hand);
    tw.Step();
    dropped->OnDrop();
    dropped->transform().SetPosition({9.f, 0.f, 9.f});
    resting->gameObject().SetActive(false);
    held->OnPickUp(*hand);
    tw.Step();

    // One raise covers three states: the held prop is passed over, the dropped one goes home at
    // once and stops counting as dropped, and the inactive one is switched on.
    EventManager::Items::RespawnItem.Raise(ItemType::BeachBall);
    EXPECT_EQ(held->transform().parent(), hand) << "never pulled out of the player's hand";
    EXPECT_TRUE(held->IsInHand());
    EXPECT_LT(glm::distance(dropped->transform().position(), homeB), 1e-4f);
    EXPECT_FALSE(dropped->isDropped);
    EXPECT_TRUE(resting->gameObject().activeSelf());
}

// A prop of the kind that sits in a holder goes home out of it: the holder opens up again, once.
TEST_F(RegistryTest, RespawnByType_TakesAPropOutOfItsHolder) {
    MakeItemManager({ItemType::Sushi});
    const eng::Vector3 home{2.f, 1.f, 0.f};
    auto* sushi = MakeProp<PickableSushi>("Sushi", ItemType::Sushi, home);
    tw.Step();
    int opened = 0;
    sushi->transform().SetPosition({6.f, 1.f, 0.f});
    // A callback stands in for the holder. It is used up by the first departure, so the second
    // respawn, with the prop already home, leaves the count at 1.
    sushi->SetOnContainedPickUp([&] { ++opened; });

    EventManager::Items::RespawnItem.Raise(ItemType::Sushi);
    EXPECT_EQ(opened, 1);
    EXPECT_LT(glm::distance(sushi->transform().position(), home), 1e-4f);
    EventManager::Items::RespawnItem.Raise(ItemType::Sushi);
    EXPECT_EQ(opened, 1) << "a holder hears it leave once";
}

TEST_F(RegistryTest, RespawnForATask_BringsBackOnlyInactiveObjectsOfItsPickUpKinds) {
    ItemManager* items = MakeItemManager({ItemType::Book, ItemType::Gift});
    const eng::Vector3 home{2.f, 1.f, 2.f};
    auto* fallen = MakeProp("Fallen", ItemType::Book, home);
    auto* moved = MakeProp("Moved", ItemType::Book);
    auto* gift = MakeProp("Gift", ItemType::Gift);
    tw.Step();
    fallen->transform().SetPosition({0.f, -40.f, 0.f});
    fallen->gameObject().SetActive(false);
    moved->transform().SetPosition({7.f, 0.f, 7.f});
    gift->gameObject().SetActive(false);

    // Pizza is not a key of this registry and has no effect on the handling of Book. Gift is a key
    // and inactive, but was not asked for, so it stays hidden.
    items->RespawnMissing({ItemType::Book, ItemType::Pizza});
    EXPECT_TRUE(fallen->gameObject().activeSelf());
    EXPECT_LT(glm::distance(fallen->transform().position(), home), 1e-4f);
    EXPECT_EQ(moved->transform().position(), (eng::Vector3{7.f, 0.f, 7.f})) << "an active one stays put";
    EXPECT_FALSE(gift->gameObject().activeSelf()) << "not a kind the task picks up";

    // Fallen was created before Moved, so it heads the Book list and is the one hidden.
    EventManager::Items::HideItem.Raise(ItemType::Book);
    EXPECT_FALSE(fallen->gameObject().activeSelf()) << "hide takes the first listed object";
}

// A shirt ironed on one day is wanted wrinkled by a later day's task, in the same level.
TEST_F(RegistryTest, DayStart_BringsPropsAnEarlierDayChangedHomeAsPlacedButNotTheHeldOne) {
    ItemManager* items = MakeItemManager({ItemType::WrinkledTShirt, ItemType::DirtyDishes, ItemType::Book});
    const eng::Vector3 home{2.f, 1.f, 2.f};
    auto* shirt = MakeProp<PickableWrinkledShirt>("Shirt", ItemType::WrinkledTShirt, home);
    eng::SceneObject* hanger = world().CreateObject("Hanger", &shirt->transform());
    shirt->_hangerRenderer = hanger->AddComponent<eng::MeshRenderer>();
    auto* held = MakeProp<PickableDishes>("Dishes", ItemType::DirtyDishes);
    // Later moved but not changed in kind, to show that a restore goes by the kind and not by the
    // place.
    auto* moved = MakeProp("Book", ItemType::Book);
    // Cooked, it leaves every list: neither kind is a key of the registry.
    const eng::Vector3 pantry{4.f, 1.f, 4.f};
    auto* sushi = MakeProp<PickableSushi>("Sushi", ItemType::Sushi, pantry);
    int panOpened = 0;
    // Hidden since the level loaded, it never woke: it is where the level put it.
    eng::SceneObject* sleeping = world().CreateObject("Sleeping", nullptr);
    sleeping->SetActive(false);
    sleeping->transform().SetPosition({8.f, 0.f, 8.f});
    sleeping->AddComponent<GenericBasePickable>()->pickableData = std::make_shared<PickableItemData>();
    sleeping->GetComponent<GenericBasePickable>()->pickableData->itemType = ItemType::Book;
    eng::Transform* hand = MakeHand();
    tw.Step();
    sushi->ChangeItemType(ItemType::CookedSushi);
    sushi->transform().SetPosition({5.f, 0.f, 5.f});
    sushi->SetOnContainedPickUp([&] { ++panOpened; });
    shirt->ChangeItemType(ItemType::PressedTShirt);
    shirt->transform().SetPosition({6.f, 0.f, 6.f});
    held->OnPickUp(*hand);
    tw.Step();
    // Changed while in the hand, so this prop would qualify for the restore if it were not held.
    held->ChangeItemType(ItemType::CleanDishes);
    moved->transform().SetPosition({7.f, 0.f, 7.f});
    // The shirt is still found under WrinkledTShirt although its own kind is now PressedTShirt, so
    // a listing does not prove an object's present kind.
    ASSERT_EQ(items->GetCurrent(ItemType::WrinkledTShirt), shirt);

    // Changed props get back their starting kind and place, even the sushi, which no list holds,
    // so the restore cannot work from the lists alone.
    items->RestoreChangedProps();  // what a new day's start runs
    EXPECT_EQ(shirt->ItemType(), ItemType::WrinkledTShirt);
    EXPECT_LT(glm::distance(shirt->transform().position(), home), 1e-4f);
    EXPECT_FALSE(shirt->_hangerRenderer->enabled()) << "off its hanger again";
    EXPECT_EQ(items->GetCurrent(ItemType::WrinkledTShirt), shirt);
    EXPECT_EQ(sushi->ItemType(), ItemType::Sushi);
    EXPECT_LT(glm::distance(sushi->transform().position(), pantry), 1e-4f);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_EQ(sleeping->transform().position(), (eng::Vector3{8.f, 0.f, 8.f}));
    EXPECT_EQ(panOpened, 1) << "the pan it sat in hears it leave, or stays shut for good";
    EXPECT_EQ(held->ItemType(), ItemType::CleanDishes) << "what the player holds stays as it is";
    EXPECT_TRUE(held->IsInHand());
    EXPECT_EQ(moved->transform().position(), (eng::Vector3{7.f, 0.f, 7.f})) << "an unchanged prop stays put";
}

TEST_F(RegistryTest, Interactables_FirstToRegisterKeepsTheTargetAndHintsFollowItsNavigationPoint) {
    InteractableManager* registry = MakeInteractableManager();
    // Both claim one target. Sofa1 registers first and keeps it, and a show for that target leaves
    // Sofa2's indicator off.
    auto* first = MakeInteractable("Sofa1", InteractionTarget::LivingRoomSofa);
    auto* second = MakeInteractable("Sofa2", InteractionTarget::LivingRoomSofa);
    tw.Step();
    EXPECT_EQ(registry->GetItemTransform(InteractionTarget::LivingRoomSofa), &first->transform());

    EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(InteractionTarget::LivingRoomSofa);
    EXPECT_TRUE(first->waypointIndicator->enabled());
    EXPECT_FALSE(second->waypointIndicator->enabled());
    EXPECT_EQ(LastHint(), &first->transform());

    eng::SceneObject* seat = world().CreateObject("Seat", nullptr);
    // Set after the first show, so the second one has to read it anew: the hint moves to the seat,
    // while the indicator remains the sofa's own.
    first->differentNavigationPoint = &seat->transform();
    EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(InteractionTarget::LivingRoomSofa);
    EXPECT_EQ(LastHint(), &seat->transform());
    EventManager::Waypoints::HideInteractionTargetWaypoint.Raise(InteractionTarget::LivingRoomSofa);
    EXPECT_FALSE(first->waypointIndicator->enabled());

    hint.calls.clear();
    EventManager::Waypoints::ShowInteractionTargetWaypoint.Raise(InteractionTarget::Fridge);
    EXPECT_TRUE(hint.calls.empty());
    EXPECT_EQ(registry->GetItemTransform(InteractionTarget::Fridge), nullptr);

    // A rebuilt object takes the target back once the first is gone.
    world().DestroyImmediate(&first->gameObject());
    // Sofa2 still exists but was turned away earlier and does not step in; the target goes to the
    // object that registers after the first is gone.
    auto* rebuilt = MakeInteractable("Sofa3", InteractionTarget::LivingRoomSofa);
    tw.Step();
    EXPECT_EQ(registry->GetItemTransform(InteractionTarget::LivingRoomSofa), &rebuilt->transform());
}

}  // namespace
}  // namespace game::test
