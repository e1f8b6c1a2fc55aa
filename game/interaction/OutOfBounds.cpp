/*
 * Deactivates a prop that enters the trigger and asks over the hub for its item kind to be
 * respawned.
 */
#include "game/interaction/OutOfBounds.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/framework/EventManager.h"
#include "game/interaction/BasePickableObject.h"

namespace game {

void OutOfBounds::OnTriggerEnter(eng::Collider& other) {
    eng::SceneObject& obj = other.gameObject();
    if (obj.layer() != eng::Layers::NameToLayer("InteractableProps")) return;
    auto* pickable = obj.GetComponent<BasePickableObject>();
    if (!pickable) return;
    obj.SetActive(false);
    // The event carries the kind, not the prop: ItemManager sends home each listed prop of that
    // kind that is not in hand.
    EventManager::Items::RespawnItem.Raise(pickable->ItemType());
}

}  // namespace game
