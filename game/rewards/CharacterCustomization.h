#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/rewards/CustomizationEnums.h"

namespace eng {
class Material;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CharacterCustomizationSO;

/// How one item kind dresses a model: the parts it shows, the parts it hides and an optional material.
struct ItemsMapping {
    CustomizationItems itemType = CustomizationItems::Default;
    std::vector<eng::Ref<eng::SceneObject>> objsToEnable;
    std::vector<eng::Ref<eng::SceneObject>> objsToDisable;
    bool hasSpecificMaterial = false;
    std::shared_ptr<eng::Material> specificMaterial;

    void DisableObjects() const;
    void EnableObjects() const;
    /// Puts the material on every shown part that has a renderer.
    void SetSpecificMaterial() const;

    static void Reflect(eng::FieldTable<ItemsMapping>& f);
};

/// The mappings of one category of a model.
struct CustomizationMapping {
    CategoryType categoryType = CategoryType::NONE;
    std::vector<ItemsMapping> itemMapping;

    static void Reflect(eng::FieldTable<CustomizationMapping>& f);
};

/// Shows on a character model the item worn in each of its categories, from the saved item states.
/// Nothing resets the model between applications: a part goes off only when the newly worn item hides it.
class CharacterCustomization : public eng::Behaviour {
public:
    std::shared_ptr<CharacterCustomizationSO> currentCharacter;
    std::vector<CustomizationMapping> customizationMappings;
    /// Built on creation; a later entry of the same category and kind replaces an earlier one.
    std::map<CategoryType, std::map<CustomizationItems, ItemsMapping>> _mappingLookup;

    void BuildMappingLookup();
    void ApplyAllCustomizations();

    static void Reflect(eng::FieldTable<CharacterCustomization>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Waits game time, so a model shown during a pause dresses itself once play goes on.
    eng::Routine ApplyAfterDelay();
};

}  // namespace game
