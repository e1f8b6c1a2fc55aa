#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/CustomizationItemSO.h"

namespace game::test {

inline std::shared_ptr<CustomizationItemSO> MakeItem(const std::string& id, CustomizationItems kind,
                                                     UnlockType unlock = UnlockType::Free, int price = 0) {
    auto item = std::make_shared<CustomizationItemSO>();
    item->itemId = id;
    item->displayName = id + " name";
    item->itemType = kind;
    item->unlockType = unlock;
    item->price = price;
    return item;
}

inline std::shared_ptr<CustomizationCategorySO> MakeCategory(
    CategoryType type, std::vector<std::shared_ptr<CustomizationItemSO>> items) {
    auto category = std::make_shared<CustomizationCategorySO>();
    category->categoryType = type;
    category->items = std::move(items);
    return category;
}

/// Writes the saved document as the game would have left it, and forgets the loaded copy, so the next
/// load reads it back from the preferences.
inline void StoreStates(const std::vector<std::pair<std::string, ItemState>>& states) {
    UtilityClass::saveData = PlayerSaveData{};
    for (const auto& [id, state] : states)
        UtilityClass::SetItemState(id, state);
    UtilityClass::SaveData();
    UtilityClass::saveData.reset();
}

}  // namespace game::test
