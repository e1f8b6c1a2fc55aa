/*
 * Binds the daily reward list and its entries to named fields for reflection.
 */
#include "game/progression/DailyRewardsData.h"

namespace game {

void DailyReward::Reflect(eng::FieldTable<DailyReward>& f) {
    // Cash and 0 are the stated defaults; icon and text have none.
    f.Add("type", &DailyReward::type, RewardType::Cash)
        .Add("rewardIcon", &DailyReward::rewardIcon)
        .Add("cash", &DailyReward::cash, 0)
        .Add("rewardText", &DailyReward::rewardText);
}

void DailyRewardsData::Reflect(eng::FieldTable<DailyRewardsData>& f) {
    f.Add("rewards", &DailyRewardsData::rewards);
}

}  // namespace game
