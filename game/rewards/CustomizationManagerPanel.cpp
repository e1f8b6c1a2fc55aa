// The manager's panel side: lends the scene's mother model, hands and pet stand to the open panel,
// fills its tabs and grid, and the tutorial's hooks into them.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/framework/EventManager.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/CategoryTabUI.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/CustomizationItemUI.h"
#include "game/rewards/CustomizationManager.h"
#include "game/rewards/UI_Customization.h"
#include "game/rewards/UI_TutorialCustomization.h"

namespace game {

namespace {

constexpr float kPopInSeconds = 0.2f;
constexpr float kPopInStagger = 0.1f;
/// The highlight follows a button once its pop-in and the layout have settled.
constexpr float kPointDelay = 0.1f;
constexpr float kTutorialStepDelay = 1.f;

// A reference that resolves to nothing is skipped, so callers can pass scene objects that were
// left unset.
void SetObjectActive(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* object = o.Get()) object->SetActive(on);
}

/// Points the tutorial at `button` 0.1 s from now and lifts it above the overlay at once.
void PointTutorialAt(eng::Button* button, const eng::Object& owner) {
    UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance();
    if (!tutorial || !button) return;
    // The button is held by reference, not by raw pointer, because RebuildItemsUI may destroy it
    // within the 0.1 s. The delayed call resolves both it and the tutorial again and does nothing
    // if either is gone.
    eng::Ref<eng::Button> target(button);
    eng::Tween::DelayedCall(kPointDelay, [target] {
        UI_TutorialCustomization* t = UI_TutorialCustomization::Instance();
        if (eng::Button* b = target.Get(); b && t) t->MoveNext(kTutorialStepDelay, b->transform());
    }).SetTarget(owner);
    tutorial->AddOverriddenCanvas(button);
}

}  // namespace

// Null both when no panel is bound and when the bound behaviour is of another type, so each caller
// here checks the answer.
UI_Customization* CustomizationManager::PanelUI() const {
    return dynamic_cast<UI_Customization*>(ui_Customization.Get());
}

CustomizationManager* CustomizationManager::SyncWithUI(UI_Customization* panel) {
    ui_Customization = eng::Ref<eng::Behaviour>(panel);
    eng::SceneObject* mom = momCharacter.Get();
    if (mom) {
        eng::Transform& t = mom->transform();
        // Read before the scale is overwritten with 1 below, because OnClose restores it from
        // here. Each call needs its OnClose before the next one; a second call in a row would
        // record the stand's scale of 1 as the model's own.
        _momScale = t.localScale();
        t.SetParent(momCharacterPosition.Get(), false);
        t.SetLocalPosition(eng::Vector3{0.f});
        t.SetLocalRotation(eng::QuaternionIdentity());
        t.SetLocalScale(eng::Vector3{1.f});
        mom->SetActive(true);
        if (auto* animator = mom->GetComponent<eng::Animator>()) {
            animator->SetEnabled(true);
            animator->CrossFade("Idle", 0.05f);
        }
    }
    return this;
}

void CustomizationManager::OnClose() {
    if (eng::SceneObject* mom = momCharacter.Get()) {
        // Detached before the scale is written: without a parent, the local scale is the model's
        // whole scale. Only the scale is remembered from SyncWithUI, not the earlier parent or
        // pose.
        mom->transform().SetParent(nullptr, true);
        mom->transform().SetLocalScale(_momScale);
    }
    SetObjectActive(momCharacter, false);
    SetObjectActive(momHands, false);
    SetObjectActive(petParent, false);
}

void CustomizationManager::DisableAll() {
    SetObjectActive(momCharacter, false);
    SetObjectActive(momHands, false);
    SetObjectActive(petParent, false);
}

