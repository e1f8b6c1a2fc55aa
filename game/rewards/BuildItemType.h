#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_BUILD_ITEM_TYPE_VALUES(X) \
    X(NONE, 0) X(BabyChair1, 1) X(BabyChair2, 2) X(BabyChair3, 3) X(BabyBath1, 5) X(BabyBath2, 6) \
    X(BabyBath3, 7) X(BabyCot1, 8) X(BabyCot2, 9) X(BabyCot3, 10) X(Commode1, 31) X(Commode2, 32) \
    X(Commode3, 33) X(Microwave1, 41) X(Microwave2, 42) X(Microwave3, 43) X(Fridge1, 44) X(Fridge2, 45) \
    X(Fridge3, 46) X(CoffeeMachine1, 47) X(CoffeeMachine2, 48) X(CoffeeMachine3, 49) X(Table1, 81) \
    X(Table2, 82) X(Piano1, 83) X(Piano2, 84) X(Piano3, 85) X(Bed1, 86) X(Bed2, 87) X(Bed3, 88) X(Bed4, 89) \
    X(Sofa1, 90) X(Sofa2, 91) X(Sofa3, 92) X(Sofa4, 93)
// clang-format on

/// Furniture variants; a value's name is the preference key of its state.
GAME_ENUM(BuildItemType, GAME_BUILD_ITEM_TYPE_VALUES)

}  // namespace game
