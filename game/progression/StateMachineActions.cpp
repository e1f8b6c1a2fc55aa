/*
 * Supplies the actions that a character's states run: standing still, starting a task, patrolling
 * and walking to a task position. Each one fetches its components from the machine on Enter, and
 * the two walking actions keep them for Execute and Exit. Patrol alternates between walking and
 * waiting: Arrive starts the wait and picks the next point, and Execute sends the agent there once
 * the wait runs out. Both walking actions leave the agent disabled on Exit, and their Enter turns
 * it on again.
 */
#include "game/progression/StateMachineActions.h"

#include <optional>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/interaction/AreaItemHooks.h"
#include "game/progression/AIData.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/BaseStateMachine.h"
#include "game/progression/InteractableCharacter.h"

namespace game {

namespace {
constexpr float kTurnSeconds = 0.2f;

void StopAndDisable(eng::NavMeshAgent* agent) {
    if (!agent || !agent->enabled()) return;
    // The path is dropped while the agent is still enabled, so no old destination is left for the
    // next walk. An agent that is already off is not touched.
    agent->SetIsStopped(true);
    agent->ResetPath();
    agent->SetEnabled(false);
}
}  // namespace

bool AgentArrived(const eng::NavMeshAgent* agent) {
    // While a path is pending, the remaining distance does not yet describe the new destination,
    // so it must not count as arrival. A null or disabled agent has not arrived either.
    return agent && agent->isActiveAndEnabled() && !agent->pathPending() &&
           agent->remainingDistance() <= agent->stoppingDistance;
}

void ActionIdle::Enter(BaseStateMachine& machine) {
    if (auto* agent = machine.GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* animator = machine.GetComponent<AI_Animator>()) animator->CrossFadeState("Movement");
}

void ActionTaskStart::Enter(BaseStateMachine& machine) {
    if (auto* character = machine.GetComponent<InteractableCharacter>()) character->StartTask();
}

bool ActionPatrol::IsOpen(int index) const {
    std::optional<bool> unlocked =
        AreaItemHooks::CheckAreaUnlocked.Raise(_waypoints[static_cast<size_t>(index)].area);
    // No answer counts as open, so points stay usable when nothing responds to the area query.
    return !unlocked.has_value() || *unlocked;
}

bool ActionPatrol::AnyOpen() const {
    for (int i = 0; i < static_cast<int>(_waypoints.size()); ++i)
        if (IsOpen(i)) return true;
    return false;
}

void ActionPatrol::SendTo(int index) {
    eng::NavMeshAgent* agent = _agent.Get();
    eng::Transform* point = _waypoints[static_cast<size_t>(index)].point.Get();
    if (!agent || !point) return;
    agent->SetIsStopped(false);
    agent->SetDestination(point->position());
}

void ActionPatrol::Enter(BaseStateMachine& machine) {
    auto* points = machine.GetComponent<PatrolPoints>();
    // Works on a copy, so changes to the component's list take effect at the next Enter.
    _waypoints = points ? points->waypoints : std::vector<WaypointInfo>{};
    _animator = machine.GetComponent<AI_Animator>();
    _agent = machine.GetComponent<eng::NavMeshAgent>();
    // Recomputed on each Enter, so a patrol that gave up earlier gets another try.
    _inert = _waypoints.empty();
    if (_inert) return;
    // Every area locked would leave nothing to draw; stand still rather than draw forever.
    if (!AnyOpen()) {
        eng::Log::Warning("{}: every patrol point lies in a locked area; not patrolling",
                          machine.gameObject().name);
        _inert = true;
        return;
    }
    const int count = static_cast<int>(_waypoints.size());
    // Draws again until an open point comes up. This ends only because AnyOpen has just found one.
    do {
        _currentPoint = eng::Random::Range(0, count);
    } while (!IsOpen(_currentPoint));
    _previousPoint = _currentPoint;
    // Enabled before SendTo, which gives the agent its destination but does not turn it on.
    if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
    if (AI_Animator* a = _animator.Get()) a->CrossFadeState("Movement");
    SendTo(_currentPoint);
    _wait = false;
}

void ActionPatrol::Execute(BaseStateMachine& machine) {
    if (_inert) return;
    eng::NavMeshAgent* agent = _agent.Get();
    if (_wait) {
        // Counted in fixed steps, so Execute has to run once per physics step for the stay to last
        // as long as it says. A stay of 0 drops below zero on the first step and ends there.
        _waitDuration -= eng::Time::fixedDeltaTime();
        if (_waitDuration >= 0.f) return;
        _wait = false;
        if (AI_Animator* a = _animator.Get()) a->CrossFadeState("Movement");
        if (agent && !agent->enabled()) {
            // Back onto the mesh where the last walk ended, before heading on.
            agent->SetEnabled(true);
            if (eng::Transform* from = _waypoints[static_cast<size_t>(_previousPoint)].point.Get())
                agent->Warp(from->position());
        }
        SendTo(_currentPoint);
        return;
    }
    if (!AgentArrived(agent)) {
        if (AI_Animator* a = _animator.Get()) a->Move();
        return;
    }
    Arrive(machine);
}

void ActionPatrol::Arrive(BaseStateMachine& machine) {
    // Taken before _currentPoint moves on below; the reference stays valid because the list itself
    // is not changed here.
    const WaypointInfo& reached = _waypoints[static_cast<size_t>(_currentPoint)];
    _wait = true;
    _waitDuration = reached.stayDuration;
    if (AI_Animator* a = _animator.Get()) a->CrossFadeState(reached.onReachAnim);
    eng::Transform& body = machine.transform();
    if (eng::Transform* point = reached.point.Get()) {
        eng::DORotate(body, point->eulerAngles(), kTurnSeconds);
        if (reached.isInNonWalkableArea) {
            // Switched off before the move, so the agent and the tween do not both drive the body.
            // Execute turns it on again when the wait is over.
            if (eng::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
            eng::DOMove(body, point->position(), kTurnSeconds);
        }
    }
    const int count = static_cast<int>(_waypoints.size());
    // Areas are asked about again at every arrival, and the loop below would not end with all of
    // them locked. Going inert holds until the next Enter.
    if (!AnyOpen()) {
        eng::Log::Warning("{}: every patrol point lies in a locked area; staying here",
                          machine.gameObject().name);
        _inert = true;
    } else {
        do {
            _previousPoint = _currentPoint;
            // Wraps round at the end of the list. With three points and only point 2 open, the
            // index goes 2, 0, 1, 2, so the character is sent to the same point again.
            _currentPoint = (_currentPoint + 1) % count;
        } while (!IsOpen(_currentPoint));
    }
    if (AI_Animator* a = _animator.Get()) a->Stop();
}

void ActionPatrol::Exit(BaseStateMachine& /*machine*/) {
    StopAndDisable(_agent.Get());
    if (AI_Animator* a = _animator.Get()) a->Move();
}

void ActionPositionForTask::Enter(BaseStateMachine& machine) {
    _character = machine.GetComponent<InteractableCharacter>();
    std::shared_ptr<AIData> data;
    // Without a character or data for its task there is no position to walk to.
    if (!_character || !_character->GetAIDataForTask(data)) return;
    _animator = machine.GetComponent<AI_Animator>();
    _agent = machine.GetComponent<eng::NavMeshAgent>();
    // ActionIdle and ActionPatrol leave the agent off, so a walk that follows them starts here. An
    // agent that is already on keeps the destination it has.
    if (eng::NavMeshAgent* agent = _agent.Get(); agent && !agent->enabled()) {
        agent->SetEnabled(true);
        agent->SetIsStopped(false);
        agent->SetDestination(data->taskPosition);
    }
    if (AI_Animator* a = _animator.Get()) a->CrossFadeState("Movement");
}

void ActionPositionForTask::Execute(BaseStateMachine& /*machine*/) {
    if (!_agent) return;
    // Nothing here remembers the arrival, so PositionedForTask is called on each step for as long
    // as the agent reads as arrived.
    if (AgentArrived(_agent.Get()))
        if (InteractableCharacter* c = _character.Get()) c->PositionedForTask();
    if (AI_Animator* a = _animator.Get()) a->Move();
}

void ActionPositionForTask::Exit(BaseStateMachine& /*machine*/) {
    StopAndDisable(_agent.Get());
    if (AI_Animator* a = _animator.Get()) a->Move();
}

}  // namespace game
