#pragma once

namespace game {

/// Registers the rendering adjustments, the outline and the effect components. Idempotent.
void RegisterRenderingTypes();

}  // namespace game
