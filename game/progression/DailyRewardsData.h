#pragma once

#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflection.h"
#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_REWARD_TYPE_VALUES(X) X(Cash, 0) X(Custome, 1)
// clang-format on
/// What a calendar day gives.
GAME_ENUM(RewardType, GAME_REWARD_TYPE_VALUES)

/// The gift of one calendar day.
struct DailyReward {
    RewardType type = RewardType::Cash;
    /// Sprite name of the cell's picture.
    std::string rewardIcon;
    /// Coins paid; 0 for none.
    int cash = 0;
    std::string rewardText;

    static void Reflect(eng::FieldTable<DailyReward>& f);
};

/// The seven gifts of the daily reward calendar; entry i is calendar day i.
class DailyRewardsData : public eng::DataAsset {
public:
    static constexpr int kDays = 7;
    std::vector<DailyReward> rewards = std::vector<DailyReward>(kDays);

    static void Reflect(eng::FieldTable<DailyRewardsData>& f);
};

}  // namespace game
