/*
 * Takes a food drone from its call to the meal at the picnic spot, using the delivery rig's clock
 * and log. Activating a food task chooses the container, entering the pickup spot brings the drone
 * in, holding the food opens the lunch spot, and entering that spot plays the eating scene. The
 * tests keep to this order and step seven seconds after the pickup entry, so that the drone has
 * arrived before the food is taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/household/InteractableFoodDelivery.h"
#include "game/interaction/GenericProps.h"
#include "game/progression/CutScene.h"
#include "tests/game/household/DeliveryTestSupport.h"

namespace game::test {
namespace {

class FoodDeliveryTest : public DeliveryTest {
public:
    FoodDeliveryTest() {
        // The cutscene player's stand-in: notes the scene and ends it at once.
        EventManager::CutScene::StartCutScene.Attach(this, [this](game::CutScene scene, Callback done) {
            Note(std::string("Cutscene ") + NameOf(scene));
            if (done) done();
        });
    }
    // The base destructor detaches only the events the base attached, so this one has to be
    // released here.
    ~FoodDeliveryTest() override { EventManager::CutScene::StartCutScene.DetachOwner(this); }

    // The container starts hidden under the drone's carrier. The task's activation must show the
    // chosen one, and it must still hang from the carrier at that point.
    PickableFoodTray* MakeTray(const char* name, ItemType type, eng::Transform& carrier) {
        auto* t = MakeProp<PickableFoodTray>(name, type, {5.f, 0.5f, 5.f});
        t->transform().SetParent(&carrier, false);
        t->gameObject().SetActive(false);
        return t;
    }
    // Wires a complete delivery while its object is inactive, then activates it and steps once, so
    // callers get one that has already been through an update. The lunch target set here has to
    // match the last step of FoodTask.
    InteractableFoodDelivery* MakeFoodDelivery() {
        eng::SceneObject* o = world().CreateObject("FoodDrone", nullptr);
        o->SetActive(false);
        o->transform().SetPosition({-2.f, 0.f, 2.f});
        auto* d = o->AddComponent<InteractableFoodDelivery>();
        d->interactableType = InteractionTarget::FoodDelivery;
        d->lunchInteraction = InteractionTarget::PicnicSpot;
        eng::SceneObject* drone = world().CreateObject("Drone", &o->transform());
        d->drone = &drone->transform();
        d->foodTrayCarrier = &world().CreateObject("Carrier", &drone->transform())->transform();
        d->burgerTray = MakeTray("BurgerTray", ItemType::BurgerTray, *d->foodTrayCarrier);
        d->pizzaBox = MakeTray("PizzaBox", ItemType::PizzaBox, *d->foodTrayCarrier);
        d->deliveryPath = {{0.f, 6.f, -6.f}, {0.f, 1.8f, -1.f}};
        d->exitPath = {{0.f, 8.f, -8.f}};
        // Each spot is a separate object whose trigger component points back to the delivery
        // through owner. EnterSpot finds that component through the spot's collider.
        auto trigger = [&](const char* name, eng::Vector3 at) {
            eng::SceneObject* t = Placed(name, at, "Trigger");
            t->transform().SetParent(&o->transform(), true);
            t->AddComponent<FoodDeliveryTrigger>()->owner = d;
            t->SetActive(true);
            return t;
        };
        d->_pickupCollider = trigger("PickupSpot", {-2.f, 0.f, 2.f})->GetComponent<eng::Collider>();
        d->_pickupZone = Effect("PickupMarker", *d);
        d->_lunchCollider = trigger("Picnic", {1.f, 0.f, 2.f})->GetComponent<eng::Collider>();
        d->_lunchZone = Effect("PicnicMarker", *d);
        o->SetActive(true);
        tw.Step();
        return d;
    }
    // The steps are the drone's arrival, the meal and the picnic spot. The meal kind sits in the
    // second step, with no target, and that is where the delivery has to look to choose the
    // container.
    static std::shared_ptr<Task> FoodTask(ItemType meal) {
        return TaskOf({{ItemType::None, InteractionTarget::FoodDelivery},
                       {meal, InteractionTarget::None},
                       {ItemType::None, InteractionTarget::PicnicSpot}});
    }
    // Calling the handler directly would get past a disabled collider, so the enabled check here
    // does what the physics would do. A test can therefore enter a closed spot, or the same spot
    // twice, and expect nothing to come of it.
    void EnterSpot(InteractableFoodDelivery& d, eng::Collider* spot) {
        ASSERT_NE(spot, nullptr);
        if (spot->enabled())
            spot->gameObject().GetComponent<FoodDeliveryTrigger>()->OnTriggerEnter(*playerCollider);
        (void)d;
    }
};

TEST_F(FoodDeliveryTest, TheTasksSecondStepChoosesTheContainerAndTheEatingScene) {
    struct Case {
        ItemType secondStep;
        const char* container;
        const char* scene;
    };
    // The container and the item asked for need not be the same kind: a step that wants Pizza gets
    // the PizzaBox, just as a step that wants PizzaBox does, and both lead to the pizza scene.
    const Case cases[] = {
        {ItemType::BurgerTray, "BurgerTray", "Cutscene EatBurger"},
        {ItemType::PizzaBox, "PizzaBox", "Cutscene EatPizza"},
        {ItemType::Pizza, "PizzaBox", "Cutscene EatPizza"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        InteractableFoodDelivery* d = MakeFoodDelivery();
        EventManager::Tasks::OnTaskActivated.Raise(FoodTask(c.secondStep));
        PickableFoodTray* food = d->foodTray.Get();
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(food->gameObject().name, c.container);
        EXPECT_TRUE(food->gameObject().activeSelf());
        EXPECT_EQ(food->transform().parent(), d->foodTrayCarrier.Get());
        EnterSpot(*d, d->_pickupCollider.Get());
        tw.StepSeconds(7.f);
        Hold(food);
        EXPECT_TRUE(d->_lunchZone->activeSelf());
        // The log starts only after the food is in the hand, so the counts of one cover the meal
        // alone and not the drone's arrival.
        StartLog();
        EnterSpot(*d, d->_lunchCollider.Get());
        tw.Step();
        EXPECT_EQ(Count(c.scene), 1);
        EXPECT_EQ(Count("Use None PicnicSpot"), 1);
        EXPECT_EQ(Count("EmptyHand"), 1);
        EXPECT_FALSE(food->gameObject().activeSelf());
        // The next row builds another delivery at the same place, so this one is switched off
        // first.
        d->gameObject().SetActive(false);
    }
}

// The food drone reports under its own target: a grocery task waiting for its drone does not move on.
TEST_F(FoodDeliveryTest, TheFoodDroneArrivesOnceAndReportsItsOwnTargetNotTheGroceryDrones) {
    InteractableFoodDelivery* d = MakeFoodDelivery();
    auto groceries = TaskOf({{ItemType::None, InteractionTarget::DeliveryZone}});
    EventManager::Tasks::OnTaskActivated.Raise(FoodTask(ItemType::BurgerTray));
    StartLog();
    EnterSpot(*d, d->_pickupCollider.Get());
    // A repeated entry must not call a second drone or hold the player again; the timeline below
    // allows just one of each entry.
    EnterSpot(*d, d->_pickupCollider.Get());
    tw.StepSeconds(7.f);
    // Times run from the pickup entry. The player is held at 0 and released at 6.35, together with
    // the reported use, which falls inside the seven seconds stepped above.
    ExpectTimeline(
        {{0.f, "Hold"}, {6.35f, "Use None FoodDelivery"}, {6.35f, "Haptic Success"}, {6.35f, "Release"}});
    EXPECT_EQ(Count("Use None DeliveryZone"), 0);
    EXPECT_TRUE(d->drone->gameObject().activeSelf()) << "hovers until the food is taken";
    EXPECT_EQ(d->interactionStep, 1);
}

TEST_F(FoodDeliveryTest, DroppingTheFoodHidesTheLunchSpotAndTakingItAgainShowsIt) {
    InteractableFoodDelivery* d = MakeFoodDelivery();
    EventManager::Tasks::OnTaskActivated.Raise(FoodTask(ItemType::PizzaBox));
    EnterSpot(*d, d->_pickupCollider.Get());
    tw.StepSeconds(7.f);
    PickableFoodTray* food = d->foodTray.Get();
    Hold(food);
    // Gives the drone time to fly its exit path. From here on the lunch spot can depend only on
    // whether the food is held.
    tw.StepSeconds(3.f);
    EXPECT_FALSE(d->drone->gameObject().activeSelf()) << "flew off once the food was taken";
    food->OnDrop();
    EXPECT_FALSE(d->_lunchZone->activeSelf());
    EXPECT_FALSE(d->_lunchCollider->enabled());
    StartLog();
    // The spot's collider is off by now, so this entry never reaches the trigger's handler, and
    // the log stays free of the scene.
    EnterSpot(*d, d->_lunchCollider.Get());
    EXPECT_EQ(Count("Cutscene EatPizza"), 0) << "no meal without the food";
    Hold(food);
    EXPECT_TRUE(d->_lunchZone->activeSelf());
}

}  // namespace
}  // namespace game::test
