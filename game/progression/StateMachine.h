#pragma once

#include "game/progression/IState.h"

namespace game {

/// Holds one current state and hands over between states their validators allow.
class StateMachine {
public:
    IState* currentState = nullptr;

    void ChangeState(IState* newState);
    void Execute();
    /// Forgets the current state without running its exit.
    void ResetState() { currentState = nullptr; }
};

}  // namespace game
