#pragma once

namespace game {

/// Registers the progression enumerations the hub's entries carry. Idempotent.
void RegisterProgressionTypes();

}  // namespace game
