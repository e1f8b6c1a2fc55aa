#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/rewards/BuildModeCategoryType.h"

namespace eng {
class Button;
class CanvasGroup;
class ScrollRect;
class Text;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class BuildModeCategoryItem;
class BuildModeCategoryObj;
class BuildModeCategorySO;
class BuildModeController;

/// The build-mode panel: a column of furniture categories and the variants of the open one. Opening
/// it flies the camera to the category; closing flies it back.
class UI_BuildMode : public eng::Behaviour {
public:
    /// Seconds (real time) the panel takes to shrink away when closed.
    static constexpr float kCloseSeconds = 0.5f;

    eng::Ref<eng::Transform> categoryParent;
    eng::TemplateRef categoryPrefab;
    eng::Ref<eng::Transform> categoryItemParent;
    eng::TemplateRef categoryItemPrefab;
    eng::Ref<eng::Text> categoryTitleText;
    std::vector<std::shared_ptr<BuildModeCategorySO>> buildModeCategoryTypes;
    std::vector<eng::Ref<BuildModeCategoryObj>> buildModeCategoryObjs;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<BuildModeController> _controller;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Transform> popup;
    eng::Ref<eng::ScrollRect> scrollRect;

    /// The category button shown selected.
    static inline eng::Ref<BuildModeCategoryObj> currentSelection;
    /// The variant button that is the listed category's chosen variant, or none.
    static inline eng::Ref<BuildModeCategoryItem> currentSelectedItem;

    /// Enters build mode at the category; a category the panel does not offer (None) opens the
    /// first one it offers, so a return pose is always saved.
    void Init(BuildModeCategoryType categoryType);
    /// Index of the category's button; -1 when none.
    int GetCategoryIndex(BuildModeCategoryType categoryType) const;
    void OnClickCategory(BuildModeCategoryObj& obj, std::shared_ptr<BuildModeCategorySO> categoryData);
    void OnClickClose();

    static void Reflect(eng::FieldTable<UI_BuildMode>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InstantiateCategories();
    void OnClickCategory(BuildModeCategoryType categoryType);
    void InstantiateItems(const BuildModeCategorySO& categoryData);
    void DestroyPrevItems();
    void SetTitle(BuildModeCategoryType categoryType);
    std::shared_ptr<BuildModeCategorySO> CategoryAsset(BuildModeCategoryType categoryType) const;
    void CloseAnim();
};

}  // namespace game
