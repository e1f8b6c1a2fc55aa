/*
 * Drives a dining spot along three routes: task activations that fill its list of wanted items, a
 * direct use with a tray, and a body entering its trigger. The fixture builds the spot, one tray
 * and two colliders, and the tests read the outcome from the shared events log. A test that calls
 * UseCutscenePlayer holds every meal open until FinishCutscenes runs the stored completions, so
 * the states during and after the scene can be checked apart. Without that call the fixture
 * attaches nothing to StartCutScene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/household/InteractableDining.h"
#include "game/interaction/GenericProps.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/CutScene.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {
namespace {

// Builds a task with a single step, so the step naming the target is also the first one the task
// reaches.
std::shared_ptr<Task> TaskFirstAt(InteractionTarget target, ItemType item) {
    auto task = std::make_shared<Task>();
    auto step = std::make_shared<TaskData>();
    step->interactionTarget = target;
    step->interactionItem = item;
    task->taskData.push_back(step);
    return task;
}

/// The spot with its walk-in trigger and highlight, a tray on the counter and, when asked, a stand-in
/// for the cutscene player that keeps the scene's completion for the test to run.
class DiningSpotTest : public ToolChoreTest {
public:
    DiningSpotTest() {
        eng::SceneObject* o = world().CreateObject("DiningSpot", nullptr);
        // Kept inactive until the target, trigger and highlight are set, so the spot never becomes
        // active half wired.
        o->SetActive(false);
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        spot = o->AddComponent<InteractableDining>();
        spot->interactableType = InteractionTarget::HaveLunch;
        spot->trigger = box;
        spot->particles = world().CreateObject("Glow", &o->transform());
        o->SetActive(true);
        tray = MakeProp<PickableFoodTray>("Tray", ItemType::BurgerTray, trayHome);
        eng::SceneObject* p = world().CreateObject("PlayerBody", nullptr);
        p->SetActive(false);
        // The handler component is what sets this object apart from the stranger's. It is disabled
        // before the object becomes active, so it is there to be found without taking part in the
        // test.
        p->AddComponent<PlayerInteractionHandler>()->SetEnabled(false);
        playerCollider = p->AddComponent<eng::BoxCollider>();
        p->SetActive(true);
        stranger = world().CreateObject("Ball", nullptr)->AddComponent<eng::BoxCollider>();
    }
    // The event is reached statically and the handler captures this, so it must be detached before
    // the fixture is gone.
    ~DiningSpotTest() override { EventManager::CutScene::StartCutScene.DetachOwner(this); }

    void UseCutscenePlayer() {
        EventManager::CutScene::StartCutScene.Attach(this, [this](game::CutScene scene, Callback done) {
            events.push_back("Cutscene " + game::ToString(scene));
            // Stored instead of called, which leaves the meal unfinished until the test asks for
            // its end.
            pending.push_back(std::move(done));
        });
    }
    void FinishCutscenes() {
        // The list is moved out before any completion runs. A completion that starts another scene
        // then adds to the emptied list, not to the one being looped over, and that scene waits
        // for the next call.
        auto done = std::move(pending);
        pending.clear();
        for (auto& d : done)
            if (d) d();
    }
    // Counts entries, not presence, because the list may hold the same item more than once: two
    // open tasks for the tray give 2.
    size_t Listed() const {
        return std::count(spot->requiredItems.begin(), spot->requiredItems.end(), ItemType::BurgerTray);
    }

    InteractableDining* spot = nullptr;
    PickableFoodTray* tray = nullptr;
    eng::Collider* playerCollider = nullptr;
    eng::Collider* stranger = nullptr;
    std::vector<Callback> pending;
    // Initialised before the constructor body runs, so MakeProp can already use it there. The
    // first test measures the tray's return against the same point.
    const eng::Vector3 trayHome{6.f, 0.8f, 4.f};
};

TEST_F(DiningSpotTest, EachTaskForTheSpotListsItsItemAndEachMealTakesOneOff) {
    UseCutscenePlayer();
    EventManager::Tasks::OnTaskActivated.Raise(TaskFirstAt(InteractionTarget::DiningTable, ItemType::Sponge));
    EXPECT_TRUE(spot->requiredItems.empty()) << "a task for another object adds nothing";
    EventManager::Tasks::OnTaskActivated.Raise(
        TaskFirstAt(InteractionTarget::HaveLunch, ItemType::BurgerTray));
    EXPECT_EQ(Listed(), 1u);
    EXPECT_TRUE(spot->CanInteract(tray));

    spot->InteractionAction(tray);
    EXPECT_FALSE(tray->gameObject().activeSelf()) << "the tray is hidden the moment the meal starts";
    EXPECT_EQ(events, (std::vector<std::string>{"Cutscene EatBurger"}))
        << "the use waits for the eating scene";
    FinishCutscenes();
    EXPECT_EQ(events,
              (std::vector<std::string>{"Cutscene EatBurger", "Use BurgerTray HaveLunch", "EmptyHand"}));
    EXPECT_EQ(Listed(), 0u);
    EXPECT_FALSE(spot->CanInteract(tray)) << "a second tray waits for a task that asks for it";

    // Two tasks for the spot list the tray twice: one use runs both meals.
    events.clear();
    // The same task is raised twice, giving two entries. The single use below then leaves two
    // completions pending, and one FinishCutscenes call runs both, which is why two uses are
    // logged and the list drops from 2 to 0.
    for (int i = 0; i < 2; ++i)
        EventManager::Tasks::OnTaskActivated.Raise(
            TaskFirstAt(InteractionTarget::HaveLunch, ItemType::BurgerTray));
    EXPECT_EQ(Listed(), 2u);
    spot->InteractionAction(tray);
    FinishCutscenes();
    EXPECT_EQ(Listed(), 0u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Use BurgerTray HaveLunch"), 2);

    // The test steps no time before this, so both meals play out without the clock moving. The
    // tray must be visible and home again by the end of these 15.1 seconds.
    tw.StepSeconds(15.1f);
    EXPECT_TRUE(tray->gameObject().activeSelf());
    EXPECT_NEAR(glm::length(tray->transform().position() - trayHome), 0.f, 1e-3f) << "back on the counter";
}

// With no listener from the fixture, no completion is ever stored, so the use and the emptied hand
// must be logged before InteractionAction returns.
TEST_F(DiningSpotTest, WithoutACutscenePlayerTheMealCountsAtOnce) {
    EventManager::Tasks::OnTaskActivated.Raise(
        TaskFirstAt(InteractionTarget::HaveLunch, ItemType::BurgerTray));
    spot->InteractionAction(tray);
    EXPECT_EQ(events, (std::vector<std::string>{"Use BurgerTray HaveLunch", "EmptyHand"}));
    EXPECT_EQ(Listed(), 0u);
}

TEST_F(DiningSpotTest, WalkingInStartsTheMealOnlyForThePlayerWithAnAcceptedTrayWhileTheWaypointShows) {
    UseCutscenePlayer();
    // The first row meets every condition and each later row breaks just one: who enters, what is
    // held, or what is listed. The waypoint is shown in every row; its hidden state is covered at
    // the end of each pass, where the trigger must be off.
    struct Case {
        const char* what;
        bool waypoint;
        bool player;
        bool holding;
        ItemType listed;
        bool meal;
    };
    const Case cases[] = {
        {"the player with the tray", true, true, true, ItemType::BurgerTray, true},
        {"something else walks in", true, false, true, ItemType::BurgerTray, false},
        {"empty hands", true, true, false, ItemType::BurgerTray, false},
        {"the tray is not what the spot wants", true, true, true, ItemType::Pizza, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        // Overwrites whatever the previous row left behind. The tray is shown again for the same
        // reason, since a meal hides it.
        spot->requiredItems = {c.listed};
        tray->gameObject().SetActive(true);
        held = c.holding ? tray : nullptr;
        if (c.waypoint) spot->EnableWaypoint();
        EXPECT_TRUE(spot->trigger->enabled());
        EXPECT_TRUE(spot->particles->activeSelf());
        // The handler is called directly, without the physics, so a disabled trigger would not
        // stop it. That is why the trigger's enabled state is asserted separately before and
        // after.
        spot->OnTriggerEnter(c.player ? *playerCollider : *stranger);
        EXPECT_EQ(!events.empty(), c.meal);
        if (c.meal) {
            EXPECT_FALSE(spot->particles->activeSelf()) << "the highlight goes with the meal";
        }
        // Ends the meal before the waypoint is hidden. In rows without a meal nothing is pending
        // and this does nothing.
        FinishCutscenes();
        spot->DisableWaypoint();
        EXPECT_FALSE(spot->trigger->enabled()) << "with the waypoint hidden nobody can walk in";
        EXPECT_FALSE(spot->particles->activeSelf());
    }
}

}  // namespace
}  // namespace game::test