void CustomizationManager::CharacterMeshEnabler(CharacterType type) {
    // Cleared before the search, so a type with no asset leaves no character instead of the
    // previous one. SetCharacterUI then gives its tabs NONE, and SelectCategory stops with a
    // warning.
    currentCharacter.reset();
    for (const auto& character : allCharacters)
        if (character && character->characterType == type) {
            currentCharacter = character;
            break;
        }
    // Everything is hidden first and only the pet stand comes back here. Whether the mother's
    // model or her hands show depends on the category, so SelectCategory decides that.
    DisableAll();
    if (type == CharacterType::Pet) SetObjectActive(petParent, true);
}

void CustomizationManager::SetCharacterUI(CharacterType type) {
    CharacterMeshEnabler(type);
    const auto* categories = currentCharacter ? &currentCharacter->categories : nullptr;
    if (UI_Customization* panel = PanelUI()) {
        for (size_t i = 0; i < panel->categoryTabs.size(); ++i) {
            CategoryTabUI* tab = panel->categoryTabs[i].Get();
            if (!tab) continue;
            // Tabs and categories are paired by position. With five tabs and three categories,
            // tabs 0 to 2 get their category's type and tabs 3 and 4 get NONE; a null category
            // also gives its tab NONE.
            const bool has = categories && i < categories->size() && (*categories)[i];
            tab->Init(this, has ? (*categories)[i]->categoryType : CategoryType::NONE);
        }
    }
    if (categories && !categories->empty() && categories->front())
        SelectCategory(categories->front()->categoryType);
    else
        SelectCategory(CategoryType::NONE);
}

void CustomizationManager::SelectCategory(CategoryType categoryType) {
    UI_Customization* panel = PanelUI();
    // Skin shows the whole model and any other category only the hands, never both. This runs
    // before the category is looked up, so the models switch even when the character has no such
    // category.
    if (currentCharacter && currentCharacter->characterType == CharacterType::Teacher) {
        const bool skin = categoryType == CategoryType::Skin;
        SetObjectActive(momCharacter, skin);
        SetObjectActive(momHands, !skin);
        if (eng::SceneObject* hands = momHands.Get(); hands && !skin && panel)
            if (eng::Transform* place = panel->position3D.Get())
                hands->transform().SetPosition(place->position());
    }
    if (!currentCharacter) {
        eng::Log::Warning("No character selected.");
        return;
    }
    // Cleared before the search, so that a type the character lacks leaves no category open. The
    // method then returns before the click sound, the tabs and the grid are touched.
    currentCategory.reset();
    for (const auto& category : currentCharacter->categories)
        if (category && category->categoryType == categoryType) {
            currentCategory = category;
            break;
        }
    if (!currentCategory) {
        eng::Log::Warning("Category {} not found for {}.", game::ToString(categoryType),
                          game::ToString(currentCharacter->characterType));
        return;
    }
    // Sweeps the container itself, which also removes children that never entered activeItems;
    // RebuildItemsUI by itself destroys just the buttons it tracks.
    if (panel)
        if (eng::Transform* box = panel->itemContainer.Get())
            for (eng::Transform* child : box->children())
                world().Destroy(&child->gameObject());
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 0.5f);
    SetTabSelectionStates(categoryType);
    RebuildItemsUI();
}

void CustomizationManager::SetTabSelectionStates(CategoryType categoryType) {
    UI_Customization* panel = PanelUI();
    if (!panel) return;
    for (const auto& slot : panel->categoryTabs)
        if (CategoryTabUI* tab = slot.Get()) tab->SetState(tab->category == categoryType);
}

