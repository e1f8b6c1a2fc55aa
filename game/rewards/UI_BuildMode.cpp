/*
 * Fills the build-mode panel from the scene's controller and turns clicks into camera moves, new
 * variant lists and a closing animation. Init has to run before the panel shows anything: it
 * fetches the controller, copies its category assets, builds one button per asset and opens the
 * requested category. From then on each category click empties the variant list and fills it again
 * from that category's asset. The selection is kept in static members, so it is shared with code
 * outside the panel. Closing shrinks the popup, leaves build mode and then closes or destroys the
 * object, while OnDisable reports the close and resumes time.
 */
#include "game/rewards/UI_BuildMode.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/framework/Constants.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/interaction/InteractionTarget.h"
#include "game/interaction/ItemType.h"
#include "game/rewards/BuildItemState.h"
#include "game/rewards/BuildModeCategoryItem.h"
#include "game/rewards/BuildModeCategoryItemData.h"
#include "game/rewards/BuildModeCategoryObj.h"
#include "game/rewards/BuildModeCategorySO.h"
#include "game/rewards/BuildModeController.h"
#include "game/rewards/BuildModeTask.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

void UI_BuildMode::OnEnable() {
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_BuildMode::OnClickClose);
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:BuildMode:Open");
}

// These reports hang on the disable and not on the close button, so they also go out when
// something else hides or destroys the panel. The listener added in OnEnable is removed here, so
// enabling again does not make one click count twice.
void UI_BuildMode::OnDisable() {
    // Reported before the resume, which goes ahead only with no panel open.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.Raise();
    EventManager::Game::ResumeTimeScale.Raise();
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListener(this, &UI_BuildMode::OnClickClose);
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:BuildMode:Close");
}

// The order matters: CategoryAsset searches the list copied from the controller, and
// OnClickCategory searches the buttons that InstantiateCategories makes. Without a controller the
// panel stays as its template left it.
void UI_BuildMode::Init(BuildModeCategoryType categoryType) {
    _controller = BuildModeController::GetBuildModeController.Raise().value_or(nullptr);
    BuildModeController* controller = _controller.Get();
    if (!controller) {
        eng::Log::Error("UI_BuildMode: no build-mode controller in the scene; nothing to show");
        return;
    }
    buildModeCategoryTypes = controller->buildModeCategoryTypes;
    if (!CategoryAsset(categoryType)) categoryType = controller->FirstCategory();
    SetTitle(categoryType);
    controller->MoveCameraToTarget(categoryType);
    InstantiateCategories();
    OnClickCategory(categoryType);
    const int count = static_cast<int>(buildModeCategoryObjs.size());
    // A normalized position of 1 is the top of the list, so the index is turned round. With 5
    // buttons, index 0 gives 1 - 0/5 = 1, index 2 gives 0.6 and the last, index 4, gives 0.2. The
    // count > 0 test prevents a division by zero when no button could be made.
    if (eng::ScrollRect* scroll = scrollRect.Get(); scroll && count > 0)
        scroll->SetVerticalNormalizedPosition(1.f - static_cast<float>(GetCategoryIndex(categoryType)) /
                                                        static_cast<float>(count));
}

void UI_BuildMode::SetTitle(BuildModeCategoryType categoryType) {
    if (eng::Text* title = categoryTitleText.Get())
        title->SetText(CONSTANTS::AddSpacesBeforeCapitals(game::ToString(categoryType)));
}

// Serves both as the test of whether a category is offered and as the lookup of its asset. Null
// entries are skipped, and the first match wins if two assets share a type.
std::shared_ptr<BuildModeCategorySO> UI_BuildMode::CategoryAsset(BuildModeCategoryType categoryType) const {
    for (const auto& so : buildModeCategoryTypes)
        if (so && so->categoryType == categoryType) return so;
    return nullptr;
}

