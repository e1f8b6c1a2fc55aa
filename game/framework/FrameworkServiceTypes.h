#pragma once

namespace game {

/// Registers the preferences facade, sound, haptics, ticks, toast and particle types. Idempotent;
/// RegisterFrameworkTypes calls it.
void RegisterFrameworkServiceTypes();

}  // namespace game
