#pragma once

namespace app {

/// Adds the "Game panels" window to the F1 overlay: a button per panel that play has no place for yet.
void AddGamePanelsOverlay();

}  // namespace app
