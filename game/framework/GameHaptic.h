#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_GAME_HAPTIC_VALUES(X) \
    X(Selection, 0) X(Success, 1) X(Warning, 2) X(Failure, 3) X(LightImpact, 4) X(MediumImpact, 5) \
    X(HeavyImpact, 6) X(RigidImpact, 7) X(SoftImpact, 8)
// clang-format on

/// The game's haptic patterns.
GAME_ENUM(GameHaptic, GAME_GAME_HAPTIC_VALUES)

}  // namespace game
