#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_INJURY_TYPE_VALUES(X) X(Stitch, 0) X(Spray, 1) X(GlassShard, 2)
// clang-format on

/// The kinds of nursing injury a student can carry.
GAME_ENUM(InjuryType, GAME_INJURY_TYPE_VALUES)

}  // namespace game
