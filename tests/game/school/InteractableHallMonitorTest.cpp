/*
 * Tests the hall checkpoint, where pupils queue at a scanner, are searched one by one and are then
 * arrested or approved. Each test calls Build with the items the pupils carry, which makes the
 * pupils, the checkpoint and a handler that serves the panel. Begin raises the task and starts the
 * duty, SearchAndFind takes the selected pupil as far as the report card, and Decide presses a
 * button and waits for the walk. No pat-down is played: the tests raise the found-item event
 * themselves with a prop from the item list.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "game/school/InspectionItem.h"
#include "game/school/InteractableHallMonitor.h"
#include "game/school/UI_HallMonitor.h"
#include "tests/game/school/ExamTestSupport.h"

namespace game::test {
namespace {

struct Carried {
    ItemType type;
    bool isSafe;
};

/// The hall checkpoint with its scanner 4 m ahead, a door, and a pupil for each carried item waiting by
/// the wall; each pupil model holds its hidden item (unless told otherwise).
class InteractableHallMonitorTest : public PupilsTest {
public:
    // Makes one pupil, one data entry and one place in the queue, the seats and the punishment row
    // for each item, so the lists have equal lengths. The default of -1 for withoutItem matches no
    // pupil.
    void Build(std::vector<Carried> carried, int withoutItem = -1) {
        auto data = std::make_shared<InspectionData>();
        for (size_t i = 0; i < carried.size(); ++i) {
            InteractableStudent* s = AddPupil({-6.f + 1.f * static_cast<float>(i), 0.f, -3.f});
            data->allItems.push_back({carried[i].type, carried[i].isSafe});
            // The data entry above is already in, so the duty still expects an item that the model
            // does not hold.
            if (static_cast<int>(i) == withoutItem) continue;
            eng::SceneObject* prop = Child(&s->gameObject(), "Item", false);
            auto* item = prop->AddComponent<InspectionItem>();
            item->data = data->allItems.back();
            item->col = prop->AddComponent<eng::BoxCollider>();
            eng::SceneObject* model = Child(prop, "Render", false);
            item->render = &model->transform();
            AI_ItemRefrences::ItemData held;
            held.itemType = carried[i].type;
            held.item = prop;
            s->items()->_itemsData.push_back(held);
            items.push_back(item);
        }
        eng::SceneObject* root = world().CreateObject("HallMonitor", nullptr);
        root->SetActive(false);
        auto* volume = root->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        zone = Child(root, "Zone", false);
        scanner = Child(root, "Scanner", false);
        scanner->transform().SetPosition({0.f, 0.f, 4.f});
        door = Child(root, "Door")->AddComponent<Interactable_SingleDoor>();
        monitor = root->AddComponent<InteractableHallMonitor>();
        monitor->interactableType = InteractionTarget::HallMonitor_Start;
        monitor->hasIdleAction = true;
        monitor->trigger = volume;
        monitor->zone = zone;
        monitor->securityScanner = scanner;
        monitor->doors = {door};
        monitor->data = data;
        auto spot = [&](const char* name, eng::Vector3 at) {
            eng::SceneObject* o = Child(root, name);
            o->transform().SetPosition(at);
            return eng::Ref<eng::Transform>(&o->transform());
        };
        monitor->inspectionPos = {spot("SearchSpot", {0.f, 0.f, 3.f}), spot("PlayerSpot", {0.f, 0.f, 1.f})};
        for (size_t i = 0; i < carried.size(); ++i) {
            // Entry 2, for example, is the queue place at z = 7, the seat at (6, 0, 2) and the
            // punishment spot at (-6, 0, 2).
            float f = static_cast<float>(i);
            monitor->movePos.push_back(spot("Queue", {0.f, 0.f, 5.f + f}));
            monitor->seats.push_back(spot("Seat", {6.f, 0.f, f}));
            monitor->punishPos.push_back(spot("Punish", {-6.f, 0.f, f}));
        }
        root->SetActive(true);
        EventManager::UI::OpenPanel.Attach(this, [this](UIPanels, CanvasType) -> eng::SceneObject* {
            eng::SceneObject* o = world().CreateObject("UI_HallMonitor", nullptr);
            o->SetActive(false);
            o->AddComponent<UIPanel>();
            panel = o->AddComponent<UI_HallMonitor>();
            panel->fillImage = AddImage(o, "Fill");
            panel->studentCount = AddText(o, "Count");
            panel->itemNameTxt = AddText(o, "ItemName");
            panel->studentNameTxt = AddText(o, "StudentName");
            panel->reportView = &Child(o, "Report", false)->transform();
            for (const char* b : {"Arrest", "Search", "Approve"})
                Child(o, b, false)->AddComponent<eng::Button>();
            o->SetActive(true);
            return o;
        });
    }

    void Begin() {
        // Activation arms the duty and pairs pupils with items, so it has to come before the
        // interaction.
        EventManager::Tasks::OnTaskActivated.Raise(
            TaskFor(AllRoles(), TaskMiniGameType::HallMonitor, InteractionTarget::HallMonitor_Start));
        monitor->Interact(nullptr);
        tw.StepSeconds(2.4f);  // walk in, the panel, the turn to the scanner and the queue
    }

    /// Search, the scan and walk up, the pat-down finding the item, its reveal and the card.
    void SearchAndFind(size_t i) {
        panel->OnClickSearch();
        tw.StepSeconds(4.1f);
        InteractableHallMonitor::OnItemFound.Raise(items[i]);
        tw.StepSeconds(3.f);
    }
    void Decide(bool arrest) {
        if (arrest)
            panel->OnClickArrest();
        else
            panel->OnClickApprove();
        // Covers the pupil's walk, so its final position can be checked straight after.
        tw.StepSeconds(2.4f);
    }

    // Holds the props in pupil order. A pupil built without one adds no entry, so indexes match
    // those of pupils only when none was left out.
    std::vector<InspectionItem*> items;
    InteractableHallMonitor* monitor = nullptr;
    UI_HallMonitor* panel = nullptr;
    Interactable_SingleDoor* door = nullptr;
    eng::SceneObject *zone = nullptr, *scanner = nullptr;
};

TEST_F(InteractableHallMonitorTest, Judgement_RoutesByTheButtonToSpotsAndSeatsInOrder) {
    Build({{ItemType::WaterGun, false},
           {ItemType::RubberDuck, true},
           {ItemType::Cactus, true},
           {ItemType::ChickenToy, false}});
    HubOrder hub;
    // Spots and seats are each filled by their own count. Pupils 0 and 2 are arrested and take
    // punishment spots 0 and 1; pupils 1 and 3 are approved and take seats 0 and 1. The colour of
    // the report follows the item's safety, not the button.
    const struct {
        bool arrest;
        const char* report;
        bool unsafeColour;
        eng::Vector3 endsAt;
    } cases[] = {
        {true, "Found with a WaterGun", true, {-6.f, 0.f, 0.f}},
        {false, "Found with a RubberDuck", false, {6.f, 0.f, 0.f}},
        {true,
         "Found with a Cactus",
         false,
         {-6.f, 0.f, 1.f}},  // arresting a pupil with a safe item is allowed
        {false, "Found with a ChickenToy", true, {6.f, 0.f, 1.f}},
    };
    Begin();
    EXPECT_FALSE(door->isUnlocked);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(monitor->selectedStudent.Get(), pupils[i]);
        SearchAndFind(i);
        EXPECT_EQ(panel->itemNameTxt->text(), cases[i].report);
        EXPECT_EQ(panel->itemNameTxt->color == panel->unsafeTxtColor, cases[i].unsafeColour);
        EXPECT_EQ(panel->studentNameTxt->text(), pupils[i]->gameObject().name);
        EXPECT_FALSE(hub.Saw("ItemUse HallMonitor_End"));
        Decide(cases[i].arrest);
        EXPECT_LT(Gap(pupils[i]->transform().position(), cases[i].endsAt), 1e-3f);
    }
    EXPECT_TRUE(hub.Saw("ItemUse HallMonitor_End"));
    EXPECT_TRUE(hub.Saw("EnableInput"));
    EXPECT_EQ(monitor->punishments, 2);
    EXPECT_EQ(monitor->currSeat, 2);
    // The end came within the last decision's 2.4 s, so 25 s more is at most 27.4 s and the doors
    // are still shut; a further 5 s is past 30.
    tw.StepSeconds(25.f);
    EXPECT_FALSE(door->isUnlocked) << "the doors stay locked for 30 s after the end";
    EXPECT_TRUE(scanner->activeSelf());
    tw.StepSeconds(5.f);
    EXPECT_TRUE(door->isUnlocked);
    EXPECT_FALSE(scanner->activeSelf());
}

TEST_F(InteractableHallMonitorTest, SecondItemReport_IsIgnoredAndTheCounterCountsThisQueue) {
    Build({{ItemType::RubberDuck, true}, {ItemType::WaterGun, false}, {ItemType::Cactus, true}});
    Begin();
    panel->OnClickSearch();
    EXPECT_EQ(panel->studentCount->text(), "Student 1/3");
    tw.StepSeconds(4.1f);
    InteractableHallMonitor::OnItemFound.Raise(items[0]);
    // Raised with no time in between, so the second report must be refused before the first one's
    // card is up.
    InteractableHallMonitor::OnItemFound.Raise(items[1]);
    tw.StepSeconds(3.f);
    EXPECT_EQ(tw.log().Count("Shouldn't be Here"), 1);
    EXPECT_EQ(panel->currentStudent, 2) << "one report card";
    EXPECT_EQ(monitor->foundItem.Get(), items[0]);
    Decide(false);
    panel->OnClickSearch();
    EXPECT_EQ(panel->studentCount->text(), "Student 2/3");
}

TEST_F(InteractableHallMonitorTest, Arming_SkipsUnansweredAndRepeatedPupilsAndPairsItemsByCharacter) {
    Build({{ItemType::WaterGun, false},
           {ItemType::RubberDuck, true},
           {ItemType::Cactus, true},
           {ItemType::ChickenToy, false}});
    EventManager::Tasks::OnTaskActivated.Raise(TaskFor(
        {TaskCharacter::Student1, TaskCharacter::Student6, TaskCharacter::Student1, TaskCharacter::Student2},
        TaskMiniGameType::HallMonitor, InteractionTarget::HallMonitor_Start));
    // Items go by place in the task's list, not by place among the pupils kept. Student2 stands at
    // index 3 there and gets item 3, ChickenToy; the skipped Student6 and the repeated Student1
    // still use up items 1 and 2.
    ASSERT_EQ(monitor->studentsItems.size(), 2u);
    EXPECT_EQ(monitor->studentsItems[0].student.Get(), pupils[0]);
    EXPECT_EQ(monitor->studentsItems[0].item.type, ItemType::WaterGun);
    EXPECT_EQ(monitor->studentsItems[1].student.Get(), pupils[1]);
    EXPECT_EQ(monitor->studentsItems[1].item.type, ItemType::ChickenToy) << "the fourth character's item";
    // Nobody has interacted yet: arming alone shows the zone and locks the doors.
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_FALSE(door->isUnlocked);
}

TEST_F(InteractableHallMonitorTest, DecisionWithoutACard_ChangesNothing) {
    Build({{ItemType::RubberDuck, true}, {ItemType::WaterGun, false}});
    Begin();
    // Sent while no search has been made and no report card is up, so there is nothing to judge.
    InteractableHallMonitor::OnStudentInspected.Raise(true);
    tw.StepSeconds(2.4f);
    EXPECT_EQ(monitor->checkIndex, 0);
    EXPECT_EQ(monitor->punishments, 0);
}

TEST_F(InteractableHallMonitorTest, PupilWithoutItsItem_GivesThePlayerBack) {
    const struct {
        const char* name;
        std::vector<Carried> carried;
        int withoutItem;
        const char* logged;
    } cases[] = {
        {"the model lacks the item",
         {{ItemType::WaterGun, false}, {ItemType::Cactus, true}},
         0,
         "Critical: WaterGun Not Found On Student"},
        {"the item has no reveal",
         {{ItemType::Pencil, true}, {ItemType::Cactus, true}},
         -1,
         "Pencil has no reveal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.carried, c.withoutItem);
        HubOrder hub;
        Begin();
        panel->OnClickSearch();
        tw.StepSeconds(4.1f);
        EXPECT_TRUE(tw.log().Saw(c.logged));
        EXPECT_TRUE(hub.Saw("EnableInput"));
        EXPECT_FALSE(monitor->running());
        EXPECT_EQ(monitor->uiPanel.Get(), nullptr);
        // The doors open with the hand-back here, instead of staying locked for the 30 s that
        // follow a normal end.
        EXPECT_TRUE(door->isUnlocked);
        EXPECT_TRUE(hands->activeSelf());
        monitor->gameObject().SetActive(false);
        // The next Build attaches its own panel handler, so this one goes first.
        EventManager::UI::OpenPanel.DetachOwner(this);
        for (InteractableStudent* s : pupils)
            s->gameObject().SetActive(false);
        // Emptied after the loop that switches the pupils off, since that loop needs the pointers.
        // The next case can then index pupils and items from 0 again, and the roster no longer
        // lists the old ones.
        pupils.clear();
        items.clear();
        roster->allStudents.clear();
    }
}

TEST_F(InteractableHallMonitorTest, PanelBackedOutOfMidInspection_GivesThePlayerBack) {
    Build({{ItemType::RubberDuck, true}, {ItemType::WaterGun, false}});
    HubOrder hub;
    Begin();
    panel->OnClickSearch();
    // Closed at the start of the scan, as no time passes after the search is pressed. The 4.1 s
    // that follow would bring the pupil to the pat-down, so steps left over from the run have time
    // to show.
    panel->gameObject().GetComponent<UIPanel>()->Close();
    tw.StepSeconds(4.1f);
    EXPECT_TRUE(hub.Saw("EnableInput"));
    EXPECT_FALSE(hub.Saw("ItemUse HallMonitor_End"));
    EXPECT_FALSE(monitor->running());
    EXPECT_TRUE(door->isUnlocked);
    EXPECT_FALSE(scanner->activeSelf());
}

}  // namespace
}  // namespace game::test
