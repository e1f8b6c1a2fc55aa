#include "game/rewards/RewardsTypes.h"

#include "game/framework/GameEnumNames.h"
#include "game/rewards/BuildItemType.h"

namespace game {

GAME_ENUM_NAMES(BuildItemType, GAME_BUILD_ITEM_TYPE_VALUES)

void RegisterRewardsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuildItemTypeNames();
}

}  // namespace game
