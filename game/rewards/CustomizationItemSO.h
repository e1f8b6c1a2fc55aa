#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/rewards/CustomizationEnums.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A customisation item that offers, the spin wheel, the experience road and pet rewards hand out.
class CustomizationItemSO : public eng::DataAsset {
public:
    /// The item's key in the saved states; a pet's model is the resource "Customization/" + itemId.
    std::string itemId;
    std::string displayName = "Default";
    CustomizationItems itemType = CustomizationItems::Default;
    /// Sprite name of its icon.
    std::string previewImage;
    UnlockType unlockType = UnlockType::Free;
    int price = 0;
    int adsRequired = 1;

    static void Reflect(eng::FieldTable<CustomizationItemSO>& f);
};

/// One tab of a character: its items in grid order, which also decides which Selected item is worn.
class CustomizationCategorySO : public eng::DataAsset {
public:
    CategoryType categoryType = CategoryType::NONE;
    std::vector<std::shared_ptr<CustomizationItemSO>> items;

    static void Reflect(eng::FieldTable<CustomizationCategorySO>& f);
};

/// A customisable character and its categories; the first opens first in the panel.
class CharacterCustomizationSO : public eng::DataAsset {
public:
    CharacterType characterType = CharacterType::Teacher;
    std::vector<std::shared_ptr<CustomizationCategorySO>> categories;

    static void Reflect(eng::FieldTable<CharacterCustomizationSO>& f);
};

}  // namespace game
