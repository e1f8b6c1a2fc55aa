#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/progression/AIStates.h"
#include "game/progression/TaskCharacter.h"

namespace eng {
class Component;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BaseState;

/// Runs a character's own copies of its authored states, one step per physics step.
class BaseStateMachine : public eng::Behaviour {
public:
    /// Frozen: read by the idle decision.
    bool isIdle = false;
    static inline eng::Event<TaskCharacter> EnableMovement{"BaseStateMachine.EnableMovement"};
    static inline eng::Event<TaskCharacter> DisableMovement{"BaseStateMachine.DisableMovement"};
    TaskCharacter character = TaskCharacter::NONE;
    std::shared_ptr<BaseState> _initialState;
    /// The only value a fall-back transition may change to.
    AIStates fallbackState = AIStates::Patrol;

    AIStates FallBack() const { return fallbackState; }
    const std::shared_ptr<BaseState>& CurrentState() const { return _currentState; }
    void SetCurrentState(std::shared_ptr<BaseState> state) { _currentState = std::move(state); }
    AIStates PreviousState() const { return _previousState; }
    const std::vector<std::shared_ptr<BaseState>>& Pool() const { return transitionedStates; }

    void ChangeState(const std::shared_ptr<BaseState>& newState, bool isFallBack);
    /// Index in the pool of the copy for that value, or -1.
    int CheckStatesPool(AIStates state) const;

    /// The object's component of type T, cached once found.
    template <class T>
    T* GetComponent() {
        auto it = _cachedComponents.find(std::type_index(typeid(T)));
        if (it != _cachedComponents.end()) return dynamic_cast<T*>(it->second.Get());
        T* found = gameObject().GetComponent<T>();
        if (found) _cachedComponents[std::type_index(typeid(T))] = eng::Ref<eng::Component>(found);
        return found;
    }

    void EnableStateMovement(TaskCharacter who);
    void DisableStateMovement(TaskCharacter who);

    static void Reflect(eng::FieldTable<BaseStateMachine>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    std::unordered_map<std::type_index, eng::Ref<eng::Component>> _cachedComponents;
    std::shared_ptr<BaseState> _currentState;
    AIStates _previousState = AIStates::None;
    std::vector<std::shared_ptr<BaseState>> transitionedStates;
};

}  // namespace game
