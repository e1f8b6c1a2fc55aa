/*
 * Gathers the type registration of the engine's modules behind one call, running core first, so a
 * program can set up reflection without including each module itself.
 */
#include "engine/backend/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace eng {

void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterInputTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
}

}  // namespace eng
