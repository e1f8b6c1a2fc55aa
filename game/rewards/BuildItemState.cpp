#include "game/rewards/BuildItemState.h"

#include "engine/platform/Preferences.h"

namespace game {

ItemState BuildItemState::Get(BuildItemType key) {
    const int saved = eng::Preferences::GetInt(ToString(key), static_cast<int>(ItemState::Locked));
    switch (saved) {
        case static_cast<int>(ItemState::Selected):
        case static_cast<int>(ItemState::Unlocked):
            return static_cast<ItemState>(saved);
        default:
            // Anything else was never written by the game: the variant is not owned.
            return ItemState::Locked;
    }
}

void BuildItemState::Set(BuildItemType key, ItemState state) {
    eng::Preferences::SetInt(ToString(key), static_cast<int>(state));
    eng::Preferences::Save();
}

}  // namespace game
