#pragma once

namespace app {

/// Registers every engine and game type the loaders can name. Idempotent.
void RegisterAllTypes();
/// Registers the game's own scenario commands (teleport, ...).
void RegisterScenarioCommands();

}  // namespace app
