#pragma once

namespace game {

/// Registers the game-side ads facade. Idempotent.
void RegisterZelkCoreWrapperTypes();

}  // namespace game
