#pragma once

#include <string>
#include <vector>

#include "game/framework/ItemState.h"

namespace game {

/// One customisation item's saved state.
struct ItemSaveData {
    std::string itemId;
    ItemState state = ItemState::Locked;
};

/// The saved customisation document: one entry per item id, in the order they were first set.
struct PlayerSaveData {
    std::vector<ItemSaveData> items;
};

}  // namespace game
