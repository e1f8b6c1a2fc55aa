/*
 * Registers the hands component under its name after the core types; a static flag makes each
 * later call return before it registers anything.
 */
#include "game/player/PlayerInteractionTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "game/player/PlayerInteractionHandler.h"

namespace game {

void RegisterPlayerInteractionTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterCoreTypes();
    eng::TypeRegistry::Instance().Register<PlayerInteractionHandler, eng::Behaviour>(
        "PlayerInteractionHandler");
}

}  // namespace game
