#pragma once

#include <set>
#include <typeindex>

#include "game/progression/IState.h"

namespace game {

/// The state types a state may hand over to; an empty set allows every state.
class StateValidator {
public:
    std::set<std::type_index> allowedTransitions;

    template <class T>
    void AddAllowedTransition() {
        allowedTransitions.insert(std::type_index(typeid(T)));
    }
    bool CanTransitionTo(IState* state) const {
        if (!state) return false;
        return allowedTransitions.empty() || allowedTransitions.contains(std::type_index(typeid(*state)));
    }
};

}  // namespace game
