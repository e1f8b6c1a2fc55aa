#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progression/IState.h"
#include "game/progression/StateMachine.h"
#include "game/progression/StateValidator.h"

namespace eng {
class Animator;
class NavMeshAgent;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class PatrolPoints;
class PetController;
struct WaypointInfo;

namespace PetStates {

class PetState : public IState {
public:
    explicit PetState(PetController& pet) : _petController(pet) {}
    bool CanTransitionTo(IState* newState) override { return validator.CanTransitionTo(newState); }

    PetController& _petController;
    StateValidator validator;
};

/// Standing for a moment before the next run.
class IdleState : public PetState {
public:
    explicit IdleState(PetController& pet);
    void Enter() override;
    void Update() override;
    void Exit() override {}
    const char* TypeName() const override { return "IdleState"; }

    float stateTimer = 0.f;
    float stateDuration = 3.f;
};

/// Running to the current patrol point.
class RunState : public PetState {
public:
    explicit RunState(PetController& pet);
    void Enter() override;
    void Update() override;
    void Exit() override {}
    const char* TypeName() const override { return "RunState"; }
    void OnTargetPositionReached();

    static int Speed();
};

/// Playing the point's action for its stay.
class ActionState : public PetState {
public:
    explicit ActionState(PetController& pet);
    void Enter() override;
    void Update() override;
    void Exit() override {}
    const char* TypeName() const override { return "ActionState"; }

    float stateTimer = 0.f;
    float stateDuration = 2.f;
};

}  // namespace PetStates

/// The gameplay pet: idles, runs to its next patrol point and plays that point's action there.
class PetController : public eng::Behaviour {
public:
    PetController();
    ~PetController() override;

    eng::Ref<PatrolPoints> patrolPoints;
    int currentWaypointIndex = 0;
    StateMachine stateMachine;
    std::unique_ptr<PetStates::IdleState> idleState;
    std::unique_ptr<PetStates::RunState> runState;
    std::unique_ptr<PetStates::ActionState> actionState;

    /// Set by whoever spawns the pet's model; animation steps wait for it.
    eng::Ref<eng::Animator> Animator;
    eng::NavMeshAgent* Agent() const { return _agent.Get(); }
    /// The patrol point the pet is on its way to or at; null without points.
    const WaypointInfo* CurrentWaypoint() const;

    void EnableAI();
    void DisableAI();
    void TransitionToEmptyState();
    void TransitionToIdle();
    void TransitionToRun();
    void TransitionToAction();

    static void Reflect(eng::FieldTable<PetController>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Ref<eng::NavMeshAgent> _agent;
};

}  // namespace game
