#pragma once

#include <string>

namespace eng {
class World;
}

namespace app {

/// Adds the reward grants a scenario can play:
/// `grant ITEM_ID` grants a customisation item as an offer does (selected and saved, then applied);
/// `grant-pet ITEM_ID` grants a pet as the pet power-up does: it arrives two metres in front of the
/// player, is selected and saved.
void RegisterRewardScenarioCommands();

/// What `grant` does.
void GrantItem(const std::string& itemId);
/// What `grant-pet` does; false without a player in the world.
bool GrantPet(eng::World& world, const std::string& itemId);

}  // namespace app
