#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_EXPRESSION_VALUES(X) \
    X(None, 0) X(Anger, 1) X(Surprise, 2) X(Smile, 3) X(Laugh, 4) X(Sad, 5) X(Blink, 6) X(Sleep, 7)
// clang-format on

/// A face a character can show.
GAME_ENUM(Expression, GAME_EXPRESSION_VALUES)

}  // namespace game
