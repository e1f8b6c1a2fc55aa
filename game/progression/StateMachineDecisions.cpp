#include "game/progression/StateMachineDecisions.h"

#include "game/progression/BaseStateMachine.h"
#include "game/progression/InteractableCharacter.h"

namespace game {

bool DecisionIdle::Decide(BaseStateMachine& machine) {
    return machine.isIdle;
}

template <AIStates Wanted>
bool DecisionCharacterState<Wanted>::Decide(BaseStateMachine& machine) {
    auto* character = machine.GetComponent<InteractableCharacter>();
    return character && character->CurrentState() == Wanted;
}

template class DecisionCharacterState<AIStates::Patrol>;
template class DecisionCharacterState<AIStates::MoveToTask>;
template class DecisionCharacterState<AIStates::Task>;
template class DecisionCharacterState<AIStates::PerformTask>;

}  // namespace game
