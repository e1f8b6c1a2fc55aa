#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/progression/PatrolPoints.h"
#include "game/progression/StateMachineAssets.h"

namespace eng {
class NavMeshAgent;
}  // namespace eng

namespace game {

class AI_Animator;
class InteractableCharacter;

/// Frozen in place: the agent off, the walk blend at rest.
class ActionIdle : public FSMAction {
public:
    GAME_FSM_COPY(ActionIdle)
    void Enter(BaseStateMachine& machine) override;
};

/// Enters the character's task pose.
class ActionTaskStart : public FSMAction {
public:
    GAME_FSM_COPY(ActionTaskStart)
    void Enter(BaseStateMachine& machine) override;
};

/// Walks the character's patrol points in order from a random start, skipping locked areas.
class ActionPatrol : public FSMAction {
public:
    std::vector<WaypointInfo> _waypoints;
    eng::Ref<AI_Animator> _animator;
    eng::Ref<eng::NavMeshAgent> _agent;
    int _currentPoint = 0;
    int _previousPoint = 0;
    bool _wait = false;
    float _waitDuration = 0.f;

    GAME_FSM_COPY(ActionPatrol)
    void Enter(BaseStateMachine& machine) override;
    void Execute(BaseStateMachine& machine) override;
    void Exit(BaseStateMachine& machine) override;

private:
    /// False only when the area query answers that the waypoint's area is locked.
    bool IsOpen(int index) const;
    bool AnyOpen() const;
    void SendTo(int index);
    void Arrive(BaseStateMachine& machine);
    /// Set when there is nothing to walk to; the action then stands still.
    bool _inert = false;
};

/// Walks the character to its task position and places it there on arrival.
class ActionPositionForTask : public FSMAction {
public:
    eng::Ref<eng::NavMeshAgent> _agent;
    eng::Ref<InteractableCharacter> _character;
    eng::Ref<AI_Animator> _animator;

    GAME_FSM_COPY(ActionPositionForTask)
    void Enter(BaseStateMachine& machine) override;
    void Execute(BaseStateMachine& machine) override;
    void Exit(BaseStateMachine& machine) override;
};

/// The agent has reached its destination.
bool AgentArrived(const eng::NavMeshAgent* agent);

}  // namespace game
