#pragma once

namespace game {

/// Registers the power-up enumerations the hub's entries carry. Idempotent.
void RegisterMinigamesTypes();

}  // namespace game
