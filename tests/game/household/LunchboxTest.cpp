/*
 * Drives a lunchbox station from the activation of its task to its reset and checks what has
 * changed after each stage. The fixture builds the station by hand; the tests then raise task and
 * item-use events, start the interaction through the hands and click the ingredients. The station
 * works over time, so actions are followed by enough simulated seconds for them to finish. Order
 * matters: the task has to show the set before it can be used, and the last ingredient has to go
 * in before the lunchbox reaches the hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventData.h"
#include "game//household/Ingredient.h"
#include "game/household/InteractableLunchbox.h"
#include "tests/game/household/DeliveryTestSupport.h"

namespace game::test {
namespace {

class LunchboxTest : public DeliveryTest {
public:
    // Sets the references first, then activates the station and steps one frame, so that its
    // start-up runs with the whole set in place. The order of _ingredients is the order in which
    // they arm, so the loop index of an item is also its turn.
    InteractableLunchbox* MakeLunchbox(int ingredients = 3) {
        auto* l = MakeAppliance<InteractableLunchbox>("LunchboxBoard", {0.f, 1.f, 2.f},
                                                      InteractionTarget::Lunchbox, {});
        l->hasIdleAction = true;
        l->isInteractionEndPoint = false;
        l->_cameraPosition = Point("View", *l, {0.f, 0.5f, -0.5f});
        l->_lidOpenTransform = Point("LidOpen", *l, {0.f, 0.2f, 0.2f});
        l->_plates = Effect("Plates", *l);
        eng::SceneObject* box = Placed("Lunchbox", {0.f, 1.f, 2.f}, "InteractableProps");
        box->transform().SetParent(&l->transform(), true);
        box->AddComponent<eng::Rigidbody>()->isKinematic = true;
        auto* pickable = box->AddComponent<GenericBasePickable>();
        pickable->pickableData = std::make_shared<PickableItemData>();
        pickable->pickableData->itemType = ItemType::Lunchbox;
        // The box belongs to the station until it is packed, so its pickable starts disabled; the
        // reset test expects it to be disabled again afterwards.
        pickable->SetEnabled(false);
        box->SetActive(true);
        l->_lunchbox = &box->transform();
        l->_lunchboxCollider = box->GetComponent<eng::Collider>();
        l->_lunboxRenderers.push_back(box->AddComponent<eng::MeshRenderer>());
        l->_lunchboxLid = &world().CreateObject("Lid", &box->transform())->transform();
        l->_lidCloseTransform = Point("LidClosed", *pickable, {0.f, 0.1f, 0.f});
        l->_sandwitch = Effect("Sandwich", *pickable);
        for (int i = 0; i < ingredients; ++i) {
            eng::SceneObject* o =
                Placed("Ingredient", {0.3f + 0.1f * static_cast<float>(i), 1.f, 2.f}, "Default");
            o->transform().SetParent(&l->transform(), true);
            auto* ing = o->AddComponent<Ingredient>();
            ing->_collider = o->GetComponent<eng::Collider>();
            // Fill points are stacked 0.05 apart: with three ingredients their heights are 0, 0.05
            // and 0.1, so no two items share a place in the box.
            ing->_finalPosition = Point("Fill", *pickable, {0.f, 0.05f * static_cast<float>(i), 0.f});
            o->SetActive(true);
            l->_ingredients.push_back(ing);
        }
        l->gameObject().SetActive(true);
        tw.Step();
        return l;
    }
    static std::shared_ptr<Task> LunchTask() {
        return TaskOf({{ItemType::Lunchbox, InteractionTarget::Son}});
    }
    // Calls the click handler directly, whatever the state of the collider, so a tap out of turn
    // has to be refused by the game code itself. The 0.8 s let a move into the box end before the
    // caller looks at the result.
    void Tap(Ingredient& i) {
        eng::PointerEventData e;
        i.OnPointerClick(e);
        tw.StepSeconds(0.8f);
    }
    static std::vector<bool> Armed(const InteractableLunchbox& l) {
        std::vector<bool> out;
        for (const auto& i : l._ingredients)
            out.push_back(i->_collider->enabled());
        return out;
    }
};

// One ingredient at a time is tappable, in the authored order; a tap on any other does nothing.
TEST_F(LunchboxTest, IngredientsArmOneAtATimeInOrderAndTheLastHandsTheLunchboxOver) {
    InteractableLunchbox* l = MakeLunchbox(3);
    auto* selfCollider = l->gameObject().GetComponent<eng::Collider>();
    EXPECT_FALSE(selfCollider->enabled()) << "hidden until its task";
    EventManager::Tasks::OnTaskActivated.Raise(LunchTask());
    EXPECT_TRUE(selfCollider->enabled());
    EXPECT_TRUE(l->_plates->activeSelf());
    const eng::Vector3 cameraBefore = camera->transform().position();
    AimAt(*l);
    hands->Interaction(true);
    tw.StepSeconds(1.1f);  // the camera's move and the lid
    EXPECT_FALSE(selfCollider->enabled()) << "one run per showing";
    EXPECT_NEAR(glm::distance(camera->transform().position(), l->_cameraPosition->position()), 0.f, 0.01f);
    struct Step {
        int tap;
        std::vector<bool> armedAfter;
        int indexAfter;
    };
    // Tapping 2 first leaves item 0 armed, tapping 0 arms item 1, tapping 0 again changes nothing,
    // and tapping 1 arms item 2. The final tap is kept out of the table because it ends the run.
    const Step steps[] = {
        {2, {true, false, false}, 0},  // out of order: ignored
        {0, {false, true, false}, 1},
        {0, {false, true, false}, 1},  // already in the box
        {1, {false, false, true}, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        Tap(*l->_ingredients[s.tap]);
        EXPECT_EQ(Armed(*l), s.armedAfter);
        EXPECT_EQ(l->itemIndex(), s.indexAfter);
    }
    // Two of the three items are packed here, so the empty hand shows that the handover waits for
    // the last one.
    EXPECT_EQ(hands->GetCurrentHeldObj(), nullptr);
    Tap(*l->_ingredients[2]);
    tw.StepSeconds(1.3f);  // the lid closes and the camera comes back
    EXPECT_FALSE(l->running());
    EXPECT_NEAR(glm::distance(camera->transform().position(), cameraBefore), 0.f, 0.01f);
    EXPECT_TRUE(l->_sandwitch->activeSelf());
    for (const auto& i : l->_ingredients)
        EXPECT_FALSE(i->gameObject().activeSelf());
    ASSERT_NE(hands->GetCurrentHeldObj(), nullptr);
    EXPECT_EQ(hands->GetCurrentHeldObj()->ItemType(), ItemType::Lunchbox);
}

// The first use with the lunchbox, wherever, schedules the reset 10 s later; it puts everything back.
TEST_F(LunchboxTest, TheFirstUseWithTheLunchboxResetsTheSetTenSecondsLater) {
    InteractableLunchbox* l = MakeLunchbox(2);
    EventManager::Tasks::OnTaskActivated.Raise(LunchTask());
    const eng::Vector3 boxAt = l->_lunchbox->position();
    const eng::Vector3 firstAt = l->_ingredients[0]->transform().position();
    AimAt(*l);
    hands->Interaction(true);
    tw.StepSeconds(1.1f);
    Tap(*l->_ingredients[0]);
    Tap(*l->_ingredients[1]);
    tw.StepSeconds(1.3f);
    ASSERT_NE(hands->GetCurrentHeldObj(), nullptr);
    // If this use counted, the reset would come about 5 s after the lunchbox use below, and the
    // "not yet" check would find the sandwich already hidden.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::Apple,
                                                   InteractionTarget::Son);  // not the lunchbox
    tw.StepSeconds(5.f);
    // The ten seconds start here. The target is Dad although the task names Son, because the item
    // alone decides.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::Lunchbox, InteractionTarget::Dad);
    hands->EmptyHand();
    tw.StepSeconds(5.f);
    // This second use comes 5 s into the wait. If it restarted the delay, the reset would move to
    // 15 s and the checks at 10.2 s would fail.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::Lunchbox,
                                                   InteractionTarget::Son);  // moves nothing
    // 5 + 4.8 = 9.8 s after the first use, just short of the reset; the 0.4 s that follow reach
    // 10.2 s, just past it.
    tw.StepSeconds(4.8f);
    EXPECT_TRUE(l->_sandwitch->activeSelf()) << "not yet";
    tw.StepSeconds(0.4f);
    EXPECT_FALSE(l->_sandwitch->activeSelf());
    EXPECT_FALSE(l->_lunchbox->gameObject().GetComponent<GenericBasePickable>()->enabled());
    EXPECT_NEAR(glm::distance(l->_lunchbox->position(), boxAt), 0.f, 0.01f);
    for (const auto& i : l->_ingredients) {
        EXPECT_TRUE(i->gameObject().activeSelf());
        EXPECT_FALSE(i->_collider->enabled()) << "off until armed again";
        EXPECT_FALSE(i->armed());
    }
    EXPECT_NEAR(glm::distance(l->_ingredients[0]->transform().position(), firstAt), 0.f, 0.01f);
    // The task's completion hides the set.
    EventManager::Tasks::OnTaskCompleted.Raise(l->ThisTask());
    EXPECT_FALSE(l->_plates->activeSelf());
    EXPECT_FALSE(l->_lunchboxCollider->enabled());
}

}  // namespace
}  // namespace game::test
