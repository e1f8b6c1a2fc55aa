/*
 * Passes trigger enter and exit on to the InteractableItem found by the parent lookup, repeated on
 * each event so that nothing is cached; when none is found, the event is dropped.
 */
#include "game/minigames/StationZone.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/minigames/InteractableItem.h"

namespace game {

void StationZone::OnTriggerEnter(eng::Collider& other) {
    if (InteractableItem* station = gameObject().GetComponentInParent<InteractableItem>())
        station->OnZoneEnter(other);
}

void StationZone::OnTriggerExit(eng::Collider& other) {
    if (InteractableItem* station = gameObject().GetComponentInParent<InteractableItem>())
        station->OnZoneExit(other);
}

void StationZone::Reflect(eng::FieldTable<StationZone>& /*f*/) {}

}  // namespace game
