/*
 * Switches between states it does not own; a null or refused target leaves the current one
 * running.
 */
#include "game/progression/StateMachine.h"

#include "engine/core/Log.h"

namespace game {

void StateMachine::ChangeState(IState* newState) {
    if (!newState) {
        eng::Log::Warning("Attempted to transition to null state");
        return;
    }
    if (currentState && !currentState->CanTransitionTo(newState)) {
        eng::Log::Warning("Invalid transition from {} to {}", currentState->TypeName(), newState->TypeName());
        return;
    }
    if (currentState) currentState->Exit();
    // Stored before Enter, so a change requested inside Enter is checked against the new state.
    currentState = newState;
    currentState->Enter();
}

void StateMachine::Execute() {
    if (currentState) currentState->Update();
}

}  // namespace game
