#pragma once

#include <string>

namespace game {

/// A school character that answers to its role.
class InteractableStudent;

/// Hub payload text; the character is a scene component, known here only by name.
inline std::string ToString(InteractableStudent* student) {
    return student ? "object" : "null";
}

}  // namespace game
