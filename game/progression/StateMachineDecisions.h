#pragma once

#include "game/progression/StateMachineAssets.h"

namespace game {

/// True while the machine is frozen.
class DecisionIdle : public Decision {
public:
    GAME_FSM_COPY(DecisionIdle)
    bool Decide(BaseStateMachine& machine) override;
};

/// True when the character's protocol state is the decision's value.
template <AIStates Wanted>
class DecisionCharacterState : public Decision {
public:
    bool Decide(BaseStateMachine& machine) override;
};

class DecisionPatrol : public DecisionCharacterState<AIStates::Patrol> {
public:
    GAME_FSM_COPY(DecisionPatrol)
};
class DecisionTaskAssigned : public DecisionCharacterState<AIStates::MoveToTask> {
public:
    GAME_FSM_COPY(DecisionTaskAssigned)
};
class DecisionTaskStart : public DecisionCharacterState<AIStates::Task> {
public:
    GAME_FSM_COPY(DecisionTaskStart)
};
class DecisionPerformTask : public DecisionCharacterState<AIStates::PerformTask> {
public:
    GAME_FSM_COPY(DecisionPerformTask)
};

}  // namespace game
