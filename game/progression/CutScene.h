#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_CUT_SCENE_VALUES(X) \
    X(Intro, 0) X(Cooking, 1) X(FamilyYoga, 2) X(MomTired, 3) X(PizzaDelivery, 4) X(MomReading, 5) \
    X(MomRelax, 6) X(EatBurger, 7) X(UsingLaptop, 8) X(EatPizza, 9) X(None, 999)
// clang-format on

/// Cutscenes a day or an object can play; None has no scene.
GAME_ENUM(CutScene, GAME_CUT_SCENE_VALUES)

}  // namespace game
