#include <gtest/gtest.h>

#include <tuple>

#include "app/setup/PlayerScenarioCommands.h"
#include "engine/scene/AssetDatabase.h"
#include "game/framework/EventManager.h"
#include "game/household/InteractableSelfieZone.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/player/SelfieMode.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "game/progression/TaskManager.h"
#include "tests/game/player/PlayerTestSupport.h"
#include "tests/support/Recorder.h"

namespace game::test {
namespace {

class SelfieZoneSceneTest : public PlayerLevelTest {};

// The shipped selfie task in the gameplay scene: the kitchen spot arms, places and holds the player,
// and lets go when the selfie is taken.
TEST_F(SelfieZoneSceneTest, TheSelfieTaskLeadsThePlayerToTheKitchenSpotAndHoldsThemThereUntilTheSelfie) {
    ASSERT_NE(LoadLevel<PlayerInteractionHandler>(), nullptr);
    eng::SceneObject* zoneObject = tw.Find("Level/Home/Kitchen_Area2/Interactables/SelfieZone");
    ASSERT_NE(zoneObject, nullptr);
    auto* zone = zoneObject->GetComponent<InteractableSelfieZone>();
    auto* marker = tw.Find("Level/Home/Kitchen_Area2/Interactables/SelfieZone/Marker");
    auto* movement = tw.world().FindObjectOfType<MovementController>();
    auto* tasks = tw.world().FindObjectOfType<TaskManager>();
    ASSERT_TRUE(zone && marker && movement && tasks);
    EXPECT_FALSE(zone->armed());

    // Walking through the spot before its task is active does nothing.
    TeleportPlayer(tw.world(), zoneObject->transform().position());
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(movement->inputAllowed);
    TeleportPlayer(tw.world(), {6.f, 0.f, 2.f});
    tw.StepSeconds(0.2f);

    auto task = eng::AssetDatabase::Load<Task>("Tasks/Day3/Selfie");
    ASSERT_TRUE(task);
    ASSERT_EQ(task->taskData.size(), 2u);
    tasks->AddTask(task);
    EXPECT_TRUE(zone->armed());
    EXPECT_TRUE(marker->activeSelf());

    Recorder<ItemType, InteractionTarget> uses;
    uses.Listen(EventManager::Interactions::ItemUseEvent);
    const eng::Vector3 spot = zoneObject->transform().position();
    TeleportPlayer(tw.world(), spot + eng::Vector3{0.3f, 0.f, 0.3f});
    tw.StepSeconds(1.f);
    eng::Transform& body = movement->transform();
    EXPECT_NEAR(body.position().x, spot.x, 0.05f);
    EXPECT_NEAR(body.position().z, spot.z, 0.05f);
    EXPECT_NEAR(eng::Mathf::DeltaAngle(body.eulerAngles().y, 180.f), 0.f, 1.f);
    ASSERT_EQ(uses.calls.size(), 1u);
    EXPECT_EQ(uses.calls[0], std::make_tuple(ItemType::PositionForSelfie, InteractionTarget::SelfieZone));
    EXPECT_TRUE(task->taskData[0]->isFinished);
    EXPECT_FALSE(movement->inputAllowed) << "held in place for the picture";
    EXPECT_FALSE(zone->armed());
    EXPECT_FALSE(marker->activeSelf());

    // The selfie panel reports the picture when it closes.
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::TakeSelfie, InteractionTarget::SelfieZone);
    EXPECT_TRUE(task->taskData[1]->isFinished);
    EXPECT_FALSE(movement->inputAllowed) << "until the task's completion";
    tw.StepSeconds(1.5f);  // past the completion delay
    EXPECT_TRUE(movement->inputAllowed);
    EXPECT_FALSE(zone->armed());
    EventManager::Interactions::ItemUseEvent.DetachOwner(&uses);
}

// The spot holds the player facing one way, so the selfie camera's room in front of them must not
// depend on the kitchen's doors: the bathroom's stays open for good once its area is unlocked.
TEST_F(SelfieZoneSceneTest, TheKitchenSpotLeavesRoomForTheSelfieWhetherTheBathroomDoorIsOpenOrShut) {
    ASSERT_NE(LoadLevel<PlayerInteractionHandler>(), nullptr);
    eng::SceneObject* zoneObject = tw.Find("Level/Home/Kitchen_Area2/Interactables/SelfieZone");
    eng::SceneObject* leaf = tw.Find("Level/Home/Kitchen_Area2/Interactables/Door_BathRoom/Leaf");
    auto* tasks = tw.world().FindObjectOfType<TaskManager>();
    ASSERT_TRUE(zoneObject && leaf && tasks && SelfieMode::Instance());
    auto* door = leaf->GetComponent<Interactable_SingleDoor>();
    ASSERT_NE(door, nullptr);

    auto task = eng::AssetDatabase::Load<Task>("Tasks/Day7/SelfieAtTheSpot");
    ASSERT_TRUE(task);
    tasks->AddTask(task);
    TeleportPlayer(tw.world(), zoneObject->transform().position());
    tw.StepSeconds(1.f);
    ASSERT_TRUE(task->taskData[0]->isFinished) << "placed by the spot";
    EXPECT_TRUE(SelfieMode::Instance()->CanTakeSelfie()) << "door shut";
    door->Open();
    tw.StepSeconds(1.f);
    EXPECT_TRUE(SelfieMode::Instance()->CanTakeSelfie()) << "door open";
}

}  // namespace
}  // namespace game::test
