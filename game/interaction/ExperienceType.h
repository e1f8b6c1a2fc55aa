#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_EXPERIENCE_TYPE_VALUES(X) \
    X(None, 0) X(OnPickup, 1) X(OnDrop, 2) X(SimpleInteraction, 3) X(RewardedInteraction, 4)
// clang-format on

/// Which moment of an object's use awards experience.
GAME_ENUM(ExperienceType, GAME_EXPERIENCE_TYPE_VALUES)

}  // namespace game
