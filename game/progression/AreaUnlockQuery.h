#pragma once

#include "engine/core/Event.h"
#include "game/framework/AreaName.h"

namespace game {

/// Whether an area is unlocked, answered by the home's area keeper; unanswered while it is absent.
struct AreaUnlockQuery {
    static inline eng::Query<bool(AreaName)> CheckAreaUnlocked{"AreaManager.CheckAreaUnlocked"};
};

}  // namespace game
