#pragma once

namespace game {

/// Registers the household interactables.
void RegisterHouseholdTypes();

}  // namespace game
