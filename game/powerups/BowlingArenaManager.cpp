/*
 * Registers the bowling manager's power-up type as a reflected field, with the bowling arena as
 * its default.
 */
#include "game/powerups/BowlingArenaManager.h"

#include "engine/core/Reflection.h"

namespace game::bowling {

void BowlingArenaManager::Reflect(eng::FieldTable<BowlingArenaManager>& f) {
    f.Add<PowerupType>("powerupType", &BowlingArenaManager::powerupType, PowerupType::BowlingArena);
}

}  // namespace game::bowling
