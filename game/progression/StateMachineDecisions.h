#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/progression/StateMachineAssets.h"

namespace game {

/// True while the machine is frozen.
class DecisionIdle : public Decision {
public:
    GAME_FSM_COPY(DecisionIdle)
    bool Decide(BaseStateMachine& machine) override;
};

class InteractableCharacter;

/// True when the character's protocol state is the decision's value.
template <AIStates Wanted>
class DecisionCharacterState : public Decision {
public:
    bool Decide(BaseStateMachine& machine) override;

private:
    // Decided every physics step: the character is looked up again only when the scene's structure moved.
    eng::Ref<InteractableCharacter> _character;
    const BaseStateMachine* _foundOn = nullptr;
    uint64_t _foundAt = 0;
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
