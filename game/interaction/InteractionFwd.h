#pragma once

#include <string>

namespace game {

/// Base of every object the hand can use an item on.
class BaseInteractable;
/// Base of every prop the hand can hold.
class BasePickableObject;

// Hub payload text for components known here only by name.
inline std::string ToString(BaseInteractable* interactable) {
    return interactable ? "object" : "null";
}
inline std::string ToString(BasePickableObject* pickable) {
    return pickable ? "object" : "null";
}

}  // namespace game
