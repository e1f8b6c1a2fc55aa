#include "game/framework/FrameworkTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/AnimationType.h"
#include "game/framework/BannerPosition.h"
#include "game/framework/FrameworkServiceTypes.h"
#include "game/framework/GameHaptic.h"
#include "game/framework/GameManager.h"
#include "game/framework/ItemState.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/SafeAreaFitter.h"
#include "game/framework/SoundEffect.h"
#include "game/framework/UIManager.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UIPanels.h"
#include "game/screens/UI_HUDTypes.h"

namespace game {

void RegisterFrameworkTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterCoreTypes();
    RegisterSoundEffectNames();
    RegisterGameHapticNames();
    RegisterItemStateNames();
    RegisterAnimationTypeNames();
    RegisterUIPanelsNames();
    RegisterCanvasTypeNames();
    RegisterBannerPositionNames();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<PlayerReferenceManager, eng::Behaviour>("PlayerReferenceManager");
    r.Register<GameManager, eng::Behaviour>("GameManager");
    r.Register<UIManager, eng::Behaviour>("UIManager");
    r.Register<UIPanel, eng::Behaviour>("UIPanel");
    r.Register<SafeAreaFitter, eng::Behaviour>("SafeAreaFitter");
    RegisterFrameworkServiceTypes();
    RegisterHudTypes();
}

}  // namespace game
