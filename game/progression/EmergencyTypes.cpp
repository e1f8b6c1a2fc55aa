/*
 * Enters the emergency classes in the engine's shared type registry under string names, once per
 * run, after the interaction and progression sets have been registered.
 */
#include "game/progression/EmergencyTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/interaction/InteractionTypes.h"
#include "game/progression/EmergencyFireManager.h"
#include "game/progression/EmergencyTaskBubble.h"
#include "game/progression/EmergencyTaskData.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/progression/InteractableEmergencyFire.h"
#include "game/progression/ProgressionTypes.h"
#include "game/progression/UI_CompletionBanner.h"
#include "game/progression/UI_EmergencyTask.h"
#include "game/progression/UI_EmergencyTaskPopUp.h"

namespace game {

void RegisterEmergencyTypes() {
    static bool done = false;
    if (done) return;
    // Set before the nested registrations, so a call that came back here through them would return
    // at once instead of registering twice.
    done = true;
    RegisterInteractionTypes();
    RegisterProgressionTypes();
    auto& r = eng::TypeRegistry::Instance();
    // Registered without a base argument, unlike the entries below, which name eng::Behaviour or
    // BaseInteractable as theirs.
    r.Register<EmergencyTaskData>("EmergencyTaskData");
    r.Register<EmergencyTaskManager, eng::Behaviour>("EmergencyTaskManager");
    r.Register<UI_EmergencyTaskPopUp, eng::Behaviour>("UI_EmergencyTaskPopUp");
    r.Register<UI_EmergencyTask, eng::Behaviour>("UI_EmergencyTask");
    r.Register<UI_CompletionBanner, eng::Behaviour>("UI_CompletionBanner");
    r.Register<EmergencyFireManager, eng::Behaviour>("EmergencyFireManager");
    r.Register<EmergencyTaskBubble, eng::Behaviour>("EmergencyTaskBubble");
    r.Register<InteractableEmergencyFire, BaseInteractable>("InteractableEmergencyFire");
}

}  // namespace game
