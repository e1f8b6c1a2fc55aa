#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rewards/CustomizationEnums.h"

namespace eng {
class Button;
class Image;
class SceneObject;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CustomizationManager;

/// One tab slot of the customisation panel: a category of the character shown, or an empty slot
/// that reads "Soon".
class CategoryTabUI : public eng::Behaviour {
public:
    static constexpr const char* EmptySlotText = "Soon";

    CategoryType category = CategoryType::NONE;
    eng::Ref<eng::Button> tabButton;
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Text> tabText;
    eng::Color selectedColor = eng::Color::White();
    eng::Color unselectedColor = eng::Color::White();
    eng::Ref<eng::SceneObject> outlineSelected;
    eng::Ref<eng::SceneObject> outlineUnSelected;
    eng::Ref<CustomizationManager> manager;

    /// Shows the category on the slot; NONE leaves the slot unpressable.
    void Init(CustomizationManager* manager, CategoryType categoryName);
    void SetState(bool state);

    static void Reflect(eng::FieldTable<CategoryTabUI>& f);

private:
    void OnClickTab();
};

}  // namespace game
