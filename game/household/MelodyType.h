#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_MELODY_TYPE_VALUES(X) \
    X(BaBaBlackSheep, 0) X(DingDong, 1) X(Birthday, 2) X(HotCrossBun, 3) X(MaryHadLittleLamb, 4) \
    X(TwinkleTwinkle, 5)
// clang-format on

/// A piano tune; its name is part of the tune's saved unlock key.
GAME_ENUM(MelodyType, GAME_MELODY_TYPE_VALUES)

}  // namespace game
