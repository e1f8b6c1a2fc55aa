/*
 * Drives a pet through a cycle of idling, running to a patrol stop and playing that stop's
 * animation. EnableAI shuffles the stops and enters idle, and Update then executes the current
 * state each frame. The states hold no route of their own: they read the stop from CurrentWaypoint
 * and ask the controller for each change. After the first idle wait the pet alternates between
 * running and acting, with ActionState advancing the index between runs.
 */
#include "game/progression/PetController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/framework/UtilityClass.h"
#include "game/progression/BabyAIController.h"
#include "game/progression/PatrolPoints.h"

namespace game {

namespace PetStates {

namespace {
constexpr float kFade = 0.5f;
}  // namespace

IdleState::IdleState(PetController& pet) : PetState(pet) {
    // Idle may re-enter itself, so TransitionToIdle is allowed while already idle, but it cannot
    // go straight to the action state.
    validator.AddAllowedTransition<RunState>();
    validator.AddAllowedTransition<IdleState>();
}

void IdleState::Enter() {
    if (eng::Animator* a = _petController.Animator.Get()) a->CrossFade("Idle", kFade);
    stateTimer = 0.f;
}

void IdleState::Update() {
    stateTimer += eng::Time::deltaTime();
    if (stateTimer >= stateDuration) _petController.TransitionToRun();
}

RunState::RunState(PetController& pet) : PetState(pet) {
    validator.AddAllowedTransition<IdleState>();
    validator.AddAllowedTransition<ActionState>();
}

int RunState::Speed() {
    // The name is hashed once, on the first call, because the id is needed every frame.
    static const int id = eng::Animator::StringToHash("speed");
    return id;
}

void RunState::Enter() {
    if (eng::Animator* a = _petController.Animator.Get()) a->CrossFade("Movement", kFade);
    const WaypointInfo* point = _petController.CurrentWaypoint();
    eng::NavMeshAgent* agent = _petController.Agent();
    // The destination is set once on entry, so a stop that moves during the run is not followed.
    if (point && point->point && agent) agent->SetDestination(point->point->position());
}

void RunState::Update() {
    eng::NavMeshAgent* agent = _petController.Agent();
    // Feeds the agent's actual speed to the animator, so the movement animation follows
    // acceleration and braking.
    if (eng::Animator* a = _petController.Animator.Get(); a && agent)
        a->SetFloat(Speed(), glm::length(agent->velocity()));
    if (AgentReachedPoint(agent)) OnTargetPositionReached();
}

void RunState::OnTargetPositionReached() {
    _petController.TransitionToAction();
}

ActionState::ActionState(PetController& pet) : PetState(pet) {
    validator.AddAllowedTransition<IdleState>();
    validator.AddAllowedTransition<RunState>();
}

void ActionState::Enter() {
    stateTimer = 0.f;
    const WaypointInfo* point = _petController.CurrentWaypoint();
    if (eng::Animator* a = _petController.Animator.Get(); a && point) a->CrossFade(point->onReachAnim, kFade);
    // A stay of 0 ends the action on its first Update.
    stateDuration = point ? point->stayDuration : 0.f;
}

void ActionState::Update() {
    stateTimer += eng::Time::deltaTime();
    if (stateTimer < stateDuration) return;
    // The index has to advance before the transition, because RunState::Enter reads the current
    // stop to set its destination.
    ++_petController.currentWaypointIndex;
    _petController.TransitionToRun();
}

}  // namespace PetStates

PetController::PetController()
    : idleState(std::make_unique<PetStates::IdleState>(*this)),
      runState(std::make_unique<PetStates::RunState>(*this)),
      actionState(std::make_unique<PetStates::ActionState>(*this)) {}

PetController::~PetController() = default;

const WaypointInfo* PetController::CurrentWaypoint() const {
    PatrolPoints* points = patrolPoints.Get();
    if (!points || points->waypoints.empty()) return nullptr;
    int count = static_cast<int>(points->waypoints.size());
    // The index is wrapped here and not where it grows. With three stops, 7 gives 1; the added
    // count handles negatives, so -1 gives 2.
    return &points->waypoints[static_cast<size_t>(((currentWaypointIndex % count) + count) % count)];
}

void PetController::Awake() {
    _agent = gameObject().GetComponent<eng::NavMeshAgent>();
    // A route assigned beforehand wins; the pet's own component is just the fallback.
    if (!patrolPoints) patrolPoints = gameObject().GetComponent<PatrolPoints>();
}

void PetController::Update() {
    stateMachine.Execute();
}

void PetController::EnableAI() {
    PatrolPoints* points = patrolPoints.Get();
    if (!points || points->waypoints.empty()) {
        eng::Log::Warning("{}: the pet has no patrol points; it stays idle", transform().Path());
    } else {
        // Reorders the list inside the PatrolPoints component itself, so anything else using that
        // component sees the new order. The index is not reset, so the route continues from the
        // same position in the new order.
        UtilityClass::Shuffle(points->waypoints);
    }
    if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
    stateMachine.ChangeState(idleState.get());
}

void PetController::DisableAI() {
    // The state is reset before the agent goes off, so no run state is left active on a disabled
    // agent.
    stateMachine.ResetState();
    if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
}

void PetController::TransitionToEmptyState() {
    // Unlike DisableAI, this leaves the agent enabled.
    stateMachine.ResetState();
}

void PetController::TransitionToIdle() {
    stateMachine.ChangeState(idleState.get());
}

void PetController::TransitionToRun() {
    // Nowhere to run: stay idle rather than "arrive" at once every frame.
    if (!CurrentWaypoint()) {
        // Restarting the idle timer makes the pet wait another full idle period before it tries
        // again.
        idleState->stateTimer = 0.f;
        return;
    }
    stateMachine.ChangeState(runState.get());
}

void PetController::TransitionToAction() {
    stateMachine.ChangeState(actionState.get());
}

void PetController::Reflect(eng::FieldTable<PetController>& f) {
    f.Add("patrolPoints", &PetController::patrolPoints)
        .Add("currentWaypointIndex", &PetController::currentWaypointIndex, 0)
        .Add("Animator", &PetController::Animator);
}

}  // namespace game
