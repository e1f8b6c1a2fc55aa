/*
 * Reacts to bodies entering a trigger beside a door, using the one rotation authored for that
 * side. A player only sets the door's next open target, whereas another character opens it at
 * once.
 */
#include "game/interaction/AI_DoorInteractionHelper.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/interaction/DoorBodies.h"
#include "game/interaction/Interactable_SingleDoor.h"

namespace game {

void AI_DoorInteractionHelper::OnTriggerEnter(eng::Collider& other) {
    Interactable_SingleDoor* door = _door.Get();
    if (!door) return;
    // The player test comes first, so `aiCanInteract` holds back characters but not the player.
    const eng::SceneObject& o = other.gameObject();
    if (IsPlayerBody(o))
        door->targetVectorOpen = _openToVector;
    else if (IsCharacterBody(o) && aiCanInteract)
        door->AIOpenDoor(_openToVector);
}

void AI_DoorInteractionHelper::Reflect(eng::FieldTable<AI_DoorInteractionHelper>& f) {
    f.Add("_door", &AI_DoorInteractionHelper::_door)
        .Add("_openToVector", &AI_DoorInteractionHelper::_openToVector, eng::Vector3{0.f})
        .Add("aiCanInteract", &AI_DoorInteractionHelper::aiCanInteract, true);
}

}  // namespace game
