#pragma once

namespace game {

/// Registers the household props and the per-day placement components.
void RegisterPropTypes();

}  // namespace game
