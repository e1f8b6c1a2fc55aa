/*
 * Registers the inherited powerupType; its type is spelled out because the member belongs to the
 * base class.
 */
#include "game/powerups/TableTennisManager.h"

#include "engine/core/Reflection.h"

namespace game {

void TableTennisManager::Reflect(eng::FieldTable<TableTennisManager>& f) {
    f.Add<PowerupType>("powerupType", &TableTennisManager::powerupType, PowerupType::TableTennis);
}

}  // namespace game
