/*
 * Enters the rendering and effect types into the engine's type registry under fixed text names.
 * One function does it all, in order: core types, enum names, then the game's types.
 */
#include "game/framework/RenderingTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/CameraDistanceCulling.h"
#include "game/framework/FPSSettings.h"
#include "game/framework/GLES3MobileResolutionScaler.h"
#include "game/framework/GameEnumNames.h"
#include "game/framework/LayerCulling.h"
#include "game/framework/OutlineSpecific.h"
#include "game/framework/SlingShot.h"
#include "game/framework/TinyTrail.h"
#include "game/framework/VexoProjectileScript.h"
#include "game/framework/ZandorQualitySettings.h"

namespace game {

GAME_ENUM_NAMES(OutlineSpecificMode, GAME_OUTLINE_SPECIFIC_MODE_VALUES)

void RegisterRenderingTypes() {
    // The flag is set before any registration, so a call made while this one is still running
    // returns at once as well.
    static bool done = false;
    if (done) return;
    done = true;
    // The core types go first because most types below name eng::Behaviour as their base.
    eng::RegisterCoreTypes();
    RegisterOutlineSpecificModeNames();
    auto& r = eng::TypeRegistry::Instance();
    // A plain data type like this one or ListVector3 is registered without a base. The text is the
    // registered name and need not match the C++ spelling, as with "Zandor.QualitySettings".
    r.Register<LayerCullingSettings>("LayerCullingSettings");
    r.Register<LayerCulling, eng::Behaviour>("LayerCulling");
    r.Register<CameraDistanceCulling, eng::Behaviour>("CameraDistanceCulling");
    r.Register<Zandor::QualitySettings, eng::Behaviour>("Zandor.QualitySettings");
    r.Register<FPSSettings, eng::Behaviour>("FPSSettings");
    r.Register<ListVector3>("ListVector3");
    r.Register<OutlineSpecific, eng::Behaviour>("OutlineSpecific");
    r.Register<GLES3MobileResolutionScaler, eng::Behaviour>("GLES3MobileResolutionScaler");
    r.Register<VexoProjectileScript, eng::Behaviour>("VexoProjectileScript");
    r.Register<Tiny::Trail, eng::Behaviour>("Tiny.Trail");
    r.Register<SlingShot, eng::Behaviour>("SlingShot");
    r.Register<SlingShotString, eng::Behaviour>("SlingShotString");
}

}  // namespace game
