#pragma once

namespace game {

/// Registers the HUD task panel's components (panel, cards, rows, day-progress widget). Idempotent.
void RegisterTaskPanelTypes();

}  // namespace game
