#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "game/household/InteractableBaby.h"
#include "game/interaction/PickableBaby.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"
#include "tests/game/household/ToolChoreTestSupport.h"

namespace game::test {

/// The baby with both its sides, carried by the player, and the player's arm rig.
class BabyCareTest : public ToolChoreTest {
public:
    BabyCareTest() {
        MakeRig();
        hand = MakeHand();
        eng::SceneObject* o = world().CreateObject("Baby", nullptr);
        o->SetActive(false);
        o->transform().SetPosition({0.f, 0.5f, 2.f});
        o->transform().SetLocalScale(eng::Vector3{0.3f});
        babyCollider = o->AddComponent<eng::CapsuleCollider>();
        o->AddComponent<eng::Rigidbody>();
        baby = o->AddComponent<PickableBaby>();
        auto data = std::make_shared<PickableItemData>();
        data->itemType = ItemType::Baby;
        baby->pickableData = data;
        babySide = o->AddComponent<InteractableBaby>();
        babySide->interactableType = InteractionTarget::Baby;
        babySide->isBaby = true;
        // Authored by mistake: the baby still takes nothing from the hand.
        babySide->requiredItems = {ItemType::BabySponge};
        o->SetActive(true);
    }

    /// The player picks the baby up (from the floor or out of a holder).
    void PickUpBaby() { baby->OnPickUp(*hand); }

    bool BabyPickable() const { return babyCollider->enabled(); }

    /// An activated task whose last step uses `lastItem` on `lastTarget`.
    static std::shared_ptr<Task> MakeTask(ItemType lastItem, InteractionTarget lastTarget) {
        auto task = std::make_shared<Task>();
        auto first = std::make_shared<TaskData>();
        first->taskType = TaskType::PickUp;
        first->interactionItem = ItemType::Baby;
        auto last = std::make_shared<TaskData>();
        last->taskType = TaskType::Interact;
        last->interactionItem = lastItem;
        last->interactionTarget = lastTarget;
        task->taskData = {first, last};
        return task;
    }

    bool Saw(const std::string& what) const {
        for (const auto& e : events)
            if (e.rfind(what, 0) == 0) return true;
        return false;
    }

    eng::Transform* hand = nullptr;
    PickableBaby* baby = nullptr;
    InteractableBaby* babySide = nullptr;
    eng::CapsuleCollider* babyCollider = nullptr;
};

}  // namespace game::test
