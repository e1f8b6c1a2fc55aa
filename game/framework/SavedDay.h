#pragma once

#include <algorithm>

#include "game/framework/UserPrefs.h"

namespace game {

/// The 1-based number of the day the saved index plays; areas and per-day objects count by it.
inline int SavedDayNumber() {
    return std::max(0, UserPrefs::GetValue("CurrentDay", 0)) + 1;
}

}  // namespace game
