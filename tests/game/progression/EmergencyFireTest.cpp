/*
 * Runs a fire emergency from its activation event through the fade, the lighting of the fires and
 * the spraying to completion or giving up. The fixture wires three fires, an extinguisher and a
 * player with an arm rig, then records the events that the manager and the fires raise. Tests
 * activate the task, advance the clock to just before or after a change, and read flames,
 * triggers, markers and input. The same scene serves several rounds in the give-up test, so each
 * end has to leave it ready for another start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/progression/EmergencyFireManager.h"
#include "game/progression/EmergencyTypes.h"
#include "game/progression/InteractableEmergencyFire.h"
#include "tests/game/interaction/InteractionTestSupport.h"
#include "tests/game/progression/TaskTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

/// A fire emergency of three fires with its extinguisher, blocking volume and player points, and a
/// player with an arm rig reached through the game manager.
class EmergencyFireTest : public InteractionTest {
public:
    // Builds the player and the extinguisher first, because the manager and the fires are given
    // pointers to them or their markers. Recorders are attached last, so nothing raised during the
    // setup is counted.
    EmergencyFireTest() {
        RegisterEmergencyTypes();
        player = MakePlayer({0.f, 0.f, 0.f});
        player->gameObject().AddComponent<eng::CharacterController>();
        world().CreateObject("CameraPivot", player);
        // Used without a null check, so a reference manager has to exist by this point.
        auto* refs = world().FindObjectOfType<PlayerReferenceManager>();
        eng::SceneObject* rig = world().CreateObject("Rig", nullptr);
        refs->playerRigBuilder = rig->AddComponent<eng::RigBuilder>();
        arm = rig->AddComponent<eng::TwoBoneIKConstraint>();
        refs->twoBoneIKConstraint = arm;
        arm->target = &world().CreateObject("IkTarget", &player->transform())->transform();

        extinguisher = MakeProp("Extinguisher", ItemType::Extinguisher, {4.f, 0.25f, 4.f});
        extinguisherMarker = Marker(extinguisher->transform());

        eng::SceneObject* root = world().CreateObject("EmergencyFire", nullptr);
        // Kept inactive while the manager and the fires are wired, so they don't wake up with
        // empty references. It is activated once all the fields below are set.
        root->SetActive(false);
        manager = root->AddComponent<EmergencyFireManager>();
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject* o = world().CreateObject("Fire" + std::to_string(i + 1), &root->transform());
            o->transform().SetPosition({static_cast<float>(i), 0.f, 3.f});
            auto* box = o->AddComponent<eng::BoxCollider>();
            // Off from the start, since AnyBurning counts an enabled trigger as a fire.
            box->SetEnabled(false);
            auto* fire = o->AddComponent<InteractableEmergencyFire>();
            fire->interactableType = InteractionTarget::EmergencyFireTarget;
            fire->requiredItems = {ItemType::Extinguisher};
            fire->trigger = box;
            eng::SceneObject* flames = world().CreateObject("Flames", &o->transform());
            flames->SetActive(false);
            fire->fire = flames;
            fire->targetLookAt = &o->transform();
            fire->waypointIndicatorObj = Marker(o->transform());
            fires.push_back(fire);
            manager->emergencyFires.push_back(fire);
        }
        block = world().CreateObject("FireBlock", &root->transform())->AddComponent<eng::BoxCollider>();
        block->SetEnabled(false);
        manager->blockCollider = block;
        manager->extinguisher = &extinguisher->gameObject();
        manager->fireExtinguisherWP = extinguisherMarker;
        eng::SceneObject* at = world().CreateObject("ExtinguisherPos", &root->transform());
        // The extinguisher starts at x 4 and this point is at x 1, so the start test can tell from
        // x alone that it was moved.
        at->transform().SetPosition({1.f, 0.25f, 1.f});
        manager->extinguisherPos = &at->transform();
        eng::SceneObject* stand = world().CreateObject("PlayerPos", &root->transform());
        // Differs from the player's starting place in z too, 0.5 against 0, and that is the value
        // the start test follows.
        stand->transform().SetPosition({1.f, 0.f, 0.5f});
        manager->playerPos = &stand->transform();
        root->SetActive(true);

        // The manager reacts only to tasks of this kind, both when starting and when giving up.
        fireTask->taskMiniGameType = TaskMiniGameType::FireExtinguisher;
        completed.Listen(EventManager::Tasks::OnEmergencyTaskComplete);
        drops.Listen(EventManager::Interactions::DropCurrentPickedItem);
        fades.Listen(EventManager::UI::DoFadeAnim);
        uses.Listen(EventManager::Interactions::ItemUseEvent);
        // Holds whichever of the two events came last and doesn't count them, so one enable undoes
        // several disables.
        EventManager::InputEvents::EnableInput.Attach(this, [this] { inputOn = true; });
        EventManager::InputEvents::DisableInput.Attach(this, [this] { inputOn = false; });
    }

    /// An indicator on its own holder under `on`, as the markers are authored.
    eng::WaypointIndicator* Marker(eng::Transform& on) {
        // Both the holder and the indicator start off, and showing the marker takes both.
        eng::SceneObject* holder = world().CreateObject("MarkerRoot", &on);
        holder->SetActive(false);
        auto* wp =
            world().CreateObject("Marker", &holder->transform())->AddComponent<eng::WaypointIndicator>();
        wp->SetEnabled(false);
        return wp;
    }
    // Either one being off counts as hidden, so a marker whose holder alone was activated isn't
    // taken as shown.
    static bool Shown(eng::WaypointIndicator* wp) {
        return wp->enabled() && wp->transform().parent()->gameObject().activeSelf();
    }
    // Ends with the fires lit: the player is moved after about 1 s, and by 1.6 s flames, triggers
    // and markers are on.
    void Begin() {
        EventManager::Tasks::ActivateTaskAsEmergency.Raise(fireTask);
        tw.StepSeconds(1.6f);
    }
    // Calls the fire directly with the extinguisher, so neither aiming nor picking it up plays a
    // part.
    void Spray(int i) { fires[static_cast<size_t>(i)]->Interact(extinguisher); }
    // A trigger left on after the flames are out also counts, so a false result means that no fire
    // can be sprayed any more.
    bool AnyBurning() const {
        for (auto* f : fires)
            if (f->isBurning() || f->trigger.Get()->enabled()) return true;
        return false;
    }

    // These pointers own nothing; the objects belong to the test world.
    eng::Transform* player = nullptr;
    eng::TwoBoneIKConstraint* arm = nullptr;
    GenericBasePickable* extinguisher = nullptr;
    eng::WaypointIndicator* extinguisherMarker = nullptr;
    EmergencyFireManager* manager = nullptr;
    std::vector<InteractableEmergencyFire*> fires;
    eng::BoxCollider* block = nullptr;
    // Built before the constructor body runs, which then sets its mini game type.
    std::shared_ptr<Task> fireTask = MakeTask({MakeStep(TaskType::Interact, ItemType::Extinguisher)});
    Recorder<std::shared_ptr<Task>> completed;
    Recorder<> drops;
    Recorder<float> fades;
    Recorder<ItemType, InteractionTarget> uses;
    bool inputOn = true;
};

// Checks the start along one timeline. At 0 s come the drop, the fade and the loss of control;
// between 0.9 s and 1.1 s the player is moved; by 1.6 s the fires burn and control is back.
TEST_F(EmergencyFireTest, Start_FadesMovesThePlayerWhileTheScreenIsBlackThenLightsTheFires) {
    EventManager::Tasks::ActivateTaskAsEmergency.Raise(fireTask);
    EXPECT_EQ(drops.calls.size(), 1u) << "a held extinguisher leaves the hand";
    ASSERT_EQ(fades.calls.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<0>(fades.calls[0]), 2.f);
    EXPECT_FALSE(inputOn);
    // The controller stays off until the fires are lit, so it is disabled while the player's
    // position is set from outside.
    EXPECT_FALSE(player->gameObject().GetComponent<eng::CharacterController>()->enabled());
    // The two steps enclose 1 s, half of the 2 passed to the fade.
    tw.StepSeconds(0.9f);
    EXPECT_NEAR(player->position().z, 0.f, 1e-4f) << "not before the screen is covered";
    tw.StepSeconds(0.2f);
    EXPECT_NEAR(player->position().z, 0.5f, 1e-4f);
    EXPECT_FALSE(fires[0]->isBurning());
    tw.StepSeconds(0.5f);
    for (auto* f : fires) {
        EXPECT_TRUE(f->isBurning());
        EXPECT_TRUE(f->trigger.Get()->enabled());
        EXPECT_TRUE(Shown(f->waypointIndicatorObj.Get()));
    }
    EXPECT_TRUE(block->enabled());
    EXPECT_TRUE(inputOn);
    EXPECT_TRUE(player->gameObject().GetComponent<eng::CharacterController>()->enabled());
    EXPECT_NEAR(extinguisher->transform().position().x, 1.f, 1e-4f) << "placed by the fires";
    EXPECT_TRUE(Shown(extinguisherMarker));
    EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::Book);
    EXPECT_TRUE(Shown(extinguisherMarker)) << "another item leaves the marker";
    EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::Extinguisher);
    EXPECT_FALSE(Shown(extinguisherMarker));
}

// Another kind of task must neither start the fires nor stop them once they burn.
TEST_F(EmergencyFireTest, OtherEmergencyKindsAreIgnoredByBothHandlers) {
    auto nursing = MakeTask({MakeStep(TaskType::Interact, ItemType::None)});
    nursing->taskMiniGameType = TaskMiniGameType::Nursing_Spray;
    EventManager::Tasks::ActivateTaskAsEmergency.Raise(nursing);
    // Longer than the 1.6 s start, so a start that was merely delayed would show up too.
    tw.StepSeconds(2.f);
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(AnyBurning());
    EXPECT_TRUE(fades.calls.empty());
    Begin();
    EventManager::Tasks::DeActivateEmergencyTask.Raise(nursing);
    EXPECT_TRUE(manager->isRunning());
    EXPECT_TRUE(AnyBurning());
}

// Each spraying takes up to 4.1 s here. The flames go out early, but the use is raised, and the
// fire counted, only at the end. The count reads 1, 2 and then 0, since the third fire completes
// the emergency and resets it.
TEST_F(EmergencyFireTest, ThreeFires_CompleteOnTheThirdSprayingAndTheCountGoesBackToZero) {
    Begin();
    // The start has already raised one drop for a held item. Clearing it leaves only the drop at
    // completion for the count below.
    drops.calls.clear();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Spray(i);
        EXPECT_FALSE(inputOn) << "no control while spraying";
        // The trigger goes off as soon as the spraying begins, although the flames last longer, so
        // the fire can't be used twice.
        EXPECT_FALSE(fires[i]->trigger.Get()->enabled());
        tw.StepSeconds(1.6f);
        EXPECT_FALSE(fires[i]->isBurning()) << "the flames go out 1.5 s in";
        EXPECT_GT(arm->weight, 0.9f) << "the arm reaches for the fire";
        EXPECT_EQ(uses.calls.size(), static_cast<size_t>(i)) << "the use counts at the end";
        // Brings the spraying to 1.6 + 2.5 = 4.1 s, past its end.
        tw.StepSeconds(2.5f);
        EXPECT_TRUE(inputOn);
        ASSERT_EQ(uses.calls.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(uses.calls.back(),
                  std::make_tuple(ItemType::Extinguisher, InteractionTarget::EmergencyFireTarget));
        EXPECT_EQ(completed.calls.size(), i == 2 ? 1u : 0u);
        EXPECT_EQ(manager->firesExtinguished, i == 2 ? 0 : i + 1);
    }
    // Listeners therefore have to take a null task as the emergency now running.
    EXPECT_EQ(std::get<0>(completed.calls[0]), nullptr) << "reported with no task";
    EXPECT_EQ(drops.calls.size(), 1u) << "the extinguisher leaves the hand at the end";
    EXPECT_FALSE(manager->isRunning());
    EXPECT_FALSE(block->enabled());
    EXPECT_FALSE(AnyBurning());
}

// Gives up at four different moments on one scene. Whatever is under way, the start sequence or a
// spraying, has to be cancelled, or it would later light the fires again, raise a use or lift the
// count.
TEST_F(EmergencyFireTest, GiveUp_RemovesFiresMarkersAndTheBlockAndALaterSprayEndCountsNothing) {
    struct Case {
        const char* name;
        std::function<void(EmergencyFireTest&)> before;
    } cases[] = {
        {"during the fade",
         [](EmergencyFireTest& t) {
             // Half a second in, the player hasn't been moved and no fire is lit, so it is the
             // pending start that must be cancelled.
             EventManager::Tasks::ActivateTaskAsEmergency.Raise(t.fireTask);
             t.tw.StepSeconds(0.5f);
         }},
        {"before any spraying", [](EmergencyFireTest& t) { t.Begin(); }},
        {"mid-spray",
         [](EmergencyFireTest& t) {
             t.Begin();
             t.Spray(0);
             t.tw.StepSeconds(2.f);
         }},
        {"after one fire, mid-spray of the next",
         [](EmergencyFireTest& t) {
             t.Begin();
             t.Spray(0);
             // Lets the first spraying finish, so the count stands at 1 and its return to 0 means
             // something.
             t.tw.StepSeconds(4.1f);
             t.Spray(1);
             t.tw.StepSeconds(1.f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*this);
        // The recorder runs on across the cases and the last one adds a finished spraying, so the
        // check compares with this number instead of zero.
        const size_t usesBefore = uses.calls.size();
        EventManager::Tasks::DeActivateEmergencyTask.Raise(fireTask);
        EXPECT_FALSE(AnyBurning());
        EXPECT_FALSE(block->enabled());
        EXPECT_FALSE(Shown(extinguisherMarker));
        for (auto* f : fires) {
            EXPECT_FALSE(Shown(f->waypointIndicatorObj.Get()));
            EXPECT_FALSE(f->isSpraying());
        }
        EXPECT_TRUE(inputOn) << "control comes back at once";
        EXPECT_TRUE(player->gameObject().GetComponent<eng::CharacterController>()->enabled());
        EXPECT_EQ(manager->firesExtinguished, 0);
        // Outlasts both the 1.6 s start and a spraying of about 4 s, so any step still pending
        // would have run by then.
        tw.StepSeconds(6.f);
        EXPECT_EQ(uses.calls.size(), usesBefore) << "a spray cut short is no use";
        EXPECT_EQ(manager->firesExtinguished, 0);
        EXPECT_FALSE(AnyBurning()) << "the start does not bring them back";
        EXPECT_TRUE(completed.calls.empty());
        EventManager::Interactions::ItemPickUpEvent.Raise(ItemType::Extinguisher);
    }
}

}  // namespace
}  // namespace game::test
