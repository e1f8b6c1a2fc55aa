#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_PURCHASE_TYPE_VALUES(X) X(None, 0) X(Ad, 1) X(Cash, 4)
// clang-format on

/// How a locked furniture variant is obtained: free, a rewarded video or coins. The unnamed 2 and 3 carry no
/// behaviour: such a variant stays locked.
GAME_ENUM(PurchaseType, GAME_PURCHASE_TYPE_VALUES)

}  // namespace game
