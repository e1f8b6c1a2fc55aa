#pragma once

#include "game/framework/GameEnum.h"

namespace game {

// clang-format off
#define GAME_POWERUP_TYPE_VALUES(X) \
    X(None, 0) X(Sprint, 1) X(CleanerRobo, 2) X(CottonCandy, 3) X(MassageChair, 4) X(Dog, 5) X(Dartboard, 6) \
    X(Yoga, 7) X(Television, 8) X(PunchingBag, 9) X(PizzaDelivery, 10) X(WhackAToy, 11) X(BaloonShooter, 12) \
    X(Cat, 13) X(Pet, 14) X(FridgeRestoking, 15) X(BaseballGame, 16) X(PinataMiniGame, 17) X(BowlingArena, 18) \
    X(TableTennis, 19) X(GarbageToss, 25)
// clang-format on

/// The power-up key; there are no values 20 to 24 and authored data stores the numbers.
GAME_ENUM(PowerupType, GAME_POWERUP_TYPE_VALUES)

}  // namespace game
