#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Log.h"
#include "game/progression/AIStates.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BaseStateMachine;

/// Every machine asset copies itself, so a character's copies keep no run-time state in common.
#define GAME_FSM_COPY(Type)                                 \
    std::shared_ptr<eng::DataAsset> Copy() const override { \
        return std::make_shared<Type>(*this);               \
    }

/// A state of a character's machine; the value it stands for keys the machine's pool.
class BaseState : public eng::DataAsset {
public:
    AIStates state = AIStates::None;

    virtual std::shared_ptr<eng::DataAsset> Copy() const { return std::make_shared<BaseState>(*this); }
    virtual void Init() {}
    virtual void Execute(BaseStateMachine& /*machine*/) {}
    virtual void EnterState(BaseStateMachine& /*machine*/) {}
    virtual void ExitState(BaseStateMachine& /*machine*/) {}
    /// Names no state to go to: a transition to it stays where it is.
    virtual bool remainsInState() const { return false; }

    static void Reflect(eng::FieldTable<BaseState>& f);
};

/// Names "stay where you are" as a transition target.
class RemainInState : public BaseState {
public:
    GAME_FSM_COPY(RemainInState)
    bool remainsInState() const override { return true; }
};

/// Work a state does while it runs.
class FSMAction : public eng::DataAsset {
public:
    virtual std::shared_ptr<eng::DataAsset> Copy() const { return std::make_shared<FSMAction>(*this); }
    virtual void Enter(BaseStateMachine& /*machine*/) {}
    virtual void Execute(BaseStateMachine& /*machine*/) {}
    virtual void Exit(BaseStateMachine& /*machine*/) {}
};

/// A test of the world; decisions read and never change anything.
class Decision : public eng::DataAsset {
public:
    virtual std::shared_ptr<eng::DataAsset> Copy() const { return std::make_shared<Decision>(*this); }
    virtual bool Decide(BaseStateMachine& /*machine*/) { return false; }
};

/// A transition's target. Held weakly: states name each other in loops, and the asset cache keeps
/// every authored state alive.
struct StateLink {
    std::weak_ptr<BaseState> state;
    std::shared_ptr<BaseState> Get() const { return state.lock(); }
};

class Transition : public eng::DataAsset {
public:
    bool isFallBackTransition = false;
    std::shared_ptr<Decision> decision;
    StateLink TrueState;
    StateLink FalseState;
    std::shared_ptr<Decision> decisionInstance;

    virtual std::shared_ptr<eng::DataAsset> Copy() const { return std::make_shared<Transition>(*this); }

    void Init();
    void Execute(BaseStateMachine& machine);

    static void Reflect(eng::FieldTable<Transition>& f);

private:
    bool _warnedUnset = false;
};

/// A state that runs its actions, then its transitions, each physics step.
class State : public BaseState {
public:
    std::vector<std::shared_ptr<FSMAction>> Action;
    std::vector<std::shared_ptr<Transition>> Transitions;
    std::vector<std::shared_ptr<FSMAction>> ActionsList;
    std::vector<std::shared_ptr<Transition>> TransitionList;

    GAME_FSM_COPY(State)
    void Init() override;
    void Execute(BaseStateMachine& machine) override;
    void EnterState(BaseStateMachine& machine) override;
    void ExitState(BaseStateMachine& machine) override;

    static void Reflect(eng::FieldTable<State>& f);
};

struct Utilities {
    /// A private copy of an asset; a missing one is logged and replaced by a default object.
    template <class T>
    static std::shared_ptr<T> Clone(const std::shared_ptr<T>& asset) {
        if (!asset) {
            eng::Log::Error("Clone: missing {} asset", TypeLabel<T>());
            if constexpr (std::is_abstract_v<T>)
                return nullptr;
            else
                return std::make_shared<T>();
        }
        return std::static_pointer_cast<T>(asset->Copy());
    }

private:
    template <class T>
    static const char* TypeLabel();
};

template <>
inline const char* Utilities::TypeLabel<BaseState>() {
    return "BaseState";
}
template <>
inline const char* Utilities::TypeLabel<FSMAction>() {
    return "FSMAction";
}
template <>
inline const char* Utilities::TypeLabel<Decision>() {
    return "Decision";
}
template <>
inline const char* Utilities::TypeLabel<Transition>() {
    return "Transition";
}

}  // namespace game
