#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// Numbers match eng::AdPosition, so the ads facade converts with a cast.
#define GAME_BANNER_POSITION_VALUES(X) X(Bottom, 1) X(BottomLeft, 4)

/// Where the square banner shows: under a completed task's moment, or beside a popup.
GAME_ENUM(BannerPosition, GAME_BANNER_POSITION_VALUES)

}  // namespace game
