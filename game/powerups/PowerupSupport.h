#pragma once

#include "game/framework/PowerupType.h"

namespace eng {
class Animator;
}

namespace game {

/// The right-hand animator of the player's animator; null outside play.
eng::Animator* PlayerRightHand();
/// Brings back the stations of `key` after `seconds` of game time, as an activity without a panel of
/// its own to close does once the player has it back.
void EnableWithDelay(PowerupType key, float seconds);

}  // namespace game
