#pragma once

#include "game/framework/ItemState.h"
#include "game/rewards/BuildItemType.h"

namespace game {

/// The saved state of one furniture variant: a preferences int under the variant's name, Selected 0
/// (shown in the house), Unlocked 1 (owned) or Locked 2; an absent key reads as Locked.
struct BuildItemState {
    static ItemState Get(BuildItemType key);
    /// Writes the state and flushes the store at once.
    static void Set(BuildItemType key, ItemState state);
};

}  // namespace game
