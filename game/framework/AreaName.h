#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_AREA_NAME_VALUES(X) \
    X(LivingRoom_1, 0) X(LivingRoom_2, 1) X(LivingRoom_3, 2) X(BathRoom, 3) X(BabyRoom, 4) \
    X(BedRoom1_Area1, 5) X(BedRoom_2, 6) X(Bakyard, 7) X(Stairs, 8) X(Kitchen_Area1, 9) X(Kitchen_Area2, 10) \
    X(BedRoom1_Area2, 11)
// clang-format on

/// The home areas; a value's name is also part of its unlock preference key.
GAME_ENUM(AreaName, GAME_AREA_NAME_VALUES)

}  // namespace game
