#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_AI_STATES_VALUES(X) \
    X(None, 0) X(RemainInState, 1) X(Patrol, 2) X(MoveToTask, 3) X(Task, 4) X(PerformTask, 5) X(Idle, 6)
// clang-format on

/// What a task character is doing, and the value a machine state stands for.
GAME_ENUM(AIStates, GAME_AI_STATES_VALUES)

}  // namespace game