// Null assets and failed templates add no button, so an index into buildModeCategoryObjs need not
// match the same index in buildModeCategoryTypes. Use GetCategoryIndex to find a button.
void UI_BuildMode::InstantiateCategories() {
    buildModeCategoryObjs.clear();
    eng::Transform* parent = categoryParent.Get();
    for (const auto& so : buildModeCategoryTypes) {
        if (!so) continue;
        eng::SceneObject* object = eng::Resources::Instantiate(categoryPrefab.name, parent);
        BuildModeCategoryObj* obj = object ? object->GetComponent<BuildModeCategoryObj>() : nullptr;
        if (!obj) {
            eng::Log::Error("UI_BuildMode: category template {} has no BuildModeCategoryObj",
                            categoryPrefab.name);
            continue;
        }
        object->name = game::ToString(so->categoryType);
        obj->Init(so, categoryItemParent.Get());
        buildModeCategoryObjs.emplace_back(obj);
        if (eng::Button* b = obj->button.Get()) {
            // Listeners already on the button are dropped first, which leaves the one below as the
            // button's sole click handler.
            b->onClick.RemoveAllListeners();
            eng::Ref<UI_BuildMode> self(this);
            eng::Ref<BuildModeCategoryObj> button(obj);
            // The panel and the button are held as Refs and checked at click time, as either may
            // be gone by then. The asset is captured as a shared pointer, which keeps it alive as
            // long as the listener.
            b->onClick.AddListener(this, [self, button, so] {
                UI_BuildMode* panel = self.Get();
                BuildModeCategoryObj* target = button.Get();
                if (panel && target) panel->OnClickCategory(*target, so);
            });
        }
    }
}

// The opening path, used by Init, which has already set the title and moved the camera. It is the
// one that calls EnableBuildMode; later clicks go through the other overload. A category without a
// button leaves the variant list empty and currentCategoryType unchanged.
void UI_BuildMode::OnClickCategory(BuildModeCategoryType categoryType) {
    DestroyPrevItems();
    const int index = GetCategoryIndex(categoryType);
    if (index < 0) return;
    BuildModeCategoryObj* obj = buildModeCategoryObjs[index].Get();
    currentSelection = obj;
    obj->OnSelect();
    if (BuildModeController* controller = _controller.Get()) controller->EnableBuildMode(categoryType);
    if (auto so = CategoryAsset(categoryType)) InstantiateItems(*so);
    BuildModeController::currentCategoryType = categoryType;
}

// The click path: build mode is already on, so the camera just moves to the new category, and the
// title follows it.
void UI_BuildMode::OnClickCategory(BuildModeCategoryObj& obj,
                                   std::shared_ptr<BuildModeCategorySO> categoryData) {
    DestroyPrevItems();
    obj.OnSelect();
    if (BuildModeController* controller = _controller.Get()) controller->MoveCameraToTarget(obj.categoryType);
    if (categoryData) InstantiateItems(*categoryData);
    SetTitle(obj.categoryType);
    BuildModeController::currentCategoryType = obj.categoryType;
}

int UI_BuildMode::GetCategoryIndex(BuildModeCategoryType categoryType) const {
    for (size_t i = 0; i < buildModeCategoryObjs.size(); ++i) {
        const BuildModeCategoryObj* obj = buildModeCategoryObjs[i].Get();
        if (obj && obj->categoryType == categoryType) return static_cast<int>(i);
    }
    return -1;
}

// The selected item is reset before the new list is made, so that InstantiateItems can tell
// whether listing chose one. Walking from last to first means that a child which leaves its parent
// at once does not shift those still to be visited.
void UI_BuildMode::DestroyPrevItems() {
    currentSelectedItem = nullptr;
    eng::Transform* parent = categoryItemParent.Get();
    if (!parent) return;
    const auto children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        world().Destroy(&(*it)->gameObject());
}

