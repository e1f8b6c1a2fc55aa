/*
 * Squashes the plant's Y scale when a task with a step for it activates, and restores it through
 * watering. Wilt listens to task activations while the object is enabled. InteractionAction starts
 * WaterPlant, which gives ToolHandSequence an approach that walks the player up and a callback
 * that regrows the plant. Both directions go through ScaleY, so the newer one replaces the older.
 */
#include "game/household/InteractablePlant.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/ApplianceFrame.h"
#include "game/household/TaskHooks.h"
#include "game/household/ToolHandSequence.h"
#include "game/interaction/InteractionContracts.h"
#include "game/interaction/ItemType.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"
#include "game/progression/Task.h"
#include "game/progression/TaskData.h"

namespace game {

void InteractablePlant::OnEnable() {
    HouseholdInteractable::OnEnable();
    EventManager::Tasks::OnTaskActivated.Attach(this, &InteractablePlant::Wilt);
}

void InteractablePlant::OnDisable() {
    EventManager::Tasks::OnTaskActivated.Detach(this, &InteractablePlant::Wilt);
    HouseholdInteractable::OnDisable();
}

bool InteractablePlant::ConcernsTask(const Task& task) {
    return TaskHooks::LastStepTargets(task, interactableType);
}

void InteractablePlant::Wilt(std::shared_ptr<Task> task) {
    // A plant that is only a step on the way wilts too, though the task is not remembered for it.
    if (!task || !scaleTransform) return;
    // Two steps for the same plant merely restart the same tween, since ScaleY kills the running
    // one first.
    for (const auto& step : task->taskData)
        if (step && step->GetInteractionTarget() == interactableType) ScaleY(kWiltedScale, kWiltSeconds);
}

void InteractablePlant::ScaleY(float to, float seconds) {
    eng::Transform* t = scaleTransform.Get();
    if (!t) return;
    // A wilt and a regrowth running together would both write the scale. X and Z are read after
    // the kill and passed on unchanged, so (0.8, 1, 0.8) wilts to (0.8, 0.01, 0.8).
    eng::Tween::Kill(*t);
    const eng::Vector3 s = t->localScale();
    eng::DOScale(*t, {s.x, to, s.z}, seconds);
}

void InteractablePlant::Disarm() {
    // The callback captures nothing of the plant, so the drop does not depend on the plant still
    // being there two seconds later.
    eng::Tween::DelayedCall(kDropSeconds, [] { EventManager::Interactions::DropCurrentPickedItem.Raise(); });
}

void InteractablePlant::InteractionAction(IPickable* pickable) {
    if (!pickable) return;
    for (ItemType item : requiredItems)
        if (item == ItemType::FilledWaterCan) WaterPlant(*pickable);
}

void InteractablePlant::WaterPlant(IPickable& can) {
    eng::Ref<InteractablePlant> self(this);
    auto approach = [self](std::function<void()> blendIn) {
        MovementController* body = PlayerParts::Body();
        // With no plant or no player body there is nowhere to walk, but blendIn must still be
        // called or the hand animation would never be started from here.
        if (!self || !body) {
            blendIn();
            return;
        }
        // The player steps to a metre from the plant on the side they stood, at their own height.
        const eng::Vector3 plant = self->transform().position();
        eng::Transform& b = body->transform();
        eng::Vector3 away = b.position() - plant;
        away.y = 0.f;
        const float length = std::sqrt(away.x * away.x + away.z * away.z);
        // Only the horizontal direction counts. A player 3 m off in X and 4 m in Z has length 5
        // and direction (0.6, 0.8), and so ends 0.6 and 0.8 m from the plant. The threshold avoids
        // dividing by zero when the player is right above or below it.
        away = length < 0.00001f ? eng::Vector3{0.f} : away / length;
        eng::DOMove(b, {plant.x + away.x * kStandOff, b.position().y, plant.z + away.z * kStandOff},
                    kWalkSeconds);
        PlayerLook::LookAtTarget(plant, kBodyTurnSeconds, std::move(blendIn));
    };
    ToolHandSequence::PlayWatering(
        *this, can, splash.Get(),
        [self] {
            if (self) self->ScaleY(1.f, kGrowSeconds);
        },
        {}, std::move(approach));
}

void InteractablePlant::Reflect(eng::FieldTable<InteractablePlant>& f) {
    f.Add("splash", &InteractablePlant::splash).Add("scaleTransform", &InteractablePlant::scaleTransform);
}

}  // namespace game
