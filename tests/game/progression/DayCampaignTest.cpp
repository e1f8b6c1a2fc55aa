#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/setup/AppSetup.h"
#include "app/validate-assets/AssetValidator.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/household/FruitPlucking.h"
#include "game/household/HouseFixtures.h"
#include "game/household/InteractableBathTub.h"
#include "game/household/InteractableDeliveryZone.h"
#include "game/household/InteractableDining.h"
#include "game/household/InteractableFoodDelivery.h"
#include "game/household/InteractableGuest.h"
#include "game/household/InteractablePetWashing.h"
#include "game/household/InteractablePhone.h"
#include "game/household/InteractablePiano3d.h"
#include "game/household/InteractableSelfieZone.h"
#include "game/household/InteractableSwing.h"
#include "game/household/InteractableSwingZone.h"
#include "game/household/InteractableTablet.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/PickableDishes.h"
#include "game/interaction/PickableFeeder.h"
#include "game/progression/DayData.h"
#include "game/progression/DayManager.h"
#include "game/progression/InteractableCharacter.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskManager.h"
#include "game/rewards/InteractableSpinWheel.h"
#include "game/school/InteractableBooksOrganizer.h"
#include "game/school/InteractableBrushSort.h"
#include "game/school/InteractableCheatCatch.h"
#include "game/school/InteractableDrawTest.h"
#include "game/school/InteractableEraser.h"
#include "game/school/InteractableHallMonitor.h"
#include "game/school/InteractableJigsaw.h"
#include "game/school/InteractableNursing.h"
#include "game/school/InteractablePaperShredder.h"
#include "game/school/InteractablePaperSort.h"
#include "game/school/InteractablePencilSharpNew.h"
#include "game/school/InteractableQNATest.h"
#include "game/school/InteractableRoomInspection.h"
#include "game/school/InteractableScienceLab.h"
#include "game/school/InteractableTrashCollector.h"
#include "game/school/NoisePatrol.h"
#include "game/school/PaperDistribution.h"
#include "game/services/MenuAds.h"
#include "tests/game/progression/DayTestSupport.h"