void UI_BuildMode::InstantiateItems(const BuildModeCategorySO& categoryData) {
    eng::Transform* parent = categoryItemParent.Get();
    // Holds each variant's state before its button exists. A null entry gets Locked merely as a
    // filler, so that index i means the same variant here and in categoryData.
    std::vector<ItemState> before;
    for (const auto& data : categoryData.categoryData)
        before.push_back(data ? BuildItemState::Get(data->key) : ItemState::Locked);
    for (const auto& data : categoryData.categoryData) {
        if (!data) continue;
        eng::SceneObject* object = eng::Resources::Instantiate(categoryItemPrefab.name, parent);
        BuildModeCategoryItem* item = object ? object->GetComponent<BuildModeCategoryItem>() : nullptr;
        if (!item) {
            eng::Log::Error("UI_BuildMode: variant template {} has no BuildModeCategoryItem",
                            categoryItemPrefab.name);
            continue;
        }
        object->name = game::ToString(data->key);
        item->Init(data);
    }
    // Listing can choose a variant by itself (a free one, the first time); the house shows it at once.
    BuildModeCategoryItem* chosen = currentSelectedItem.Get();
    // DestroyPrevItems cleared the selection, so a null here means that listing chose nothing and
    // there is nothing to announce.
    if (!chosen || !chosen->_itemData) return;
    // One changed state is enough to raise the event, and it is raised once. If entry 0 was Locked
    // before listing and has another state now, the loop stops at i = 0. The key sent is that of
    // the chosen item, not of the entry that changed.
    for (size_t i = 0; i < before.size(); ++i) {
        const auto& data = categoryData.categoryData[i];
        if (data && BuildItemState::Get(data->key) != before[i]) {
            EventManager::BuildMode::OnPurchase.Raise(chosen->_itemData->key);
            return;
        }
    }
}

// The group stops taking input first, so a second click cannot start another close during the
// shrink. Without a popup CloseAnim finishes at once, so the lines after it use no members of the
// panel.
void UI_BuildMode::OnClickClose() {
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 0.75f);
    CloseAnim();
    if (BuildModeTask::buildModeTaskActive)
        EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, InteractionTarget::BuildMode);
}

void UI_BuildMode::CloseAnim() {
    eng::Ref<UI_BuildMode> self(this);
    // Build mode is left before the object is closed, since the panel may not outlive
    // CloseOrDestroy. The Ref covers a panel destroyed while the tween was still running.
    auto finish = [self] {
        UI_BuildMode* panel = self.Get();
        if (!panel) return;
        if (BuildModeController* controller = panel->_controller.Get()) controller->ExitBuildMode();
        UIPanel::CloseOrDestroy(panel->gameObject());
    };
    eng::Transform* shrink = popup.Get();
    if (!shrink) {
        finish();
        return;
    }
    // SetUpdate(true) runs the tween on real time. The resume is raised in OnDisable, after this
    // tween, so a shrink on game time would not end while the game is paused.
    eng::DOScale(*shrink, 0.f, kCloseSeconds).SetEase(eng::Ease::InQuad).SetUpdate(true).OnComplete(finish);
}

// Binds the scene references by name. The category lists and the controller are left out because
// Init fills them at run time.
void UI_BuildMode::Reflect(eng::FieldTable<UI_BuildMode>& f) {
    f.Add("categoryParent", &UI_BuildMode::categoryParent)
        .Add("categoryPrefab", &UI_BuildMode::categoryPrefab)
        .Add("categoryItemParent", &UI_BuildMode::categoryItemParent)
        .Add("categoryItemPrefab", &UI_BuildMode::categoryItemPrefab)
        .Add("categoryTitleText", &UI_BuildMode::categoryTitleText)
        .Add("closeBtn", &UI_BuildMode::closeBtn)
        .Add("canvasGroup", &UI_BuildMode::canvasGroup)
        .Add("popup", &UI_BuildMode::popup)
        .Add("scrollRect", &UI_BuildMode::scrollRect);
}

}  // namespace game
