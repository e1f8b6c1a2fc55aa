/*
 * Registers which side owns this half, with the player as default.
 */
#include "game/powerups/TableSection.h"

#include "engine/core/Reflection.h"

namespace game {

void TableSection::Reflect(eng::FieldTable<TableSection>& f) {
    f.Add("pName", &TableSection::pName, Owner::Player);
}

}  // namespace game
