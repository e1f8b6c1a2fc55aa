#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_PARTICLE_TYPE_VALUES(X) \
    X(None, 0) X(ConfettiCircle, 1) X(CookieCrumbs, 2) X(Powder, 3) X(PizzaCrumbs, 4) X(Sparks, 5) X(Sushi, 6)
// clang-format on

/// Named particle effects a task or activity can ask for.
GAME_ENUM(ParticleType, GAME_PARTICLE_TYPE_VALUES)

}  // namespace game
