#include "game/interaction/GenericBaseChangeable.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

void GenericBaseChangeable::Awake() {
    BasePickableObject::Awake();
    _itemType = BasePickableObject::ItemType();
}

void GenericBaseChangeable::OnPickUp(eng::Transform& hand) {
    BasePickableObject::OnPickUp(hand);
    EventManager::PlayerAnimations::PickTrigger.Raise();
}

void GenericBaseChangeable::ChangeItemType(game::ItemType itemType) {
    MoveListing(ItemType(), itemType);
    ReplaceKind(itemType);
}

void GenericBaseChangeable::ResetObject() {
    BasePickableObject::ResetObject();
    // Going home as the authored kind: leave the other kind's list, or its waypoint would point here.
    if (ItemType() != _itemType) {
        MoveListing(ItemType(), _itemType);
        ReplaceKind(_itemType);
    }
    OnContainedPickUp = nullptr;
}

// A prop answers for one kind at a time, so a task looking for a kind never finds a prop that has
// since become another.
void GenericBaseChangeable::MoveListing(game::ItemType from, game::ItemType to) {
    if (from == to) return;
    EventManager::Interactions::PickUpItemUnRegister.Raise(from, this);
    EventManager::Interactions::PickUpItemRegister.Raise(to, this);
}

void GenericBaseChangeable::Reflect(eng::FieldTable<GenericBaseChangeable>& f) {
    f.Add("canThrow", &GenericBaseChangeable::canThrow, false);
}

}  // namespace game
