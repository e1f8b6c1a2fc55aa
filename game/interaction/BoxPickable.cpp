/*
 * Registers canThrow by name, false by default, for reflection.
 */
#include "game/interaction/BoxPickable.h"

#include "engine/core/Reflection.h"

namespace game {

void BoxPickable::Reflect(eng::FieldTable<BoxPickable>& f) {
    f.Add("canThrow", &BoxPickable::canThrow, false);
}

}  // namespace game
