#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_EXPRESSION_SOUNDS_VALUES(X) \
    X(Surprise, 0) X(Celebrate, 1) X(Thinking, 2) X(Failure, 3) X(Scold, 4) X(Injured, 5) X(Yeah, 20) \
    X(Cool, 21) X(Gotit, 22) X(Perfect, 23) X(None, 999)
// clang-format on

/// A student's voice groups.
GAME_ENUM(ExpressionSounds, GAME_EXPRESSION_SOUNDS_VALUES)

}  // namespace game
