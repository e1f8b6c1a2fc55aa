/*
 * Registers the fields of the controller asset types in nested Reflect functions, from the
 * controller down to single events and conditions, pairing each key with a member. Where a third
 * argument is given, it equals that member's initialiser in the header, so the two must change
 * together. AnimatorGraph::Compile builds its error paths from these same keys, such as
 * layers[0].states, so a renamed key would leave its messages pointing at the wrong place.
 */
#include "engine/anim/AnimatorController.h"

namespace eng {

void AnimatorControllerParameter::Reflect(FieldTable<AnimatorControllerParameter>& f) {
    f.Add("name", &AnimatorControllerParameter::name)
        .Add("type", &AnimatorControllerParameter::type, AnimatorControllerParameterType::Float)
        .Add("defaultFloat", &AnimatorControllerParameter::defaultFloat, 0.f)
        .Add("defaultInt", &AnimatorControllerParameter::defaultInt, 0)
        .Add("defaultBool", &AnimatorControllerParameter::defaultBool, false);
}

void AnimationEvent::Reflect(FieldTable<AnimationEvent>& f) {
    f.Add("time", &AnimationEvent::time, 0.f).Add("functionName", &AnimationEvent::functionName);
}

void AnimatorState::Reflect(FieldTable<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name)
        .Add("length", &AnimatorState::length, 1.f)
        .Add("loop", &AnimatorState::loop, false)
        .Add("events", &AnimatorState::events);
}

void AnimatorCondition::Reflect(FieldTable<AnimatorCondition>& f) {
    f.Add("mode", &AnimatorCondition::mode, AnimatorConditionMode::If)
        .Add("parameter", &AnimatorCondition::parameter)
        .Add("threshold", &AnimatorCondition::threshold, 0.f);
}

// The states are held by name here; Compile turns them into indices. exitTime carries a value even
// when hasExitTime is false, so the flag alone tells whether an exit time was asked for.
void AnimatorStateTransition::Reflect(FieldTable<AnimatorStateTransition>& f) {
    f.Add("from", &AnimatorStateTransition::from)
        .Add("to", &AnimatorStateTransition::to)
        .Add("conditions", &AnimatorStateTransition::conditions)
        .Add("hasExitTime", &AnimatorStateTransition::hasExitTime, false)
        .Add("exitTime", &AnimatorStateTransition::exitTime, 0.75f)
        .Add("duration", &AnimatorStateTransition::duration, 0.25f)
        .Add("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf, true);
}

// An empty defaultState is valid and makes Compile pick state 0. The name is part of each state's
// full-path hash, so renaming a layer changes those hashes.
void AnimatorControllerLayer::Reflect(FieldTable<AnimatorControllerLayer>& f) {
    f.Add("name", &AnimatorControllerLayer::name, std::string("Base Layer"))
        .Add("defaultWeight", &AnimatorControllerLayer::defaultWeight, 1.f)
        .Add("defaultState", &AnimatorControllerLayer::defaultState)
        .Add("states", &AnimatorControllerLayer::states)
        .Add("transitions", &AnimatorControllerLayer::transitions);
}

void AnimatorController::Reflect(FieldTable<AnimatorController>& f) {
    f.Add("parameters", &AnimatorController::parameters).Add("layers", &AnimatorController::layers);
}

}  // namespace eng
