#pragma once

namespace game {

/// Registers the framework's components and enumerations. Idempotent.
void RegisterFrameworkTypes();

}  // namespace game
