#pragma once

namespace game {

/// Registers the interaction enumerations the hub's entries carry. Idempotent.
void RegisterInteractionTypes();

}  // namespace game
