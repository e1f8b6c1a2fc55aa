#include "game/powerups/PowerupsTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/minigames/MinigamesTypes.h"
#include "game/powerups/BallThrower.h"
#include "game/powerups/BaseBallMiniGame.h"
#include "game/powerups/HitDetector.h"
#include "game/powerups/MissDetector.h"
#include "game/powerups/PinataMiniGame.h"
#include "game/powerups/TimingGamePanel.h"
#include "game/powerups/UI_BaseBallGame.h"
#include "game/powerups/UI_PinataSmashing.h"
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
    r.Register<PinataMiniGame, eng::Behaviour>("PinataMiniGame");
    r.Register<TimingGamePanel, eng::Behaviour>("TimingGamePanel");
    r.Register<UI_PinataSmashing, TimingGamePanel>("UI_PinataSmashing");
    r.Register<BallThrower, eng::Behaviour>("BallThrower");
    r.Register<MissDetector, eng::Behaviour>("MissDetector");
    r.Register<BaseBallMiniGame, eng::Behaviour>("BaseBallMiniGame");
    r.Register<UI_BaseBallGame, TimingGamePanel>("UI_BaseBallGame");
}

}  // namespace game
