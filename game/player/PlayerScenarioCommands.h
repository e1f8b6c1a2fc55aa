#pragma once

namespace eng {
class World;
}  // namespace eng

#include "engine/core/Math.h"

namespace game {

/// Adds the player's scenario commands: `teleport X Y Z` puts the player's feet there, standing still.
void RegisterPlayerScenarioCommands();

/// Moves the player body of `world` to `position` with no velocity left over; false when there is none.
bool TeleportPlayer(eng::World& world, eng::Vector3 position);

}  // namespace game
