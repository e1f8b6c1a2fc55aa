#include "game/rewards/RewardsTypes.h"

#include "engine/core/Reflection.h"
#include "game/framework/GameEnumNames.h"
#include "game/rewards/BuildItemType.h"
#include "game/rewards/BuildModeTypes.h"
#include "game/rewards/InternetConnectivityDetector.h"

namespace game {

GAME_ENUM_NAMES(BuildItemType, GAME_BUILD_ITEM_TYPE_VALUES)

void RegisterRewardsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuildItemTypeNames();
    eng::TypeRegistry::Instance().Register<InternetConnectivityDetector, eng::Behaviour>(
        "InternetConnectivityDetector");
    RegisterBuildModeTypes();
}

}  // namespace game
