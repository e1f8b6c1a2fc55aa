#pragma once

#include <string>

#include "game/framework/GameEnum.h"

namespace game {

// Subsystem types that the hub's entries carry, declared by name so that the hub, and the base with
// it, includes no subsystem. A handler or raiser that looks inside one includes the subsystem's own
// header.
GAME_ENUM_DECLARE(ItemType)
GAME_ENUM_DECLARE(InteractionTarget)
GAME_ENUM_DECLARE(PowerupType)
GAME_ENUM_DECLARE(CutScene)
GAME_ENUM_DECLARE(TaskCharacter)
GAME_ENUM_DECLARE(BuildItemType)

class Task;
class TaskData;
class DayData;
class CustomizationItemSO;

/// Base of every object the hand can use an item on.
class BaseInteractable;
/// Base of every prop the hand can hold.
class BasePickableObject;
/// A school character that answers to its role.
class InteractableStudent;

// Hub payload text for components known here only by name.
inline std::string ToString(BaseInteractable* interactable) {
    return interactable ? "object" : "null";
}
inline std::string ToString(BasePickableObject* pickable) {
    return pickable ? "object" : "null";
}
inline std::string ToString(InteractableStudent* student) {
    return student ? "object" : "null";
}

}  // namespace game
