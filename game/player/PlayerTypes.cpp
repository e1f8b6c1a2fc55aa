/*
 * Fills the type registry with the player's components and data types in one guarded pass. Core
 * types go first, then the enum names, then the classes, with the interaction types delegated to
 * their own function. The shared state is the registry singleton and the local flag that makes
 * later calls return at once.
 */
#include "game/player/PlayerTypes.h"
#include "game/player/SelfieMode.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/player/Area.h"
#include "game/player/AreaManager.h"
#include "game/player/CameraData.h"
#include "game/player/CameraLook.h"
#include "game/player/FovKick.h"
#include "game/player/HandAnimatorManager.h"
#include "game/player/Joystick.h"
#include "game/player/LookSettingsWidgets.h"
#include "game/player/MobileButton.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerEnums.h"
#include "game/player/PlayerFootstep.h"
#include "game/player/PlayerInteractionTypes.h"
#include "game/player/PlayerMemoryController.h"
#include "game/player/PlayerMovementData.h"
#include "game/player/PlayerPosition.h"
#include "game/player/nonMobileInput.h"

namespace game {

GAME_ENUM_NAMES(JoystickMode, GAME_JOYSTICK_MODE)
GAME_ENUM_NAMES(ButtonMode, GAME_BUTTON_MODE)
GAME_ENUM_NAMES(TouchDetectMode, GAME_TOUCH_DETECT_MODE)

void RegisterPlayerTypes() {
    // The flag is set before the work starts, so a call made from within one of the registrations
    // below would return too instead of running the list twice.
    static bool done = false;
    if (done) return;
    done = true;
    // Comes ahead of the player's own entries, which build on engine types such as eng::Behaviour.
    eng::RegisterCoreTypes();
    RegisterJoystickModeNames();
    RegisterButtonModeNames();
    RegisterTouchDetectModeNames();
    auto& r = eng::TypeRegistry::Instance();
    // These two name no base class, since they are plain data; the component entries pass
    // eng::Behaviour as the second template argument.
    r.Register<PlayerMovementData>("PlayerMovementData");
    r.Register<CameraData>("CameraData");
    // The string is given separately from the class, so renaming the C++ type leaves the
    // registered name as it was.
    r.Register<MovementController, eng::Behaviour>("MovementController");
    r.Register<Joystick, eng::Behaviour>("Joystick");
    r.Register<MobileButton, eng::Behaviour>("MobileButton");
    r.Register<nonMobileInput, eng::Behaviour>("nonMobileInput");
    r.Register<FovKick, eng::Behaviour>("FovKick");
    r.Register<CameraLook, eng::Behaviour>("CameraLook");
    r.Register<DisplaySliderValue, eng::Behaviour>("DisplaySliderValue");
    r.Register<Setting, eng::Behaviour>("Setting");
    r.Register<DropDownManager, eng::Behaviour>("DropDownManager");
    r.Register<PlayerAnimator, eng::Behaviour>("PlayerAnimator");
    r.Register<PlayerFootstep, eng::Behaviour>("PlayerFootstep");
    r.Register<PlayerPosition, eng::Behaviour>("PlayerPosition");
    r.Register<PlayerMemoryController, eng::Behaviour>("PlayerMemoryController");
    r.Register<HandAnimatorManager, eng::Behaviour>("HandAnimatorManager");
    // Declared in the base for everyone to reach the player through; its fields name this library's parts.
    r.Register<PlayerReferenceManager, eng::Behaviour>("PlayerReferenceManager");
    RegisterPlayerInteractionTypes();
    r.Register<Area, eng::Behaviour>("Area");
    r.Register<AreaManager, eng::Behaviour>("AreaManager");
    r.Register<SelfieMode, eng::Behaviour>("SelfieMode");
}

}  // namespace game
