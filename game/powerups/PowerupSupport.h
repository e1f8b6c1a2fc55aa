#pragma once

#include "game/framework/PowerupType.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace game {

/// The right-hand animator of the player's animator; null outside play.
eng::Animator* PlayerRightHand();
/// Brings back the stations of `key` after `seconds` of game time, as an activity without a panel of
/// its own to close does once the player has it back.
void EnableWithDelay(PowerupType key, float seconds);
/// Flies `amount` coins from the middle of the screen to the coin counter, with no analytics event.
void FlyCoinsFromCentre(int amount);
/// Pays a mini-game's `amount` coins, flying from the middle of the screen to the coin counter, with the
/// resource event that names `itemId`.
void PayGameCoins(int amount, const char* itemId);
/// How a mini-game panel leaves by exit or replay: reports its close, pays `amount` coins as PayGameCoins
/// does, and removes the panel.
void ClosePaidPanel(eng::SceneObject& panel, int amount, const char* itemId);

}  // namespace game
