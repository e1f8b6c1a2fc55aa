#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_ANIMATION_TYPE_VALUES(X) \
    X(Idle, 0) X(Walk, 1) X(HoldPose, 2) X(Holding, 3) X(Pick, 4)
// clang-format on

/// Hand animations named by the interaction handler.
GAME_ENUM(AnimationType, GAME_ANIMATION_TYPE_VALUES)

}  // namespace game
