/*
 * Makes the character classes, their nested data and the parts of their state machines known to
 * the engine's type registry under fixed text names. One function does it all, in an order that
 * puts a base class ahead of the classes naming it as their base. It first has the interaction
 * types registered, then the enums, then the classes. A new character type needs its own line
 * here, placed after its base.
 */
#include "game/progression/CharacterTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/interaction/InteractionTypes.h"
#include "game/progression/AIDialogues.h"
#include "game/progression/AIManager.h"
#include "game/progression/AIStates.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_Daughter.h"
#include "game/progression/AI_Footsteps.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/BabyAIController.h"
#include "game/progression/BabyStateConfig.h"
#include "game/progression/BaseStateMachine.h"
#include "game/progression/CharacterFace.h"
#include "game/progression/ExpressionSounds.h"
#include "game/progression/ExpressionsHandler.h"
#include "game/progression/InjuryType.h"
#include "game/progression/InteractableCharacter.h"
#include "game/progression/InteractableReceptionist.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/LookAtHandler.h"
#include "game/progression/PatrolPoints.h"
#include "game/progression/Pet.h"
#include "game/progression/PetController.h"
#include "game/progression/StateMachineActions.h"
#include "game/progression/StateMachineAssets.h"
#include "game/progression/StateMachineDecisions.h"
#include "game/progression/StudentDialogueSounds.h"

namespace game {

// Each line pairs an enum with its value list; RegisterCharacterTypes calls the matching name
// registrations before it registers any class.
GAME_ENUM_NAMES(AIStates, GAME_AI_STATES_VALUES)
GAME_ENUM_NAMES(ExpressionSounds, GAME_EXPRESSION_SOUNDS_VALUES)
GAME_ENUM_NAMES(InjuryType, GAME_INJURY_TYPE_VALUES)

void RegisterCharacterTypes() {
    // Later calls return at once, so several callers may ask for these types without registering
    // them twice. The flag is set before the work starts, which also stops a nested call from
    // running it again.
    static bool done = false;
    if (done) return;
    done = true;
    // The characters inherit the interactable's fields, which must be known first.
    RegisterInteractionTypes();
    RegisterAIStatesNames();
    RegisterExpressionSoundsNames();
    RegisterInjuryTypeNames();
    // These numbers must follow the order in which CharacterFace adds its shapes: Anger is added
    // first and is 0, Eyelid2 is added last and is 4. Reordering one side alone would make an
    // expression drive the wrong shape.
    eng::RegisterEnum<ExpressionsHandler::BlendShapes>(
        "BlendShapes", {{"Anger", 0}, {"Smile", 1}, {"Sad", 2}, {"Eyelid1", 3}, {"Eyelid2", 4}});
    auto& r = eng::TypeRegistry::Instance();
    r.Register<AI_Animator, eng::Behaviour>("AI_Animator");
    // The nested record is registered under its owner's name with a dot, ahead of the owner
    // itself; the other nested types below follow the same pattern.
    r.Register<AI_ItemRefrences::ItemData>("AI_ItemRefrences.ItemData");
    r.Register<AI_ItemRefrences, eng::Behaviour>("AI_ItemRefrences");
    r.Register<ExpressionsHandler::ShapeIndex>("ExpressionsHandler.ShapeIndex");
    r.Register<ExpressionsHandler::ExpressionValue>("ExpressionsHandler.ExpressionValue");
    r.Register<ExpressionsHandler, eng::Behaviour>("ExpressionsHandler");
    r.Register<AI_Footsteps, eng::Behaviour>("AI_Footsteps");
    r.Register<CharacterFace, eng::Behaviour>("CharacterFace");
    r.Register<LookAtHandler, eng::Behaviour>("LookAtHandler");
    r.Register<StudentDialogueSounds>("StudentDialogueSounds");
    r.Register<AIDialogues, eng::Behaviour>("AIDialogues");
    // Must stay above AI_Daughter, InteractableReceptionist, InteractableStudent and Pet, which
    // name it as their base. Its own base, BaseInteractable, is not registered here and is why
    // RegisterInteractionTypes runs first.
    r.Register<InteractableCharacter, BaseInteractable>("InteractableCharacter");
    r.Register<AI_Daughter, InteractableCharacter>("AI_Daughter");
    r.Register<InteractableReceptionist, InteractableCharacter>("InteractableReceptionist");
    r.Register<InteractableStudent::Injury>("InteractableStudent.Injury");
    r.Register<InteractableStudent::VoiceGroup>("InteractableStudent.VoiceGroup");
    r.Register<InteractableStudent, InteractableCharacter>("InteractableStudent");
    r.Register<Pet, InteractableCharacter>("Pet");
    r.Register<AIManager::Entry>("AIManager.Entry");
    r.Register<AIManager, eng::Behaviour>("AIManager");
    r.Register<WaypointInfo>("WaypointInfo");
    r.Register<PatrolPoints, eng::Behaviour>("PatrolPoints");
    r.Register<BaseStateMachine, eng::Behaviour>("BaseStateMachine");

    // RemainInState and State build on this entry. The actions and decisions further down are
    // registered without naming a base.
    r.Register<BaseState>("BaseState");
    r.Register<RemainInState, BaseState>("RemainInState");
    r.Register<State, BaseState>("State");
    r.Register<Transition>("Transition");
    r.Register<ActionIdle>("ActionIdle");
    r.Register<ActionTaskStart>("ActionTaskStart");
    r.Register<ActionPatrol>("ActionPatrol");
    r.Register<ActionPositionForTask>("ActionPositionForTask");
    r.Register<DecisionIdle>("DecisionIdle");
    r.Register<DecisionPatrol>("DecisionPatrol");
    r.Register<DecisionTaskAssigned>("DecisionTaskAssigned");
    r.Register<DecisionTaskStart>("DecisionTaskStart");
    r.Register<DecisionPerformTask>("DecisionPerformTask");

    r.Register<BabyStateConfig>("BabyStateConfig");
    r.Register<BabyAIController, eng::Behaviour>("BabyAIController");
    r.Register<PetController, eng::Behaviour>("PetController");
}

}  // namespace game
