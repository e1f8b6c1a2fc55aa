#pragma once

namespace game {

/// Registers every component, record and enumeration of the services kit. Idempotent.
void RegisterServicesTypes();

}  // namespace game
