#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"

namespace game {

/// Marks a collider as a cheating note the room inspection looks for.
class CheatingNote : public eng::Behaviour {
public:
    /// Found during this run; a found note does not count again.
    bool taken = false;

    static void Reflect(eng::FieldTable<CheatingNote>&) {}
};

}  // namespace game
