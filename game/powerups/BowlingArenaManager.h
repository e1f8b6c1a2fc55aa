#pragma once

#include "game/powerups/ArenaManager.h"
#include "game/powerups/BowlingArena.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game::bowling {

/// Answers the bowling power-up: creates the lane from its template once, starts a game a second later,
/// and on exit destroys the lane and brings the stations back.
class BowlingArenaManager : public ArenaManager<BowlingArenaManager, BowlingArena> {
public:
    static constexpr const char* ArenaTemplate = "BowlingArena_MiniGame";
    static constexpr const char* GameName = "BowlingArena";

    BowlingArenaManager() : ArenaManager(PowerupType::BowlingArena) {}

    static void Reflect(eng::FieldTable<BowlingArenaManager>& f);
};

}  // namespace game::bowling
