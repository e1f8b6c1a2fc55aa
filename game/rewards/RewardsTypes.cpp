#include "game/rewards/RewardsTypes.h"

#include "game/rewards/BuildItemType.h"

namespace game {

void RegisterRewardsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBuildItemTypeNames();
}

}  // namespace game
