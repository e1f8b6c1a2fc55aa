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
    if (itemType == _itemType) {
        // Back to the authored kind: leave the other kind's list, never the authored one.
        if (ItemType() != _itemType) EventManager::Interactions::PickUpItemUnRegister.Raise(ItemType(), this);
    } else {
        EventManager::Interactions::PickUpItemRegister.Raise(itemType, this);
    }
    ReplaceKind(itemType);
}

void GenericBaseChangeable::ResetObject() {
    BasePickableObject::ResetObject();
    // Going home as the authored kind: leave the other kind's list, or its waypoint would point here.
    if (ItemType() != _itemType) {
        EventManager::Interactions::PickUpItemUnRegister.Raise(ItemType(), this);
        ReplaceKind(_itemType);
    }
    OnContainedPickUp = nullptr;
}

void GenericBaseChangeable::Reflect(eng::FieldTable<GenericBaseChangeable>& f) {
    f.Add("canThrow", &GenericBaseChangeable::canThrow, false);
}

}  // namespace game
