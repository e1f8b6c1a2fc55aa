#pragma once

namespace game {

/// Registers the splash, main menu, option panel and level-select types. Idempotent.
void RegisterStartupTypes();

}  // namespace game
