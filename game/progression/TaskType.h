#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_TASK_TYPE_VALUES(X) X(PickUp, 0) X(Interact, 1) X(MoveTo, 2) X(Talk, 3) X(Self, 4)
// clang-format on

/// How a task step completes: picking an item up, using it on a target, or only through another step.
GAME_ENUM(TaskType, GAME_TASK_TYPE_VALUES)

}  // namespace game
