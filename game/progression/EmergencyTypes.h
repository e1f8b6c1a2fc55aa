#pragma once

namespace game {

/// Registers the emergency tasks, their panels and the fire emergency. Idempotent.
void RegisterEmergencyTypes();

}  // namespace game
