#include "game/minigames/MinigamesTypes.h"

#include "game/framework/GameEnumNames.h"
#include "game/minigames/PowerupType.h"

namespace game {

GAME_ENUM_NAMES(PowerupType, GAME_POWERUP_TYPE_VALUES)

void RegisterMinigamesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPowerupTypeNames();
}

}  // namespace game
