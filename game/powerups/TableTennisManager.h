#pragma once

#include "game/powerups/ArenaManager.h"
#include "game/powerups/TableTennis.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Answers the table-tennis power-up: creates the arena from its template once, starts a match a second
/// later, and on exit destroys the arena and brings the stations back.
class TableTennisManager : public ArenaManager<TableTennisManager, TableTennis> {
public:
    static constexpr const char* ArenaTemplate = "TableTennis_MiniGame";
    static constexpr const char* GameName = "TableTennis";

    TableTennisManager() : ArenaManager(PowerupType::TableTennis) {}

    static void Reflect(eng::FieldTable<TableTennisManager>& f);
};

}  // namespace game
