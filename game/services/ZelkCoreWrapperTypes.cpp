/*
 * Registers the ads facade with the type registry under its name, after the core types that
 * include its base; later calls return at once.
 */
#include "game/services/ZelkCoreWrapperTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

void RegisterZelkCoreWrapperTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterCoreTypes();
    eng::TypeRegistry::Instance().Register<ZelkCoreWrapper, eng::Behaviour>("ZelkCoreWrapper");
}

}  // namespace game
