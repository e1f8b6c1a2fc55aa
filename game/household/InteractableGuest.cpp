/*
 * Runs a timed chat at one spot. A task with a step that targets the spot arms it through
 * hasIdleAction; the idle interaction then takes input away, moves the player into place, triggers
 * the guest and schedules the end. ActionCompleted gives input back and disarms the spot, so the
 * next chat waits for another Arm.
 */
#include "game/household/InteractableGuest.h"

#include "engine/core/Reflection.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/EventManager.h"
#include "game/household/ApplianceFrame.h"
#include "game/household/StepIn.h"
#include "game/household/TaskHooks.h"
#include "game/player/MovementController.h"
#include "game/progression/InteractableCharacter.h"

namespace game {

bool InteractableGuest::ConcernsTask(const Task& task) {
    return TaskHooks::AnyStepTargets(task, interactableType);
}

// Two steps at the spot still arm it once: it only becomes usable.
void InteractableGuest::Arm(const Task& /*task*/) {
    hasIdleAction = true;
}

void InteractableGuest::IdleInteraction(IPickable* /*pickable*/) {
    EventManager::InputEvents::DisableInput.Raise();
    _chatting = true;
    if (MovementController* body = PlayerParts::Body()) {
        eng::DORotate(body->transform(), eng::Vector3{0.f}, kWalkSeconds);
        if (eng::Transform* to = targetTransform.Get())
            StepIn::LookingAt(to->position(), kWalkSeconds, targetLookAt, kLookSeconds);
    }
    if (InteractableCharacter* guest = _chatCharacter.Get()) guest->InteractionAction();
    eng::Ref<InteractableGuest> self(this);
    // The delay counts from the start of the interaction and includes the walk: with talkTime 3
    // and a walk of 1 second, about 2 seconds remain at the spot.
    eng::Tween::DelayedCall(static_cast<float>(talkTime), [self] {
        InteractableGuest* spot = self.Get();
        if (!spot) return;
        spot->ActionCompleted(nullptr);
        // Raised after ActionCompleted, so listeners find input enabled, and an Arm set off by
        // this event is not wiped. No item is used in a chat, hence None.
        EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, spot->interactableType);
    }).SetTarget(*this);
}

void InteractableGuest::ActionCompleted(IPickable* /*pickable*/) {
    _chatting = false;
    EventManager::InputEvents::EnableInput.Raise();
    hasIdleAction = false;
}

void InteractableGuest::Reflect(eng::FieldTable<InteractableGuest>& f) {
    f.Add("_chatCharacter", &InteractableGuest::_chatCharacter)
        .Add("targetTransform", &InteractableGuest::targetTransform)
        .Add("targetLookAt", &InteractableGuest::targetLookAt)
        .Add("talkTime", &InteractableGuest::talkTime, 3);
}

}  // namespace game
