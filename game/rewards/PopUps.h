#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_POP_UPS_VALUES(X) X(SpecialDeals, 0) X(Whack, 1) X(SpinWheel, 2)
// clang-format on

/// The slots of the timed popup rotation, in the order they take turns.
GAME_ENUM(PopUps, GAME_POP_UPS_VALUES)

/// The number of slots in the rotation.
inline constexpr int kPopUpsCount = 3;

}  // namespace game
