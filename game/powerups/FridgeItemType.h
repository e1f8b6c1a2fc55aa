#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_FRIDGE_ITEM_TYPE_VALUES(X) \
    X(Butter, 0) X(Can, 1) X(Cheese, 2) X(Chicken, 3) X(Egg, 4) X(Ice, 5) X(Juice, 6) X(Milk, 7) \
    X(Orange, 8) X(Icecream, 9) X(Snack, 10)
// clang-format on

/// The foods of the fridge-restocking game: a tray takes one kind, a crate holds one kind.
GAME_ENUM(FridgeItemType, GAME_FRIDGE_ITEM_TYPE_VALUES)

}  // namespace game
