#pragma once

namespace eng {
class World;
}  // namespace eng

#include "engine/core/Math.h"

namespace game {

/// Adds the player's scenario commands: `teleport X Y Z` puts the player's feet there, standing still;
/// `look-at X Y Z` aims the centre of the view at a world point.
void RegisterPlayerScenarioCommands();

/// Moves the player body of `world` to `position` with no velocity left over; false when there is none.
bool TeleportPlayer(eng::World& world, eng::Vector3 position);

/// Turns the player body and tilts its camera towards `target`; false when there is no player camera.
bool AimPlayerAt(eng::World& world, eng::Vector3 target);

}  // namespace game
