#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_BUILD_MODE_CATEGORY_TYPE_VALUES(X) \
    X(None, 0) X(BabyCot, 1) X(BabyChair, 2) X(BabyBath, 3) X(Toilet, 11) X(Fridge, 16) \
    X(CoffeeMachine, 17) X(Piano, 18) X(Microwave, 19) X(Sofa, 31) X(BedSmall, 34) X(Bed, 35) X(Table, 36)
// clang-format on

/// A furniture category of build mode: one slot kind in the house, one button in the panel.
GAME_ENUM(BuildModeCategoryType, GAME_BUILD_MODE_CATEGORY_TYPE_VALUES)

}  // namespace game
