#include "game/minigames/MinigamesTypes.h"

#include "game/minigames/PowerupType.h"

namespace game {

void RegisterMinigamesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPowerupTypeNames();
}

}  // namespace game
