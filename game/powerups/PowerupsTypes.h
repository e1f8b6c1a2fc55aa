#pragma once

namespace game {

/// Registers the power-up activities and their panels. Idempotent.
void RegisterPowerupsTypes();

}  // namespace game
