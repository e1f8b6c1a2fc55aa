/*
 * Moves a character between states cloned from authored ones. Awake clones and initialises the
 * first state, Start enters it and FixedUpdate executes whichever is current. Clones stay in
 * transitionedStates, so a state that is left and entered again is the same object.
 */
#include "game/progression/BaseStateMachine.h"

#include "engine/core/Reflection.h"
#include "game/progression/StateMachineAssets.h"

namespace game {

void BaseStateMachine::Awake() {
    transitionedStates.clear();
    _cachedComponents.clear();
    _currentState = Utilities::Clone(_initialState);
    _currentState->Init();
    transitionedStates.push_back(_currentState);
}

void BaseStateMachine::OnEnable() {
    eng::Hook(true, EnableMovement, this, &BaseStateMachine::EnableStateMovement);
    eng::Hook(true, DisableMovement, this, &BaseStateMachine::DisableStateMovement);
}

void BaseStateMachine::OnDisable() {
    eng::Hook(false, EnableMovement, this, &BaseStateMachine::EnableStateMovement);
    eng::Hook(false, DisableMovement, this, &BaseStateMachine::DisableStateMovement);
}

void BaseStateMachine::Start() {
    if (_currentState) _currentState->EnterState(*this);
}

void BaseStateMachine::FixedUpdate() {
    // The state may change under the step: keep the one being executed alive.
    if (auto state = _currentState) state->Execute(*this);
}

void BaseStateMachine::EnableStateMovement(TaskCharacter who) {
    // The event is shared by the machines that listen, so each one reacts only to its own
    // character.
    if (who == character) isIdle = false;
}

void BaseStateMachine::DisableStateMovement(TaskCharacter who) {
    if (who == character) isIdle = true;
}

int BaseStateMachine::CheckStatesPool(AIStates state) const {
    for (size_t i = 0; i < transitionedStates.size(); ++i)
        if (transitionedStates[i]->state == state) return static_cast<int>(i);
    return -1;
}

void BaseStateMachine::ChangeState(const std::shared_ptr<BaseState>& newState, bool isFallBack) {
    if (!newState) {
        eng::Log::Warning("{}: transition without a target state ignored", gameObject().name);
        return;
    }
    // Checked before anything is touched: with fallbackState at Patrol, a fall-back to another
    // state leaves the current one running, without an exit call.
    if (isFallBack && newState->state != fallbackState) return;
    // Recorded before ExitState, so the state being left already sees itself as the previous one.
    _previousState = _currentState ? _currentState->state : AIStates::None;
    if (_currentState) _currentState->ExitState(*this);
    // The pool is keyed by the enum value, not the pointer: two authored states with the same
    // value share the clone made first.
    int pooled = CheckStatesPool(newState->state);
    if (pooled >= 0) {
        _currentState = transitionedStates[static_cast<size_t>(pooled)];
    } else {
        // Init runs once per clone, whereas EnterState runs on each change.
        _currentState = Utilities::Clone(newState);
        _currentState->Init();
        transitionedStates.push_back(_currentState);
    }
    _currentState->EnterState(*this);
}

void BaseStateMachine::Reflect(eng::FieldTable<BaseStateMachine>& f) {
    f.Add("isIdle", &BaseStateMachine::isIdle, false)
        .Add("character", &BaseStateMachine::character, TaskCharacter::NONE)
        .Add("_initialState", &BaseStateMachine::_initialState)
        .Add("fallbackState", &BaseStateMachine::fallbackState, AIStates::Patrol);
}

}  // namespace game
