/*
 * Registers the HUD's behaviours and data records with the type registry under fixed names. Core
 * and widget types are registered first, then the screens that build on them.
 */
#include "game/screens/UI_HUDTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/framework/HudWidgetTypes.h"
#include "game/screens/HudKeyboard.h"
#include "game/screens/LeftLayoutData.h"
#include "game/screens/UI_HUD.h"
#include "game/screens/UI_LevelComplete.h"
#include "game/screens/UI_LevelFail.h"
#include "game/screens/UI_PaperPlane.h"
#include "game/screens/UI_SelfieMode.h"

namespace game {

GAME_ENUM_NAMES(SelfiePose, GAME_SELFIE_POSE)

void RegisterHudTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns at once as well as a repeated one.
    done = true;
    eng::RegisterCoreTypes();
    RegisterHudWidgetTypes();
    auto& r = eng::TypeRegistry::Instance();
    // The string is the registered name and is separate from the C++ one: renaming a class does
    // not change it, and data that uses the old name depends on it staying.
    r.Register<LeftLayoutData>("LeftLayoutData");
    r.Register<UI_HUD, eng::Behaviour>("UI_HUD");
    r.Register<HudKeyboard, eng::Behaviour>("HudKeyboard");
    r.Register<UI_PaperPlane, eng::Behaviour>("UI_PaperPlane");
    RegisterSelfiePoseNames();
    r.Register<PoseData>("PoseData");
    r.Register<SelfieControl>("SelfieControl");
    r.Register<SelfieResults>("SelfieResults");
    r.Register<UI_SelfieMode, eng::Behaviour>("UI_SelfieMode");
    r.Register<BadgeData>("BadgeData");
    r.Register<UI_LevelComplete, eng::Behaviour>("UI_LevelComplete");
    r.Register<UI_LevelFail, eng::Behaviour>("UI_LevelFail");
}

}  // namespace game
