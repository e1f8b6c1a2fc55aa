#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_OWNER_VALUES(X) X(Player, 0) X(Bot, 1)
// clang-format on

/// A side of the table-tennis table: the player's end or the bot's.
GAME_ENUM(Owner, GAME_OWNER_VALUES)

}  // namespace game
