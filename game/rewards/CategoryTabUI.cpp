/*
 * Drives one tab slot that is either bound to a category or shown as an empty, unpressable
 * placeholder. Init must run before a press can do anything, since it stores the category and the
 * manager and attaches the click handler. A press passes the stored category to the manager.
 * SetState only changes looks, so whoever calls it decides which tab appears selected.
 */
#include "game/rewards/CategoryTabUI.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/CustomizationManager.h"
#include "game/rewards/UI_TutorialCustomization.h"

namespace game {

namespace {

// Moves a component vertically and keeps its current x; a null component or one without a
// RectTransform is left alone.
void SetAnchoredY(eng::Component* c, float y) {
    if (!c) return;
    if (auto* rt = c->gameObject().GetComponent<eng::RectTransform>())
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

void SetObjectActive(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void CategoryTabUI::Init(CustomizationManager* owner, CategoryType categoryName) {
    category = categoryName;
    eng::Button* button = tabButton.Get();
    eng::Text* label = tabText.Get();
    if (!button || !label) {
        eng::sdk::GameAnalyticsSdk::AddErrorEvent(eng::sdk::ErrorSeverity::Error, "Error:CategoryTabUI:Init");
        return;
    }
    if (categoryName == CategoryType::NONE) {
        // The slot's old handler stays; a non-interactive button never calls it.
        button->SetInteractable(false);
        // The tighter line spacing belongs to the placeholder alone; the normal path below sets it
        // back to 1, so a slot can change from empty to used.
        label->SetText(EmptySlotText);
        label->lineSpacing = 0.7f;
        SetAnchoredY(label, 0.f);
        return;
    }
    button->SetInteractable(true);
    label->SetText(game::ToString(categoryName));
    label->lineSpacing = 1.f;
    SetAnchoredY(label, 0.f);
    manager = eng::Ref<CustomizationManager>(owner);
    // Init may run again on the same slot. Without clearing first, every run would add another
    // handler and one press would select the category several times. This also drops listeners
    // that other code put on the button.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &CategoryTabUI::OnClickTab);
}

void CategoryTabUI::OnClickTab() {
    CustomizationManager* owner = manager.Get();
    if (!owner) return;
    // The category is selected before the tutorial pointer moves, because PointToItem is meant to
    // act on the tab just opened.
    owner->SelectCategory(category);
    if (UI_TutorialCustomization::CanShowIncludingInstance()) owner->PointToItem();
}

void CategoryTabUI::SetState(bool state) {
    if (eng::Image* tab = image.Get()) {
        // The unselected tab image is made fully transparent, not disabled, so its object stays
        // active.
        tab->color = state ? eng::Color::White() : eng::Color::Clear();
        tab->SetNativeSize();
        SetAnchoredY(tab, state ? 0.f : 5.f);
    }
    SetObjectActive(outlineSelected.Get(), state);
    SetObjectActive(outlineUnSelected.Get(), !state);
    if (eng::Text* label = tabText.Get()) {
        label->color = state ? selectedColor : unselectedColor;
        // A selected label sits at 8 and an unselected one at 4.3, while the image goes the other
        // way, from 5 down to 0. Init puts the label at 0, so SetState has to follow it for these
        // offsets to hold.
        SetAnchoredY(label, state ? 8.f : 4.3f);
    }
}

void CategoryTabUI::Reflect(eng::FieldTable<CategoryTabUI>& f) {
    f.Add("category", &CategoryTabUI::category, CategoryType::NONE)
        .Add("tabButton", &CategoryTabUI::tabButton)
        .Add("image", &CategoryTabUI::image)
        .Add("tabText", &CategoryTabUI::tabText)
        .Add("selectedColor", &CategoryTabUI::selectedColor, eng::Color::White())
        .Add("unselectedColor", &CategoryTabUI::unselectedColor, eng::Color::White())
        .Add("outlineSelected", &CategoryTabUI::outlineSelected)
        .Add("outlineUnSelected", &CategoryTabUI::outlineUnSelected)
        .Add("manager", &CategoryTabUI::manager);
}

}  // namespace game
