/*
 * Enters the startup screens' types in the shared type registry under fixed string names, each
 * with eng::Behaviour as its base, once the engine's core types are in.
 */
#include "game/screens/StartupTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/screens/UI_LevelSelect.h"
#include "game/screens/UI_MainMenu.h"
#include "game/screens/UI_PausePanel.h"
#include "game/screens/UI_SettingsPanel.h"
#include "game/screens/UI_Splash.h"

namespace game {

void RegisterStartupTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a repeat call, even one made during registration, returns at once.
    done = true;
    eng::RegisterCoreTypes();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<UI_Splash, eng::Behaviour>("UI_Splash");
    r.Register<UI_MainMenu, eng::Behaviour>("UI_MainMenu");
    r.Register<Promoter, eng::Behaviour>("Promoter");
    r.Register<UI_SettingsPanel, eng::Behaviour>("UI_SettingsPanel");
    r.Register<UI_PausePanel, eng::Behaviour>("UI_PausePanel");
    r.Register<UI_LevelSelect, eng::Behaviour>("UI_LevelSelect");
}

}  // namespace game
