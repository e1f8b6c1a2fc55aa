/*
 * Defines the text functions for the framework's enumerations and registers its components. The
 * macros at the top generate the functions that RegisterFrameworkTypes then calls, so an
 * enumeration needs both its macro line and its call before its names reach the registry. The
 * service and rendering types follow through their own functions, which makes this one call enough
 * to bring in all three groups.
 */
#include "game/framework/FrameworkTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/AnimationType.h"
#include "game/framework/AreaName.h"
#include "game/framework/BannerPosition.h"
#include "game/framework/FrameworkServiceTypes.h"
#include "game/framework/GameEnumNames.h"
#include "game/framework/GameHaptic.h"
#include "game/framework/GameManager.h"
#include "game/framework/ItemState.h"
#include "game/framework/PowerupType.h"
#include "game/framework/RenderingTypes.h"
#include "game/framework/SafeAreaFitter.h"
#include "game/framework/SoundEffect.h"
#include "game/framework/UIManager.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UIPanels.h"

namespace game {

// Each line emits ordinary function definitions, so repeating one in another source file of the
// program would break the link.
GAME_ENUM_NAMES(SoundEffect, GAME_SOUND_EFFECT_VALUES)
GAME_ENUM_NAMES(GameHaptic, GAME_GAME_HAPTIC_VALUES)
GAME_ENUM_NAMES(PowerupType, GAME_POWERUP_TYPE_VALUES)
GAME_ENUM_NAMES(ItemState, GAME_ITEM_STATE_VALUES)
GAME_ENUM_NAMES(AnimationType, GAME_ANIMATION_TYPE_VALUES)
GAME_ENUM_NAMES(UIPanels, GAME_UI_PANELS_VALUES)
GAME_ENUM_NAMES(CanvasType, GAME_CANVAS_TYPE_VALUES)
GAME_ENUM_NAMES(BannerPosition, GAME_BANNER_POSITION_VALUES)
GAME_ENUM_NAMES(AreaName, GAME_AREA_NAME_VALUES)

void RegisterFrameworkTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // RegisterFrameworkServiceTypes asks for the core types again, so neither function depends on
    // the other having run first.
    eng::RegisterCoreTypes();
    RegisterSoundEffectNames();
    RegisterGameHapticNames();
    RegisterPowerupTypeNames();
    RegisterItemStateNames();
    RegisterAnimationTypeNames();
    RegisterUIPanelsNames();
    RegisterCanvasTypeNames();
    RegisterBannerPositionNames();
    auto& r = eng::TypeRegistry::Instance();
    // The registered text is spelled out apart from the C++ name, so renaming a class does not
    // change it by itself.
    r.Register<GameManager, eng::Behaviour>("GameManager");
    r.Register<UIManager, eng::Behaviour>("UIManager");
    r.Register<UIPanel, eng::Behaviour>("UIPanel");
    r.Register<SafeAreaFitter, eng::Behaviour>("SafeAreaFitter");
    RegisterFrameworkServiceTypes();
    RegisterRenderingTypes();
}

}  // namespace game
