/*
 * Runs the base pick-up first, then raises the player's pick-up animation trigger, and exposes
 * canThrow to scene data with false as its default.
 */
#include "game/interaction/GenericBasePickable.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

void GenericBasePickable::OnPickUp(eng::Transform& hand) {
    BasePickableObject::OnPickUp(hand);
    EventManager::PlayerAnimations::PickTrigger.Raise();
}

void GenericBasePickable::Reflect(eng::FieldTable<GenericBasePickable>& f) {
    f.Add("canThrow", &GenericBasePickable::canThrow, false);
}

}  // namespace game
