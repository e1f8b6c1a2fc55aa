#pragma once

#include "engine/core/Behaviour.h"
#include "game/powerups/Owner.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// One half of the table-tennis table, on its collider: whose half a bounce landed on.
class TableSection : public eng::Behaviour {
public:
    Owner pName = Owner::Player;

    static void Reflect(eng::FieldTable<TableSection>& f);
};

}  // namespace game
