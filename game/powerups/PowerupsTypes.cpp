#include "game/powerups/PowerupsTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/powerups/HitDetector.h"
#include "game/powerups/UI_WhackAToy.h"
#include "game/powerups/WhackAToyGame.h"
#include "game/powerups/WhackHammer.h"
#include "game/powerups/WhackItem.h"

namespace game {

void RegisterPowerupsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterMinigamesTypes();
    auto& r = eng::TypeRegistry::Instance();
    r.Register<WhackAToyGame, eng::Behaviour>("WhackAToyGame");
    r.Register<WhackHammer, eng::Behaviour>("WhackHammer");
    r.Register<WhackItem, eng::Behaviour>("WhackItem");
    r.Register<HitDetector, eng::Behaviour>("HitDetector");
    r.Register<UI_WhackAToy::Results>("UI_WhackAToy.Results");
    r.Register<UI_WhackAToy, eng::Behaviour>("UI_WhackAToy");
}

}  // namespace game
