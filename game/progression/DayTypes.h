#pragma once

namespace game {

/// Registers the day manager, the coin wallet and counter, and the experience data. Idempotent.
void RegisterDayTypes();

}  // namespace game
