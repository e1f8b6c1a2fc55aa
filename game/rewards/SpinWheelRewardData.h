#pragma once

#include <string>

#include "game/framework/GameEnum.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

// clang-format off
#define GAME_SPIN_WHEEL_REWARD_TYPE_VALUES(X) \
    X(Cash, 0) X(Pet, 1) X(EnergyDrink, 2) X(Watch, 3) X(Vase, 4) X(Accessories, 5) X(Clothes, 6)
// clang-format on

/// What a segment of the spin wheel pays.
GAME_ENUM(SpinWheelRewardType, GAME_SPIN_WHEEL_REWARD_TYPE_VALUES)

/// One segment of the spin wheel, authored in segment order on the wheel.
struct SpinWheelRewardData {
    static constexpr int kDefaultConvertedCash = 200;

    /// The segment's label; "{0} Cash" once it is turned to cash.
    std::string rewardName;
    SpinWheelRewardType rewardType = SpinWheelRewardType::Cash;
    /// Coins of a cash segment, paid truncated towards zero.
    float amount = 0.f;
    /// Sprite name, carried for the authored wheel.
    std::string rewardIcon;
    /// The segment pays cash once every item of its kind is owned.
    bool canConvertToCash = false;
    int cashRewardWhenConverted = kDefaultConvertedCash;

    static void Reflect(eng::FieldTable<SpinWheelRewardData>& f);
};

}  // namespace game
