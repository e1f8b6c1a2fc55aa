#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_BALLOON_ITEM_TYPE_VALUES(X) X(Pop, 0) X(Bonus, 1) X(Blast, 2)
// clang-format on

/// What a balloon on the wheel does when shot: an ordinary balloon, a bonus balloon or the blast item.
GAME_ENUM(BalloonItemType, GAME_BALLOON_ITEM_TYPE_VALUES)

}  // namespace game
