/*
 * Makes the interaction enumerations and classes known to the engine's type registry, along with
 * the framework and HUD types they go with. One call does it all in a fixed order: framework
 * types, enumeration names, HUD widgets, the classes listed here, then the prop types. Each class
 * is entered under a string key, with its base as a second template argument where one is given.
 */
#include "game/interaction/InteractionTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/framework/AreaName.h"
#include "game/framework/FrameworkTypes.h"
#include "game/framework/GameEnumNames.h"
#include "game/framework/HudWidgetTypes.h"
#include "game/interaction/AI_DoorInteractionHelper.h"
#include "game/interaction/BaseInteractable.h"
#include "game/interaction/BasePickableObject.h"
#include "game/interaction/DoorCloser.h"
#include "game/interaction/ExperienceType.h"
#include "game/interaction/GenericBaseChangeable.h"
#include "game/interaction/GenericBasePickable.h"
#include "game/interaction/GenericContainable.h"
#include "game/interaction/HintManager.h"
#include "game/interaction/InteractableManager.h"
#include "game/interaction/InteractableTable.h"
#include "game/interaction/Interactable_DoubleDoor.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemManager.h"
#include "game/interaction/ItemType.h"
#include "game/interaction/OutOfBounds.h"
#include "game/interaction/PickableItemData.h"
#include "game/interaction/PropTypes.h"
#include "game/interaction/WaypointsController.h"

namespace game {

// The value lists for ItemType and InteractionTarget are the same macros that declare those
// enumerations, so an entry added to a list reaches both the type and its names.
GAME_ENUM_NAMES(ItemType, GAME_ITEM_TYPE_VALUES)
GAME_ENUM_NAMES(InteractionTarget, GAME_INTERACTION_TARGET_VALUES)
GAME_ENUM_NAMES(ExperienceType, GAME_EXPERIENCE_TYPE_VALUES)

void RegisterInteractionTypes() {
    // A plain flag without a lock: the first call has to finish before another thread may call.
    static bool done = false;
    if (done) return;
    // Set before the work, so a call that came back here from one of the registrations below would
    // return at once instead of recursing.
    done = true;
    RegisterFrameworkTypes();
    RegisterItemTypeNames();
    RegisterInteractionTargetNames();
    RegisterAreaNameNames();
    RegisterExperienceTypeNames();
    // The HUD prompts answer this subsystem's hub entries, so they come with it.
    RegisterHudWidgetTypes();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<PickableItemData>("PickableItemData");
    r.Register<ItemData>("ItemData");
    // A base stands before the types that name it: BaseInteractable before InteractableTable,
    // GenericBasePickable before GenericContainable.
    r.Register<BaseInteractable, eng::Behaviour>("BaseInteractable");
    r.Register<InteractableTable, BaseInteractable>("InteractableTable");
    r.Register<BasePickableObject, eng::Behaviour>("BasePickableObject");
    r.Register<GenericBasePickable, BasePickableObject>("GenericBasePickable");
    r.Register<GenericContainable, GenericBasePickable>("GenericContainable");
    r.Register<GenericBaseChangeable, BasePickableObject>("GenericBaseChangeable");
    r.Register<OutOfBounds, eng::Behaviour>("OutOfBounds");
    r.Register<ItemManager, eng::Behaviour>("ItemManager");
    r.Register<InteractableManager, eng::Behaviour>("InteractableManager");
    r.Register<Interactable_SingleDoor, BaseInteractable>("Interactable_SingleDoor");
    r.Register<Interactable_DoubleDoor, BaseInteractable>("Interactable_DoubleDoor");
    r.Register<DoorCloser, eng::Behaviour>("DoorCloser");
    r.Register<AI_DoorInteractionHelper, eng::Behaviour>("AI_DoorInteractionHelper");
    r.Register<WaypointsController, eng::Behaviour>("WaypointsController");
    r.Register<HintManager, eng::Behaviour>("HintManager");
    RegisterPropTypes();
}

}  // namespace game