namespace game::test {
namespace {

/// The shipped assets, with every type the game registers.
class DayCampaignTest : public DayTest {
public:
    DayCampaignTest() {
        app::RegisterAllTypes();
        RegisterDayTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
    }
};

TEST_F(DayCampaignTest, ShippedCampaign_LoadsWithoutErrors) {
    std::vector<std::string> ours;
    for (const std::string& e : app::ValidateAssets())
        if (e.find("data/Days/") != std::string::npos || e.find("data/Tasks/") != std::string::npos ||
            e.find("data/Progression/") != std::string::npos ||
            e.find("data/Characters/") != std::string::npos ||
            e.find("Managers/Progression") != std::string::npos)
            ours.push_back(e);
    EXPECT_TRUE(ours.empty()) << ours.front();
}

// Authored steps can name items and targets that pass loading yet match nothing in the level.
TEST_F(DayCampaignTest, ShippedCampaign_EveryStepCanBeDoneWithTheDemoProps) {
    eng::SceneObject* props = eng::Resources::Instantiate("Props/DemoProps");
    eng::SceneObject* managers = eng::Resources::Instantiate("Managers/Progression");
    eng::SceneObject* family = eng::Resources::Instantiate("Level/Characters/Family");
    ASSERT_TRUE(props && managers && family);
    std::set<ItemType> pickable;
    for (auto* p : props->GetComponentsInChildren<BasePickableObject>(true))
        pickable.insert(p->ItemType());
    std::map<InteractionTarget, std::vector<ItemType>> accepts;
    // The home's own props and household objects live in its area templates.
    for (const char* area : {"Kitchen_Area1", "Kitchen_Area2", "BathRoom", "BabyRoom", "BedRoom1_Area2",
                             "BedRoom_2", "Bakyard", "LivingRoom_1", "LivingRoom_2", "LivingRoom_3"}) {
        eng::SceneObject* level = eng::Resources::Instantiate(std::string("Level/") + area);
        ASSERT_NE(level, nullptr) << area;
        for (auto* p : level->GetComponentsInChildren<BasePickableObject>(true))
            pickable.insert(p->ItemType());
        // Several objects may share a target (the mug table and the table the sponge wipes).
        for (auto* i : level->GetComponentsInChildren<BaseInteractable>(true))
            accepts[i->interactableType].insert(accepts[i->interactableType].end(), i->requiredItems.begin(),
                                                i->requiredItems.end());
        // A selfie zone reports the player standing in it, with nothing in the hand.
        for (auto* z : level->GetComponentsInChildren<InteractableSelfieZone>(true))
            accepts[z->interactableType].push_back(ItemType::PositionForSelfie);
        // The swing zone reports the player sitting down, the swing their getting off, the guest's
        // spot the chat and the fridge its opening: none of them with anything in the hand.
        for (auto* z : level->GetComponentsInChildren<InteractableSwingZone>(true))
            accepts[z->interactableType].push_back(ItemType::PositionForSwing);
        for (auto* w : level->GetComponentsInChildren<InteractableSwing>(true))
            accepts[w->interactableType].push_back(ItemType::None);
        for (auto* g : level->GetComponentsInChildren<InteractableGuest>(true))
            accepts[g->interactableType].push_back(ItemType::None);
        for (auto* f : level->GetComponentsInChildren<InteractableFridge>(true))
            accepts[f->interactableType].push_back(ItemType::OpenFridge);
        // The pet bath reports the washed pet empty-handed; the tablet its opening and its finished check.
        for (auto* w : level->GetComponentsInChildren<InteractablePetWashing>(true))
            accepts[w->interactableType].push_back(ItemType::None);
        for (auto* t : level->GetComponentsInChildren<InteractableTablet>(true)) {
            accepts[t->interactableType].push_back(ItemType::Tablet);
            accepts[InteractionTarget::Tablet].push_back(ItemType::TabletCheck);
        }
        // The spin wheel reports its use when its view closes.
        for (auto* w : level->GetComponentsInChildren<InteractableSpinWheel>(true))
            accepts[w->interactableType].push_back(ItemType::SpinWheel);
        // The phone reports its shop and its order, the drones their arrival and the meal, and the tree
        // the harvest: none of them with an item the object takes.
        for (auto* p : level->GetComponentsInChildren<InteractablePhone>(true))
            accepts[p->interactableType].insert(accepts[p->interactableType].end(),
                                                {ItemType::MobileShop, ItemType::PurchaseItems});
        if (!level->GetComponentsInChildren<InteractableDeliveryZone>(true).empty())
            accepts[InteractionTarget::DeliveryZone].push_back(ItemType::None);
        for (auto* f : level->GetComponentsInChildren<InteractableFoodDelivery>(true)) {
            accepts[f->interactableType].push_back(ItemType::None);
            accepts[f->lunchInteraction].push_back(ItemType::None);
        }
        if (!level->GetComponentsInChildren<FruitPlucking>(true).empty())
            accepts[InteractionTarget::AppleTree].push_back(ItemType::FruitsBucket);
        // A dining spot learns from its tasks what to take, and eats only trays.
        for (auto* d : level->GetComponentsInChildren<InteractableDining>(true))
            accepts[d->interactableType].push_back(ItemType::BurgerTray);
        // Plates come home dirty whatever they were.
        if (!level->GetComponentsInChildren<PickableDishes>(true).empty())
            pickable.insert(ItemType::DirtyDishes);
        // The pet's water feeder turns up dirty for its washing task.
        if (!level->GetComponentsInChildren<PickableWaterFeeder>(true).empty())
            pickable.insert(ItemType::DirtyFeeder);
        // The tub's sponge is used on the baby lying in it: the baby's scrubbing reports it.
        for (auto* t : level->GetComponentsInChildren<InteractableBathTub>(true))
            if (std::ranges::find(t->requiredItems, ItemType::BabySponge) != t->requiredItems.end())
                accepts[InteractionTarget::Baby].push_back(ItemType::BabySponge);
    }
    for (auto* i : props->GetComponentsInChildren<BaseInteractable>(true))
        accepts[i->interactableType].insert(accepts[i->interactableType].end(), i->requiredItems.begin(),
                                            i->requiredItems.end());
    // A character takes the items its own tasks use on it.
    std::set<InteractionTarget> characters;
    for (auto* c : family->GetComponentsInChildren<InteractableCharacter>(true))
        characters.insert(c->interactableType);

    // A school duty reports its task's steps itself, empty-handed: its own target when it starts and its
    // end target when it is done.
    std::map<TaskMiniGameType, std::set<InteractionTarget>> duties;
    eng::SceneObject* classroom = eng::Resources::Instantiate("Level/Classroom");
    ASSERT_TRUE(classroom);
    for (auto* e : classroom->GetComponentsInChildren<InteractableEraser>(true))
        duties[e->testType] = {e->interactableType, InteractionTarget::BlackBoard_End};
    // The class test hands over to the board erase, whose end closes its task.
    for (auto* q : classroom->GetComponentsInChildren<InteractableQNATest>(true))
        duties[q->testType] = {q->interactableType, InteractionTarget::QNA_End,
                               InteractionTarget::BlackBoard_End};
    // Handing out the papers hands over to the marking desk, whose end closes its task.
    // The marking desk played on its own opens with its own target and closes with the marking's end.
    for (auto* d : classroom->GetComponentsInChildren<InteractableDrawTest>(true))
        duties[d->testType] = {d->interactableType, InteractionTarget::DrawNCheck_End};
    for (auto* p : classroom->GetComponentsInChildren<PaperDistribution>(true))
        if (InteractableDrawTest* marking = p->drawTest.Get())
            duties[p->testType] = {p->interactableType, InteractionTarget::PaperDistribution_End,
                                   marking->interactableType, InteractionTarget::DrawNCheck_End};
    eng::SceneObject* exam = eng::Resources::Instantiate("Level/ExamRoom");
    eng::SceneObject* hall = eng::Resources::Instantiate("Level/Hall");
    ASSERT_TRUE(exam && hall);
    for (auto* c : exam->GetComponentsInChildren<InteractableCheatCatch>(true))
        duties[c->testType] = {c->interactableType, InteractionTarget::CheatCatch_End};
    // The hall's sit-down piano reports the piano when the player leaves the seat.
    if (!hall->GetComponentsInChildren<InteractablePiano3d>(true).empty())
        accepts[InteractionTarget::Piano].push_back(ItemType::Piano);
    for (auto* h : hall->GetComponentsInChildren<InteractableHallMonitor>(true))
        duties[TaskMiniGameType::HallMonitor] = {h->interactableType, InteractionTarget::HallMonitor_End};
    eng::SceneObject* nurse = eng::Resources::Instantiate("Level/NurseRoom");
    ASSERT_TRUE(nurse);
    for (auto* n : nurse->GetComponentsInChildren<InteractableNursing>(true))
        for (TaskMiniGameType t : {TaskMiniGameType::Nursing_Stitch, TaskMiniGameType::Nursing_Spray,
                                   TaskMiniGameType::Nursing_GlassShard})
            duties[t] = {n->interactableType, InteractionTarget::Nursing_End};
    for (auto* p : classroom->GetComponentsInChildren<NoisePatrol>(true))
        duties[p->testType] = {p->interactableType, InteractionTarget::NoisePatrol_End};
    eng::SceneObject* lab = eng::Resources::Instantiate("Level/ScienceLab");
    ASSERT_TRUE(lab);
    for (auto* l : lab->GetComponentsInChildren<InteractableScienceLab>(true))
        duties[l->gameType] = {l->interactableType};
    // The duties armed by their first step's target report both steps empty-handed.
    for (auto* t : hall->GetComponentsInChildren<InteractableTrashCollector>(true))
        for (InteractionTarget target : {t->interactableType, InteractionTarget::TrashCollection_End})
            accepts[target].push_back(ItemType::None);
    for (auto* r : exam->GetComponentsInChildren<InteractableRoomInspection>(true))
        for (InteractionTarget target : {r->interactableType, InteractionTarget::RoomInspection_End})
            accepts[target].push_back(ItemType::None);

    // The drag puzzles match their task by its first step and report both ends empty-handed.
    eng::SceneObject* art = eng::Resources::Instantiate("Level/ArtRoom");
    ASSERT_TRUE(art);
    for (auto* b : art->GetComponentsInChildren<InteractableBrushSort>(true)) {
        accepts[b->interactableType].push_back(ItemType::None);
        accepts[InteractionTarget::BrushSorting1_End].push_back(ItemType::None);
    }
    for (auto* j : art->GetComponentsInChildren<InteractableJigsaw>(true))
        accepts[j->interactableType].push_back(ItemType::None);
    for (auto* p : classroom->GetComponentsInChildren<InteractablePaperSort>(true)) {
        accepts[p->interactableType].push_back(ItemType::None);
        accepts[InteractionTarget::PaperSorting1_End].push_back(ItemType::None);
    }
    eng::SceneObject* library = eng::Resources::Instantiate("Level/Library");
    ASSERT_TRUE(library);
    for (auto* b : library->GetComponentsInChildren<InteractableBooksOrganizer>(true)) {
        accepts[b->interactableType].push_back(ItemType::None);
        accepts[InteractionTarget::BooksOrganization_End].push_back(ItemType::None);
    }
    for (auto* s : library->GetComponentsInChildren<InteractablePaperShredder>(true))
        accepts[s->interactableType].push_back(ItemType::None);
    for (auto* s : library->GetComponentsInChildren<InteractablePencilSharpNew>(true))
        duties[s->testType].insert({s->interactableType, InteractionTarget::PencilSharp});

    auto* manager = managers->GetComponentInChildren<DayManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->experienceData);
    const int dayNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    ASSERT_EQ(manager->daysData.size(), std::size(dayNumbers));
    for (size_t d = 0; d < manager->daysData.size(); ++d) {
        const auto& day = manager->daysData[d];
        ASSERT_TRUE(day);
        EXPECT_EQ(day->dayNumber, dayNumbers[d]);
        EXPECT_GE(day->tasks.size(), 2u);
        EXPECT_LE(day->tasks.size(), 14u);
        for (const auto& task : day->tasks) {
            ASSERT_TRUE(task);
            SCOPED_TRACE(task->assetPath());
            EXPECT_FALSE(task->taskData.empty());
            for (const auto& step : task->taskData) {
                ASSERT_TRUE(step);
                SCOPED_TRACE(step->assetPath());
                if (step->taskType == TaskType::PickUp) {
                    EXPECT_TRUE(pickable.count(step->interactionItem)) << ToString(step->interactionItem);
                } else if (step->taskType == TaskType::Interact &&
                           task->taskMiniGameType != TaskMiniGameType::None) {
                    EXPECT_TRUE(duties[task->taskMiniGameType].count(step->interactionTarget))
                        << ToString(step->interactionTarget);
                    EXPECT_EQ(step->interactionItem, ItemType::None);
                } else if (step->taskType == TaskType::Interact &&
                           characters.count(step->interactionTarget)) {
                    EXPECT_TRUE(pickable.count(step->interactionItem)) << ToString(step->interactionItem);
                } else if (step->taskType == TaskType::Interact &&
                           step->interactionItem == ItemType::TakeSelfie) {
                    // Reported by the selfie panel when it closes, not by a prop.
                    EXPECT_EQ(step->interactionTarget, InteractionTarget::SelfieZone);
                } else if (step->taskType == TaskType::Interact &&
                           step->interactionTarget == InteractionTarget::BuildMode) {
                    // Reported empty-handed by the build-mode panel when it closes.
                    EXPECT_EQ(step->interactionItem, ItemType::None);
                } else if (step->taskType == TaskType::Interact) {
                    auto it = accepts.find(step->interactionTarget);
                    ASSERT_NE(it, accepts.end()) << ToString(step->interactionTarget);
                    EXPECT_NE(std::find(it->second.begin(), it->second.end(), step->interactionItem),
                              it->second.end());
                } else if (step->taskType == TaskType::Self) {
                    // Done by picking up something to drink or eat that the level holds.
                    const ItemType consumed[] = {ItemType::FilledMug, ItemType::Cookie, ItemType::Burger};
                    EXPECT_NE(std::ranges::find(consumed, step->interactionItem), std::end(consumed))
                        << ToString(step->interactionItem);
                    EXPECT_TRUE(pickable.count(step->interactionItem)) << ToString(step->interactionItem);
                } else {
                    // Any other kind completes only through a later step that lists it.
                    EXPECT_TRUE(step->taskType == TaskType::MoveTo || step->taskType == TaskType::Talk)
                        << ToString(step->taskType);
                    bool implied =
                        std::any_of(task->taskData.begin(), task->taskData.end(), [&](const auto& s) {
                            return std::find(s->previousSteps.begin(), s->previousSteps.end(), step) !=
                                   s->previousSteps.end();
                        });
                    EXPECT_TRUE(implied);
                }
            }
        }
    }
}

TEST_F(DayCampaignTest, ShippedDays_PlayToTheirEndOneAfterAnotherAndWrapAround) {
    eng::SceneObject* managers = eng::Resources::Instantiate("Managers/Progression");
    ASSERT_NE(managers, nullptr);
    tw.world().CreateObject("TaskManager")->AddComponent<TaskManager>();
    std::vector<int> daysStarted;
    int tasksCompleted = 0, daysCompleted = 0;
    EventManager::Day::OnDayStart.Attach(
        &daysStarted, [&](std::shared_ptr<DayData> d) { daysStarted.push_back(d->dayNumber); });
    EventManager::Tasks::OnTaskCompleted.Attach(&daysStarted,
                                                [&](std::shared_ptr<Task>) { ++tasksCompleted; });
    EventManager::Day::DayCompleted.Attach(&daysStarted, [&] { ++daysCompleted; });
    // A handed-over task's character arrives at once and starts it.
    EventManager::Tasks::AIAddTask.Attach(
        &daysStarted, [](std::shared_ptr<Task> t) { EventManager::Tasks::AIActivateTask.Raise(t); });

    // Each day ends on its panel, whose Next (no ad to show) pays and starts the next day.
    MenuAds::showInterstitial = [](std::function<void()> action, const std::string&) { action(); };
    EventManager::UI::OpenPanel.Attach(&daysStarted, [](UIPanels panel, CanvasType) -> eng::SceneObject* {
        return panel == UIPanels::UI_LevelComplete ? eng::Resources::Instantiate(NameOf(panel)) : nullptr;
    });
    int coinsPaid = 0;
    EventManager::Economy::AddCash.Attach(
        &daysStarted, [&](int amount, eng::Vector3, eng::Transform*, CanvasType) { coinsPaid += amount; });

    // The player does each activated task's steps in order, as the level allows.
    std::set<const Task*> done;
    for (int frame = 0; frame < 60 * 1100 && daysStarted.size() < 21; ++frame) {
        tw.Step();
        if (eng::SceneObject* next = tw.Find("UI_LevelComplete/Window/DefaultSeq/NextBtn"))
            next->GetComponent<eng::Button>()->Press();
        auto task = EventManager::Tasks::GetCurrentActiveTask.Raise().value_or(nullptr);
        if (!task || !done.insert(task.get()).second) continue;
        for (const auto& step : task->taskData) {
            if (step->taskType == TaskType::PickUp)
                EventManager::Interactions::ItemPickUpEvent.Raise(step->interactionItem);
            else if (step->taskType == TaskType::Interact)
                EventManager::Interactions::ItemUseEvent.Raise(step->interactionItem,
                                                               step->interactionTarget);
            else if (step->taskType == TaskType::Self)
                // What drinking or eating from the hand does at its end.
                EventManager::Tasks::CompleteTaskForcefully.Raise(task);
        }
    }
    EXPECT_EQ(daysStarted,
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1}));
    EXPECT_EQ(daysCompleted, 20);
    EXPECT_EQ(tasksCompleted, 140);
    EXPECT_EQ(eng::Preferences::GetInt(DayManager::kCurrentDayKey, -1), 20);
    EXPECT_EQ(coinsPaid, 20 * 50);
    MenuAds::showInterstitial = nullptr;
}

}  // namespace
}  // namespace game::test
