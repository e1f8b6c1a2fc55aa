/*
 * Uses held items on a dirty floor, a fire, a dining table and a laundry basket, and checks what
 * each target does over time. A test calls Interact, moves time on through the stepper tw, then
 * reads the event log and the state of colliders, layers, materials and positions. Floor and fire
 * have to be armed first by raising OnTaskActivated with a fitting task, while table and basket
 * take items straight away. Setting the time scale to zero tells effects on the real clock from
 * those that halt with the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/household/InteractableClothesBasket.h"
#include "game/household/InteractableDiningTable.h"
#include "game/household/InteractableFire.h"
#include "game/household/InteractableFloor.h"
#include "game/interaction/GenericContainable.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

using Events = std::vector<std::string>;

// A task with a single step in which only the item is set. It has no task characters, so the fire
// test can also use it as the task that must not light anything.
std::shared_ptr<Task> TaskUsing(ItemType item) {
    auto task = std::make_shared<Task>();
    auto step = std::make_shared<TaskData>();
    step->interactionItem = item;
    task->taskData.push_back(step);
    return task;
}

class ChoreTargetsTest : public ToolChoreTest {
public:
    ChoreTargetsTest() { MakeRig(); }

    /// A dirty patch with its cleaning spot, its particles and one mop object, unarmed as authored.
    InteractableFloor* MakeFloor(ItemType tool) {
        eng::SceneObject* o = world().CreateObject("Floor", nullptr);
        o->SetActive(false);
        o->transform().SetPosition({0.f, 0.f, 1.5f});
        // Off as authored. The test relies on this to see that a fitting task, and no other,
        // switches it on.
        o->AddComponent<eng::BoxCollider>()->SetEnabled(false);
        auto* f = o->AddComponent<InteractableFloor>();
        f->interactableType = InteractionTarget::DirtyCarpet;
        f->requiredItems = {tool};
        f->isInteractionEndPoint = false;
        f->cleanParticle = Particles("Clean", o->transform());
        f->sparkle = Particles("Sparkle", o->transform());
        eng::SceneObject* dirt = world().CreateObject("Dirt", &o->transform());
        f->dirt = dirt->AddComponent<eng::MeshRenderer>();
        f->cleaningPos = Point("CleaningPos", {0.f, 0.1f, 1.5f}, &o->transform());
        eng::SceneObject* bucket = world().CreateObject("Bucket", nullptr);
        bucket->SetActive(false);
        // Hidden at first and not a child of the floor, so its becoming active can only be the
        // work of the arming.
        f->mopObjects = {bucket};
        o->SetActive(true);
        return f;
    }

    // 1 is full dirt and 0 is a clean patch.
    float DirtAlpha(InteractableFloor& f) { return f.dirt->material()->color.a; }
};

// The mop moves itself without the arm rig and switches the patch's collider off; the vacuum cleaner
// goes through the hand and leaves the collider on. Both take the patch off the ray's layer.
TEST_F(ChoreTargetsTest, FloorIsArmedByItsTaskAndCleanedByMopOrVacuum) {
    // What differs between the tools: how long the cleaning is given, whether the arm rig is seen
    // in use, and whether the patch's collider is still on afterwards.
    struct Case {
        ItemType tool;
        float seconds;
        bool rigUsed;
        bool colliderAfter;
    };
    for (const Case& c :
         {Case{ItemType::Mop, 3.f, false, false}, Case{ItemType::VaccumCleaner, 3.5f, true, true}}) {
        SCOPED_TRACE(eng::EnumName(c.tool));
        InteractableFloor* floor = MakeFloor(c.tool);
        eng::SceneObject& o = floor->gameObject();
        // The mop floor gets a vacuum task and the vacuum floor a mop task. Neither may arm it.
        EventManager::Tasks::OnTaskActivated.Raise(
            TaskUsing(c.tool == ItemType::Mop ? ItemType::VaccumCleaner : ItemType::Mop));
        EXPECT_FALSE(o.GetComponent<eng::Collider>()->enabled()) << "another floor's task";

        EventManager::Tasks::OnTaskActivated.Raise(TaskUsing(c.tool));
        // Gives the dirt time to reach full alpha before it is checked.
        tw.StepSeconds(0.3f);
        EXPECT_TRUE(floor->mopObjects[0]->activeSelf());
        EXPECT_TRUE(o.GetComponent<eng::Collider>()->enabled());
        EXPECT_EQ(o.layer(), eng::Layers::NameToLayer("InteractableProps"));
        EXPECT_NEAR(DirtAlpha(*floor), 1.f, 1e-3f);

        auto* tool = MakeProp("Tool", c.tool, {0.3f, 1.2f, 0.5f});
        // Noted before the cleaning, because the mop leaves this place and has to return to it.
        const eng::Vector3 heldAt = tool->transform().position();
        events.clear();
        bool rigSeen = false;
        floor->Interact(tool);
        // Steps frame by frame instead of in one go, because the rig could be switched on and off
        // again within the run. Sampling before each step also catches a rig that is enabled
        // directly by Interact.
        for (float t = 0.f; t < c.seconds; t += tw.frameSeconds) {
            rigSeen |= rig->enabled();
            tw.Step();
        }
        EXPECT_EQ(rigSeen, c.rigUsed);
        EXPECT_EQ(events.front(), "HideUI");
        // The order matters: the interface is hidden at index 0 and the scrubbing sound is the
        // third entry.
        EXPECT_EQ(events[2], "Sound TableScrub") << "the floor's own sound";
        // Looks for the report anywhere in the log and compares only its beginning, so neither its
        // position nor any text after the target matters.
        EXPECT_NE(std::find_if(events.begin(), events.end(),
                               [&](const std::string& e) {
                                   return e.rfind(
                                              "Use " + std::string(eng::EnumName(c.tool)) + " DirtyCarpet",
                                              0) == 0;
                               }),
                  events.end());
        // Arming put the patch on InteractableProps; once cleaned it goes back to Default and
        // can't be aimed at again.
        EXPECT_EQ(o.layer(), eng::Layers::NameToLayer("Default"));
        EXPECT_EQ(o.GetComponent<eng::Collider>()->enabled(), c.colliderAfter);
        EXPECT_NEAR(DirtAlpha(*floor), 0.f, 1e-3f);
        EXPECT_TRUE(tool->gameObject().activeSelf()) << "the tool stays in the hand";
        if (c.tool == ItemType::Mop) {
            EXPECT_EQ(tool->transform().position(), heldAt) << "the mop comes back";
        }
        // The vacuum round raises a mop task as its mismatch, which is exactly what this floor
        // waits for, so it is taken out of play first.
        o.SetActive(false);
    }
}

// The spray's timeline halts with the game, but the flames die on the real clock; the sound goes
// with the first fire, so a second one burns silently.
TEST_F(ChoreTargetsTest, FireGoesOutAfterOneAndAHalfRealSecondsAndComesBackSilent) {
    eng::SceneObject* o = world().CreateObject("Fire", nullptr);
    o->SetActive(false);
    auto* fire = o->AddComponent<InteractableFire>();
    fire->interactableType = InteractionTarget::ShelfOnFire;
    fire->requiredItems = {ItemType::Extinguisher};
    fire->targetLookAt = Point("Look", {0.f, 1.f, 2.f}, &o->transform());
    eng::SceneObject* flames = world().CreateObject("Flames", &o->transform());
    // Flames and trigger both start off, so the checks after the activation show that lighting the
    // fire switches on both.
    flames->SetActive(false);
    fire->fire = flames;
    auto* trigger = o->AddComponent<eng::BoxCollider>();
    trigger->SetEnabled(false);
    fire->trigger = trigger;
    auto* source = o->AddComponent<eng::AudioSource>();
    source->clip = eng::AudioClip::Tone("Crackle", 1.f);
    fire->fireSource = source;
    o->SetActive(true);

    // Same item as the plain task raised first; only the fire character sets them apart.
    auto lit = TaskUsing(ItemType::Extinguisher);
    lit->taskCharacters.emplace_back();
    lit->taskCharacters[0].character = TaskCharacter::Fire;
    EventManager::Tasks::OnTaskActivated.Raise(TaskUsing(ItemType::Extinguisher));
    EXPECT_FALSE(flames->activeSelf()) << "only a task of the fire character lights it";
    EventManager::Tasks::OnTaskActivated.Raise(lit);
    EXPECT_TRUE(flames->activeSelf());
    EXPECT_TRUE(trigger->enabled());

    auto* spray = MakeProp("Spray", ItemType::Extinguisher, {0.3f, 1.2f, 0.5f});
    fire->Interact(spray);
    EXPECT_FALSE(trigger->enabled()) << "off from the first moment of the spray";
    eng::Time::SetTimeScale(0.f);
    // 1.4 s and then 0.2 s more put the checks at 1.4 s and 1.6 s, on either side of the 1.5 s the
    // flames last.
    tw.StepSeconds(1.4f);
    EXPECT_TRUE(flames->activeSelf());
    tw.StepSeconds(0.2f);
    EXPECT_FALSE(flames->activeSelf());
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Unlock"), 0) << "the paused timeline has not ended";
    // With scaled time running again, the halted timeline can go on.
    eng::Time::SetTimeScale(1.f);
    tw.StepSeconds(4.f);
    EXPECT_NE(std::find(events.begin(), events.end(), "Use Extinguisher ShelfOnFire"), events.end());
    EXPECT_TRUE(spray->gameObject().activeSelf()) << "the spray stays in the hand";

    // The flames come back but the clip was dropped with the first fire, so the source has nothing
    // left to play.
    EventManager::Tasks::OnTaskActivated.Raise(lit);
    EXPECT_TRUE(flames->activeSelf());
    EXPECT_EQ(source->clip, nullptr);
}

// Clean dishes go from the hand to the table without the arm rig: on show for 10 s, then hidden, and
// back at their authored place 15 s after that, all on the real clock.
TEST_F(ChoreTargetsTest, CleanDishesStayOnTheTableThenGoHome) {
    eng::SceneObject* o = world().CreateObject("Table", nullptr);
    o->SetActive(false);
    auto* table = o->AddComponent<InteractableDiningTable>();
    table->interactableType = InteractionTarget::DiningTable;
    table->requiredItems = {ItemType::Sponge, ItemType::CleanDishes};
    table->_cleanDishesPosition = Point("DishesPlace", {1.f, 0.8f, 2.f}, &o->transform());
    o->SetActive(true);
    // The dishes are created here, before they go to the hand, and this is the place they must
    // return to.
    const eng::Vector3 home{-2.f, 1.f, 0.f};
    auto* dishes = MakeProp("Dishes", ItemType::CleanDishes, home);
    dishes->transform().SetParent(MakeHand(), true);

    table->Interact(dishes);
    // Compares the whole log, which was not cleared before, so the set-up must not have logged
    // anything either.
    EXPECT_EQ(events, (Events{"EmptyHand", "Use CleanDishes DiningTable"})) << "no lock, no sound";
    eng::Time::SetTimeScale(0.f);
    // Checked at 9.9 s, when the dishes still show, and at 10.1 s, when they are hidden. The 15 s
    // after that end at 25.1 s, just past the return due at 25 s.
    tw.StepSeconds(9.9f);
    EXPECT_TRUE(dishes->gameObject().activeSelf());
    EXPECT_EQ(dishes->transform().parent(), nullptr);
    tw.StepSeconds(0.2f);
    EXPECT_FALSE(dishes->gameObject().activeSelf());
    tw.StepSeconds(15.f);
    EXPECT_TRUE(dishes->gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(dishes->transform().position(), home), 0.f, 1e-3f);
}

// Adds a basket that accepts detergent and both kinds of shirt, with a drop point for the shirts.
class LaundryBasketTest : public ChoreTargetsTest {
public:
    LaundryBasketTest() {
        eng::SceneObject* o = world().CreateObject("Basket", nullptr);
        o->SetActive(false);
        o->transform().SetPosition({0.f, 0.f, 2.f});
        collider = o->AddComponent<eng::BoxCollider>();
        basket = o->AddComponent<InteractableClothesBasket>();
        basket->interactableType = InteractionTarget::ClothesBasket;
        basket->requiredItems = {ItemType::Detergent, ItemType::TShirt, ItemType::WrinkledTShirt};
        basket->powder = Particles("Powder", o->transform());
        basket->shirtDropPoint = Point("Drop", {0.f, 0.5f, 2.f}, &o->transform());
        o->SetActive(true);
    }

    // Made as a GenericContainable because the tests need its OnContainedPickUp, the callback
    // through which a basket learns that the shirt was taken out.
    GenericContainable* Shirt(const char* name, eng::Vector3 at) {
        return MakeProp<GenericContainable>(name, ItemType::TShirt, at);
    }

    InteractableClothesBasket* basket = nullptr;
    // Kept so that a test can switch it off and see whether a pick-up switches it on again.
    eng::BoxCollider* collider = nullptr;
};

// Whatever the basket accepts counts as used first; only then does it look at what the item is.
TEST_F(LaundryBasketTest, ReportsEveryAcceptedItemBeforeItLooksAtItsType) {
    struct Case {
        ItemType item;
        // Entries the log must start with. Detergent lists two, to show that HideUI comes after
        // the report; for the shirts only the report itself is fixed.
        Events firstTwo;
    };
    const Case cases[] = {
        {ItemType::Detergent, {"Use Detergent ClothesBasket", "HideUI"}},
        {ItemType::TShirt, {"Use TShirt ClothesBasket"}},
        {ItemType::WrinkledTShirt, {"Use WrinkledTShirt ClothesBasket"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EnumName(c.item));
        auto* item = MakeProp<GenericContainable>("Item", c.item, {0.3f, 1.2f, 0.5f});
        events.clear();
        basket->Interact(item);
        // Stops the test if the log is too short, since the range built below would otherwise run
        // past its end.
        ASSERT_GE(events.size(), c.firstTwo.size());
        EXPECT_EQ(Events(events.begin(), events.begin() + static_cast<long>(c.firstTwo.size())), c.firstTwo);
        // Lets the item's own sequence play on, so that a late second report would be counted too.
        tw.StepSeconds(1.5f);
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const std::string& e) { return e.rfind("Use ", 0) == 0; }),
                  1);
    }
}

// Two shirts in the basket each keep their own return: taking the first one out leaves the second's.
TEST_F(LaundryBasketTest, EachPlacedShirtKeepsItsOwnReturn) {
    // The homes are a metre apart, so a shirt sent to the wrong one would be noticed.
    const eng::Vector3 firstHome{-2.f, 1.f, 0.f}, secondHome{-3.f, 1.f, 0.f};
    GenericContainable* first = Shirt("First", firstHome);
    GenericContainable* second = Shirt("Second", secondHome);
    basket->Interact(first);
    tw.StepSeconds(1.f);
    basket->Interact(second);
    tw.StepSeconds(1.f);
    EXPECT_EQ(first->transform().parent(), basket->shirtDropPoint.Get());

    // Off by hand, so that finding it on afterwards proves the pick-up notified the basket.
    collider->SetEnabled(false);
    eng::Transform* hand = MakeHand();
    first->OnPickUp(*hand);  // the player takes the first one out
    EXPECT_TRUE(collider->enabled());
    // The pick-up used the callback up; a second one would find nothing to call.
    EXPECT_EQ(first->OnContainedPickUp(), nullptr) << "one notification per placement";

    // The second shirt has now been in for about 21 s. The first was placed about 22 s ago, so its
    // own return would be due as well if the pick-up had not ended it.
    tw.StepSeconds(20.f);
    EXPECT_NEAR(glm::distance(second->transform().position(), secondHome), 0.f, 1e-3f)
        << "the shirt left in the basket went home after 20 s";
    EXPECT_NE(first->transform().parent(), basket->shirtDropPoint.Get());
    EXPECT_GT(glm::distance(first->transform().position(), firstHome), 0.1f)
        << "the taken one stays with the player";
}

}  // namespace
}  // namespace game::test
