/*
 * Defines the text of ParticleType and enters the service components and their data types in the
 * engine's type registry. A single function does it all in a fixed order: core types, then the
 * particle names, then the types themselves. It can be called directly or through the wider
 * framework registration, and only the first call has an effect.
 */
#include "game/framework/FrameworkServiceTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/framework/MinorTransform.h"
#include "game/framework/ParticleType.h"
#include "game/framework/ParticlesManager.h"
#include "game/framework/SceneStartMusic.h"
#include "game/framework/SelectableButton.h"
#include "game/framework/SoundData.h"
#include "game/framework/SoundManager.h"
#include "game/framework/TimeManager.h"
#include "game/framework/Toast.h"
#include "game/framework/ToggleButton.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/VibrationManager.h"

namespace game {

GAME_ENUM_NAMES(ParticleType, GAME_PARTICLE_TYPE_VALUES)

void RegisterFrameworkServiceTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call would return at once instead of registering
    // twice.
    done = true;
    eng::RegisterCoreTypes();
    RegisterParticleTypeNames();
    auto& r = eng::TypeRegistry::Instance();
    // These four go in without a base type, while the entries after them name eng::Behaviour as
    // theirs.
    r.Register<MinorTransform>("MinorTransform");
    r.Register<SoundClipEntry>("SoundClipEntry");
    r.Register<SoundData>("SoundData");
    r.Register<ParticleInfo>("ParticleInfo");
    r.Register<UserPrefs, eng::Behaviour>("UserPrefs");
    r.Register<SoundManager, eng::Behaviour>("SoundManager");
    r.Register<SceneStartMusic, eng::Behaviour>("SceneStartMusic");
    r.Register<VibrationManager, eng::Behaviour>("VibrationManager");
    r.Register<TimeManager, eng::Behaviour>("TimeManager");
    r.Register<ToggleButton, eng::Behaviour>("ToggleButton");
    r.Register<Toast, eng::Behaviour>("Toast");
    r.Register<SelectableButton, eng::Behaviour>("SelectableButton");
    r.Register<ParticlesManager, eng::Behaviour>("ParticlesManager");
}

}  // namespace game
