/*
 * Lists the fields of the customisation data assets, which nest from character to categories to
 * items, together with the defaults for values an asset does not give.
 */
#include "engine/core/Reflection.h"
#include "game/rewards/CustomizationItemSO.h"

namespace game {

void CustomizationItemSO::Reflect(eng::FieldTable<CustomizationItemSO>& f) {
    // The id is the one required field because item states are stored and looked up by it; two
    // items with the same id would share one state.
    f.Add("itemId", &CustomizationItemSO::itemId)
        .Required()
        .Add("displayName", &CustomizationItemSO::displayName, std::string("Default"))
        .Add("itemType", &CustomizationItemSO::itemType, CustomizationItems::Default)
        .Add("previewImage", &CustomizationItemSO::previewImage)
        .Add("unlockType", &CustomizationItemSO::unlockType, UnlockType::Free)
        .Add("price", &CustomizationItemSO::price, 0)
        .Add("adsRequired", &CustomizationItemSO::adsRequired, 1);
}

void CustomizationCategorySO::Reflect(eng::FieldTable<CustomizationCategorySO>& f) {
    f.Add("categoryType", &CustomizationCategorySO::categoryType, CategoryType::NONE)
        .Add("items", &CustomizationCategorySO::items);
}

void CharacterCustomizationSO::Reflect(eng::FieldTable<CharacterCustomizationSO>& f) {
    // Teacher has the value 0, so the default cannot be told apart from an asset that names
    // Teacher explicitly.
    f.Add("characterType", &CharacterCustomizationSO::characterType, CharacterType::Teacher)
        .Add("categories", &CharacterCustomizationSO::categories);
}

}  // namespace game
