/*
 * Drives one category button: Init takes the type and icon from the category asset, and OnSelect
 * moves the selected background here from the button held in UI_BuildMode::currentSelection.
 */
#include "game/rewards/BuildModeCategoryObj.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/EventManager.h"
#include "game/rewards/BuildModeCategorySO.h"
#include "game/rewards/UI_BuildMode.h"

namespace game {

void BuildModeCategoryObj::Init(std::shared_ptr<BuildModeCategorySO> categorySO, eng::Transform* parent) {
    _categorySO = std::move(categorySO);
    instantiationParent = parent;
    // A null category still replaces the stored pointer and parent, but the type and icon keep
    // their former values.
    if (!_categorySO) return;
    categoryType = _categorySO->categoryType;
    if (eng::Image* image = icon.Get()) image->SetSpriteName(_categorySO->iconCategory);
}

void BuildModeCategoryObj::OnSelect() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 0.75f);
    // The previous button may be this one. It then gets the unselected sprite first and the
    // selected one right after, so the order matters.
    if (BuildModeCategoryObj* previous = UI_BuildMode::currentSelection.Get()) previous->OnDeselect();
    SetBackground(selectedSprite);
    UI_BuildMode::currentSelection = this;
}

void BuildModeCategoryObj::OnDeselect() {
    SetBackground(unSelectedSprite);
}

// The background is the Image on the button's own object, separate from icon. Without a button or
// that Image nothing changes.
void BuildModeCategoryObj::SetBackground(const std::string& sprite) {
    eng::Button* b = button.Get();
    eng::Image* image = b ? b->gameObject().GetComponent<eng::Image>() : nullptr;
    if (image) image->SetSpriteName(sprite);
}

void BuildModeCategoryObj::Reflect(eng::FieldTable<BuildModeCategoryObj>& f) {
    f.Add("button", &BuildModeCategoryObj::button)
        .Add("selectedSprite", &BuildModeCategoryObj::selectedSprite, std::string())
        .Add("unSelectedSprite", &BuildModeCategoryObj::unSelectedSprite, std::string())
        .Add("icon", &BuildModeCategoryObj::icon)
        .Add("categoryType", &BuildModeCategoryObj::categoryType, BuildModeCategoryType::None);
}

}  // namespace game
