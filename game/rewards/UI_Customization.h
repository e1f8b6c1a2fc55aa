#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/rewards/CustomizationEnums.h"
#include "game/rewards/CustomizationManager.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CategoryTabUI;

/// The customisation panel: the mother or the pet before the UI camera, the Mom and Pet tabs, the
/// category tabs and the item grid that the scene's manager fills.
class UI_Customization : public eng::Behaviour, public ICustomizationPanel {
public:
    /// Seconds (real time) the panel takes to shrink away when closed.
    static constexpr float kCloseSeconds = 0.5f;

    /// Answered by the active manager, which binds the panel it is asked for.
    static inline eng::Query<CustomizationManager*(UI_Customization*)> GetCustomizationManager{
        "UI_Customization.GetCustomizationManager"};

    eng::Ref<eng::Button> momCategory;
    eng::Ref<eng::Image> _momSlct;
    eng::Ref<eng::SceneObject> teacherCategoryObj;
    std::string teacherRightContainer;
    eng::Ref<eng::Button> petCategory;
    eng::Ref<eng::Image> petselectOutline;
    eng::Ref<eng::SceneObject> petCategoryObj;
    std::string petRightContainer;
    eng::Ref<eng::SceneObject> shadow;
    eng::Ref<eng::Transform> position3D;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Image> rightContainer;
    eng::Ref<eng::Text> selectedTxt;
    std::vector<eng::Ref<CategoryTabUI>> categoryTabs;
    eng::Ref<eng::Transform> itemContainer;
    eng::TemplateRef itemPrefab;
    eng::Ref<eng::Transform> cashTransform;
    eng::Ref<eng::CanvasGroup> panelCanvas;
    eng::Ref<eng::Transform> container;
    eng::Ref<CustomizationManager> manager;

    void OnClickMomCategoryBtn();
    void OnClickPetCategoryBtn();
    void OnClickCloseBtn();
    void SetSelectedTxt(const std::string& txt);
    /// Switches to the character's tab; Mom also opens the category. Other characters change nothing.
    void OpenAtCategory(CustomizationCharacter character, CategoryType category);

    void SetSelectedItemLabel(const std::string& text) override { SetSelectedTxt(text); }
    void RefreshItemUIs() override;

    static void Reflect(eng::FieldTable<UI_Customization>& f);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetOutlines(eng::Image* selected);
    bool _closing = false;
};

}  // namespace game
