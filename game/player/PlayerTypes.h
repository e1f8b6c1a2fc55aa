#pragma once

namespace game {

/// Registers the player's components, enums and data assets. Idempotent.
void RegisterPlayerTypes();

}  // namespace game
