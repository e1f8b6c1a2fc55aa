#pragma once

namespace game {

/// Registers the rewards enumerations the hub's entries carry. Idempotent.
void RegisterRewardsTypes();

}  // namespace game
