/*
 * Dresses a character model according to the saved item states. Awake turns the configured
 * mappings into a lookup by category and item kind; enabling then subscribes to the apply event
 * and also schedules one application of its own. Each application finds the worn item of every
 * category, looks up its mapping, and switches model parts and materials to match.
 */
#include "game/rewards/CharacterCustomization.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/framework/EventManager.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/CustomizationItemSO.h"

namespace game {

void ItemsMapping::DisableObjects() const {
    for (const auto& o : objsToDisable)
        if (eng::SceneObject* obj = o.Get()) obj->SetActive(false);
}

void ItemsMapping::EnableObjects() const {
    for (const auto& o : objsToEnable)
        if (eng::SceneObject* obj = o.Get()) obj->SetActive(true);
}

// The flag decides, not the pointer, so a mapping can carry a material without using it. Only
// parts in objsToEnable are painted; those in objsToDisable keep theirs.
void ItemsMapping::SetSpecificMaterial() const {
    if (!hasSpecificMaterial) return;
    for (const auto& o : objsToEnable)
        if (eng::SceneObject* obj = o.Get())
            if (auto* renderer = obj->GetComponent<eng::Renderer>())
                renderer->SetSharedMaterial(specificMaterial);
}

void CharacterCustomization::Awake() {
    // The lookup has to exist before the first application, which finds no mapping in an empty one
    // and would change nothing.
    BuildMappingLookup();
}

void CharacterCustomization::OnEnable() {
    EventManager::Customization::ApplyCustomization.Attach(this,
                                                           &CharacterCustomization::ApplyAllCustomizations);
    // The event only covers later changes, so every enable also applies the saved state once, 0.1
    // game seconds afterwards.
    StartRoutine(ApplyAfterDelay());
}

void CharacterCustomization::OnDisable() {
    EventManager::Customization::ApplyCustomization.Detach(this,
                                                           &CharacterCustomization::ApplyAllCustomizations);
}

eng::Routine CharacterCustomization::ApplyAfterDelay() {
    co_await eng::Seconds(0.1f);
    ApplyAllCustomizations();
}

// Entries are copies, so edits to customizationMappings take effect only after another call. Two
// mappings of the same category are merged: if the first lists kinds A and B and the second B and
// C, the result holds A, B and C, with B from the second.
void CharacterCustomization::BuildMappingLookup() {
    _mappingLookup.clear();
    for (const CustomizationMapping& mapping : customizationMappings) {
        auto& inner = _mappingLookup[mapping.categoryType];
        for (const ItemsMapping& item : mapping.itemMapping)
            inner.insert_or_assign(item.itemType, item);
    }
}

void CharacterCustomization::ApplyAllCustomizations() {
    if (!currentCharacter) return;
    for (const auto& category : currentCharacter->categories) {
        if (!category) continue;
        const CustomizationItemSO* worn = nullptr;
        // The first selected item in list order wins, and the rest of the category is not
        // examined.
        for (const auto& item : category->items)
            if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Selected) {
                worn = item.get();
                break;
            }
        // A category with nothing worn, or with no mapping for the worn kind, is skipped and its
        // parts stay as they are; the other categories are still applied.
        if (!worn) continue;
        // Uses find instead of operator[], which would insert an empty entry for each unmapped
        // category.
        auto byCategory = _mappingLookup.find(category->categoryType);
        if (byCategory == _mappingLookup.end()) continue;
        auto mapping = byCategory->second.find(worn->itemType);
        if (mapping == byCategory->second.end()) continue;
        // Shown after hidden, so a part in both lists ends up shown.
        mapping->second.DisableObjects();
        mapping->second.EnableObjects();
        mapping->second.SetSpecificMaterial();
    }
}

void ItemsMapping::Reflect(eng::FieldTable<ItemsMapping>& f) {
    f.Add("itemType", &ItemsMapping::itemType, CustomizationItems::Default)
        .Add("objsToEnable", &ItemsMapping::objsToEnable)
        .Add("objsToDisable", &ItemsMapping::objsToDisable)
        .Add("hasSpecificMaterial", &ItemsMapping::hasSpecificMaterial, false)
        .Add("specificMaterial", &ItemsMapping::specificMaterial);
}

void CustomizationMapping::Reflect(eng::FieldTable<CustomizationMapping>& f) {
    f.Add("categoryType", &CustomizationMapping::categoryType, CategoryType::NONE)
        .Add("itemMapping", &CustomizationMapping::itemMapping);
}

void CharacterCustomization::Reflect(eng::FieldTable<CharacterCustomization>& f) {
    f.Add("currentCharacter", &CharacterCustomization::currentCharacter)
        .Add("customizationMappings", &CharacterCustomization::customizationMappings);
}

}  // namespace game
