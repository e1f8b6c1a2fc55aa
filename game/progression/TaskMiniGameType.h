#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_TASK_MINI_GAME_TYPE_VALUES(X) \
    X(None, 0) X(QNA_Test1, 1) X(DrawNCheck1, 2) X(PaperDistribution, 3) X(CheatCatch, 4) X(PencilSharp, 5) \
    X(BoardErase, 6) X(DrawNCheck2, 7) X(HallMonitor, 8) X(NoisePatrol, 9) X(Nursing_Stitch, 10) \
    X(Nursing_Spray, 11) X(Nursing_GlassShard, 12) X(FireExtinguisher, 13) X(Fireworks, 14) X(SprayPerfume, 15)
// clang-format on

/// The mini-game a task opens; None for a task played with props alone.
GAME_ENUM(TaskMiniGameType, GAME_TASK_MINI_GAME_TYPE_VALUES)

}  // namespace game
