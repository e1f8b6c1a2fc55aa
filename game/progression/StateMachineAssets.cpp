/*
 * Runs the states of a character's machine from private copies of shared assets. Init clones a
 * state's authored actions and transitions into run-time lists, and Enter, Execute and Exit work
 * on those lists alone, so Init must come first. Each transition asks its decision and hands the
 * chosen target to the machine. The codec at the top loads and saves the links between states.
 */
#include "game/progression/StateMachineAssets.h"

#include "engine/core/Reflection.h"
#include "game/progression/BaseStateMachine.h"

template <>
struct eng::Codec<game::StateLink> {
    static std::string Name() { return "state asset"; }
    static void Read(const Json& j, game::StateLink& out, LoadContext& ctx, const std::string& path) {
        std::shared_ptr<game::BaseState> state;
        Codec<std::shared_ptr<game::BaseState>>::Read(j, state, ctx, path);
        // The link keeps only a weak reference, so the state must have another owner once this
        // local pointer is gone.
        out.state = state;
    }
    static Json Write(const game::StateLink& link) {
        return Codec<std::shared_ptr<game::BaseState>>::Write(link.Get());
    }
};

namespace game {

void Transition::Init() {
    // A missing decision is replaced by a default one, which always answers false and so leads to
    // FalseState.
    decisionInstance = Utilities::Clone(decision);
}

void Transition::Execute(BaseStateMachine& machine) {
    if (!decisionInstance) return;
    bool decided = decisionInstance->Decide(machine);
    // A false answer is asked for a second time, so a decision may run twice in a step and only
    // two false answers choose FalseState.
    if (!decided) decided = decisionInstance->Decide(machine);
    auto target = decided ? TrueState.Get() : FalseState.Get();
    if (target && target->remainsInState()) return;
    if (!target) {
        // Once per copy: the transition runs every physics step.
        if (!_warnedUnset)
            eng::Log::Warning("{}: transition {} has no {} state; ignored", machine.gameObject().name, name(),
                              decided ? "TrueState" : "FalseState");
        _warnedUnset = true;
        return;
    }
    machine.ChangeState(target, isFallBackTransition);
}

void State::Init() {
    // Copying a state also copies these lists and the pointers in them. Clearing first drops
    // instances shared with the source and lets Init run again without doubling entries.
    ActionsList.clear();
    TransitionList.clear();
    for (const auto& action : Action)
        if (auto copy = Utilities::Clone(action)) ActionsList.push_back(copy);
    for (const auto& transition : Transitions) {
        auto copy = Utilities::Clone(transition);
        // The null check is not needed here: Clone returns a default Transition for a missing one.
        // Init gives the copy its own decision, without which Execute does nothing.
        copy->Init();
        TransitionList.push_back(copy);
    }
}

void State::EnterState(BaseStateMachine& machine) {
    for (const auto& action : ActionsList)
        action->Enter(machine);
}

void State::ExitState(BaseStateMachine& machine) {
    for (const auto& action : ActionsList)
        action->Exit(machine);
}

void State::Execute(BaseStateMachine& machine) {
    for (const auto& action : ActionsList)
        action->Execute(machine);
    // A transition that changes the state does not end the walk: the rest of this state's
    // transitions still run in the same step.
    for (const auto& transition : TransitionList)
        transition->Execute(machine);
}

void BaseState::Reflect(eng::FieldTable<BaseState>& f) {
    f.Add("state", &BaseState::state, AIStates::None);
}

void Transition::Reflect(eng::FieldTable<Transition>& f) {
    f.Add("isFallBackTransition", &Transition::isFallBackTransition, false)
        .Add("Decision", &Transition::decision)
        .Add("TrueState", &Transition::TrueState)
        .Add("FalseState", &Transition::FalseState);
}

void State::Reflect(eng::FieldTable<State>& f) {
    // Only the authored lists are registered; ActionsList and TransitionList are rebuilt by Init.
    f.Add("Action", &State::Action).Add("Transitions", &State::Transitions);
}

}  // namespace game
