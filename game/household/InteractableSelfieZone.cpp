#include "game/household/InteractableSelfieZone.h"

#include "engine/physics/Collider.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/framework/EventManager.h"
#include "game/household/TaskHooks.h"

namespace game {

// Any selfie task arms the zone, whatever key the zone object itself carries.
bool InteractableSelfieZone::ConcernsTask(const Task& task) {
    return TaskHooks::FirstStepTargets(task, InteractionTarget::SelfieZone);
}

void InteractableSelfieZone::Arm(const Task& /*task*/) {
    Show(true);
}

void InteractableSelfieZone::Disarm() {
    ForgetHold();
    EventManager::InputEvents::EnableMovement.Raise();
    Show(false);
}

void InteractableSelfieZone::OnTriggerEnter(eng::Collider& other) {
    if (TakesPlayer(other)) PlacePlayer(other.gameObject().transform());
}

void InteractableSelfieZone::PlacePlayer(eng::Transform& body) {
    // The body sits at the scene root, so its local z is a world z.
    const eng::Vector3 zone = transform().position();
    eng::DOMoveX(body, zone.x, kMoveSeconds);
    eng::DOLocalMoveZ(body, zone.z, kMoveSeconds);
    eng::Ref<InteractableSelfieZone> self(this);
    eng::DOLocalRotate(body, {0.f, 180.f, 0.f}, kTurnSeconds).OnComplete([self] {
        InteractableSelfieZone* zoneObject = self.Get();
        if (!zoneObject) return;
        EventManager::Haptics::PlayHaptic.Raise(GameHaptic::Success);
        EventManager::Interactions::ItemUseEvent.Raise(ItemType::PositionForSelfie,
                                                       zoneObject->interactableType);
        zoneObject->Hold();
        EventManager::TutorialOnboarding::StartSelfieTutorial.Raise();
    });
}

}  // namespace game
