#pragma once

namespace game {

/// Registers the player's hands. Idempotent.
void RegisterPlayerInteractionTypes();

}  // namespace game