void CustomizationManager::RebuildItemsUI() {
    for (auto it = activeItems.rbegin(); it != activeItems.rend(); ++it)
        if (CustomizationItemUI* button = it->Get()) world().Destroy(&button->gameObject());
    activeItems.clear();
    UI_Customization* panel = PanelUI();
    eng::Transform* box = panel ? panel->itemContainer.Get() : nullptr;
    // The old buttons are already gone at this point, so a missing category, panel, template or
    // container leaves an empty grid.
    if (!currentCategory || !panel || panel->itemPrefab.empty() || !box) return;
    // Start of each button's pop-in, 0.1 s after the one before: the fourth button waits 0.3 s and
    // reaches full size at 0.5 s.
    float delay = 0.f;
    for (const auto& item : currentCategory->items) {
        eng::SceneObject* object = eng::Resources::Instantiate(panel->itemPrefab.name, box);
        CustomizationItemUI* button = object ? object->GetComponent<CustomizationItemUI>() : nullptr;
        if (!button) {
            eng::Log::Error("CustomizationManager: item template '{}' has no CustomizationItemUI",
                            panel->itemPrefab.name);
            if (object) world().Destroy(object);
            // One template serves the whole grid, so the first failure ends the build. Buttons
            // made before it stay, and no default selection is made.
            return;
        }
        // The grid pops in on real time: the panel is open while the game is paused.
        object->transform().SetLocalScale(eng::Vector3{0.f});
        eng::DOScale(object->transform(), 1.f, kPopInSeconds)
            .SetDelay(delay)
            .SetUpdate(true)
            .SetTarget(object->transform());
        delay += kPopInStagger;
        // Named for its item, so that a path reaches one button of the grid.
        if (item) object->name = item->itemId;
        button->Setup(item, this);
        // A null item gets a button too, which keeps button i in step with item i. PointToItem
        // relies on this when it skips the first button.
        activeItems.emplace_back(button);
    }
    SetDefaultSelection();
}

// Prefers the first button already marked as selected and falls back to the first one that still
// exists. It reads activeItems, so the grid has to be complete before it runs; an empty grid
// selects nothing.
void CustomizationManager::SetDefaultSelection() {
    CustomizationItemUI* first = nullptr;
    for (const auto& slot : activeItems) {
        CustomizationItemUI* button = slot.Get();
        if (!button) continue;
        if (!first) first = button;
        if (button->IsSelected()) {
            SelectItem(button->ItemData());
            return;
        }
    }
    if (first) SelectItem(first->ItemData());
}

int CustomizationManager::FreeItemForTutorial() {
    if (allCharacters.empty() || !allCharacters.front()) return -1;
    const auto& categories = allCharacters.front()->categories;
    // Both loops start at 1, so the first category and the first item of each are passed over. If
    // category 1 has no Locked item past its first and item 3 of category 2 is Locked, that item
    // becomes Free and the answer is 2. SetCharacterUI pairs tabs with categories by position, so
    // for this character the answer is also the tab's index.
    for (size_t c = 1; c < categories.size(); ++c) {
        if (!categories[c]) continue;
        const auto& items = categories[c]->items;
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i] && UtilityClass::GetItemState(items[i]->itemId) == ItemState::Locked) {
                // Only for this run: the asset is shared and nothing of it is saved.
                items[i]->unlockType = UnlockType::Free;
                return static_cast<int>(c);
            }
    }
    return -1;
}

void CustomizationManager::PointToItem() {
    if (_denyFurtherItemsCalls) return;
    // Set before the search, so a call that finds nothing, or comes before the grid is filled,
    // uses up the only attempt.
    _denyFurtherItemsCalls = true;
    for (size_t i = 1; i < activeItems.size(); ++i) {
        CustomizationItemUI* button = activeItems[i].Get();
        // Goes by the unlock type, not the saved state, which is how it finds the item that
        // FreeItemForTutorial changed. That item's category must be the one open in the grid.
        if (button && button->ItemData() && button->ItemData()->unlockType == UnlockType::Free) {
            PointTutorialAt(button->container.Get(), *this);
            return;
        }
    }
    // With no Free item there is no button to point at, so the tutorial is ended instead of left
    // waiting for a tap.
    if (UI_TutorialCustomization* tutorial = UI_TutorialCustomization::Instance()) tutorial->AbortTutorial();
}

void CustomizationManager::PointToBackButton() {
    if (_denyFurtherBackButtonCalls) return;
    // Used up even when no panel is bound, so the panel must be bound before the first call.
    _denyFurtherBackButtonCalls = true;
    if (UI_Customization* panel = PanelUI()) PointTutorialAt(panel->closeBtn.Get(), *this);
}

}  // namespace game
