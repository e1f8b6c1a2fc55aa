#pragma once

namespace game {

/// Registers the in-play HUD, its layout records and its desktop keys. Idempotent.
void RegisterHudTypes();

}  // namespace game
