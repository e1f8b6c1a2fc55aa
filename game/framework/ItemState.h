#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_ITEM_STATE_VALUES(X) \
    X(Selected, 0) X(Unlocked, 1) X(Locked, 2) X(Default, 3)
// clang-format on

/// Saved state of a customisation item; an item missing from the save reads as Locked.
GAME_ENUM(ItemState, GAME_ITEM_STATE_VALUES)

}  // namespace game
