#pragma once

namespace game {

/// Registers the HUD prompt widgets (name prompt, crosshair, process bar, press-down button,
/// urgency meter). Idempotent.
void RegisterHudWidgetTypes();

}  // namespace game
