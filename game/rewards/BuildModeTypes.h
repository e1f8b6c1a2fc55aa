#pragma once

namespace game {

/// Registers build mode's enumerations, data assets and components. Idempotent.
void RegisterBuildModeTypes();

}  // namespace game
