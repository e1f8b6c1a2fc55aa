/*
 * Answers whether a state machine is idle or its character is in one given state. The character
 * lookup is cached until the structure version changes or another machine asks.
 */
#include "game/progression/StateMachineDecisions.h"

#include "engine/core/StructureVersion.h"
#include "game/progression/BaseStateMachine.h"
#include "game/progression/InteractableCharacter.h"

namespace game {

bool DecisionIdle::Decide(BaseStateMachine& machine) {
    return machine.isIdle;
}

template <AIStates Wanted>
bool DecisionCharacterState<Wanted>::Decide(BaseStateMachine& machine) {
    if (uint64_t now = eng::StructureVersion::Current(); now != _foundAt || &machine != _foundOn) {
        _character = eng::Ref<InteractableCharacter>(machine.GetComponent<InteractableCharacter>());
        _foundOn = &machine;
        _foundAt = now;
    }
    InteractableCharacter* character = _character.Get();
    return character && character->CurrentState() == Wanted;
}

// The template body lives here, so a state used by a new derived decision needs its own line or
// linking fails.
template class DecisionCharacterState<AIStates::Patrol>;
template class DecisionCharacterState<AIStates::MoveToTask>;
template class DecisionCharacterState<AIStates::Task>;
template class DecisionCharacterState<AIStates::PerformTask>;

}  // namespace game
