#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rewards/CustomizationEnums.h"

namespace eng {
class SceneObject;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class CharacterCustomizationSO;
class CustomizationCategorySO;
class CustomizationItemSO;
class CustomizationItemUI;
class UI_Customization;

/// What the manager asks of the customisation panel bound to it.
class ICustomizationPanel {
public:
    virtual ~ICustomizationPanel() = default;
    /// The label under the grid that names the item last tapped.
    virtual void SetSelectedItemLabel(const std::string& text) = 0;
    /// Redraws every item button of the grid that still exists.
    virtual void RefreshItemUIs() = 0;
};

/// The item-state side of customisation: loads the saved states when created, answers the hub's
/// customisation entries while active, and selects or unlocks items for the panel. Its panel side
/// (CustomizationManagerPanel.cpp) lends the scene's models to the open panel and fills its grid.
class CustomizationManager : public eng::Behaviour {
public:
    static constexpr const char* AdPlacement = "Customization";

    /// The category open in the panel's grid; selections there let its other Selected items go.
    std::shared_ptr<CustomizationCategorySO> currentCategory;
    /// The panel bound to the manager; it implements ICustomizationPanel.
    eng::Ref<eng::Behaviour> ui_Customization;

    std::vector<std::shared_ptr<CharacterCustomizationSO>> allCharacters;
    /// Hidden outside the panel; the panel borrows it.
    eng::Ref<eng::SceneObject> momCharacter;
    eng::Ref<eng::Transform> momCharacterPosition;
    /// Shown for every mother category but Skin.
    eng::Ref<eng::SceneObject> momHands;
    eng::Ref<eng::SceneObject> petParent;
    std::shared_ptr<CharacterCustomizationSO> currentCharacter;
    eng::Vector3 _momScale{1.f};
    /// The grid's buttons, in item order.
    std::vector<eng::Ref<CustomizationItemUI>> activeItems;
    bool _denyFurtherItemsCalls = false;
    bool _denyFurtherBackButtonCalls = false;

    /// Binds the panel and puts the mother model on its stand; answers GetCustomizationManager.
    CustomizationManager* SyncWithUI(UI_Customization* panel);
    /// Takes the models back from the closing panel.
    void OnClose();
    void SetCharacterUI(CharacterType type);
    void OnClickCharacter(CharacterType type) { SetCharacterUI(type); }
    void CharacterMeshEnabler(CharacterType type);
    void SelectCategory(CategoryType categoryType);
    void SetTabSelectionStates(CategoryType categoryType);
    void RebuildItemsUI();
    void SetDefaultSelection();
    void DisableAll();
    /// Tutorial: makes the first Locked item past the first of each category from the second one on
    /// Free for this run; answers its category's index, or -1 when there is none.
    int FreeItemForTutorial();
    /// Tutorial: points at the first button past the first whose item is Free; once per manager.
    void PointToItem();
    /// Tutorial: points at the panel's close button; once per manager.
    void PointToBackButton();
    UI_Customization* PanelUI() const;

    /// A Free or owned item of the open category becomes the one worn; any item names the label.
    void SelectItem(const std::shared_ptr<CustomizationItemSO>& item);
    /// Buys a Coin item when the balance covers its price; true when bought.
    bool TryUnlockWithCoins(const std::shared_ptr<CustomizationItemSO>& item, eng::Vector3 startPos,
                            eng::Transform* targetTransform);
    /// Wears the item once a rewarded video pays; the game stays paused behind the panel afterwards.
    void UnlockItemWithAd(const std::shared_ptr<CustomizationItemSO>& item);
    /// Selected items of the open category become Unlocked; the caller saves.
    void DeselectPrevious();
    void RefreshActiveItemUIs();

    /// A grant: Selected and saved, nothing else.
    void SetItemAsSelected(const std::string& itemId);
    /// Unlocked and saved.
    void SaveItem(const std::string& itemId);

    static void Reflect(eng::FieldTable<CustomizationManager>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ICustomizationPanel* Panel() const;
    void SetSelectedLabel(const CustomizationItemSO& item);
    // Lets the open category's worn item go, wears this one, saves, and tells the models and the pets.
    void Wear(const CustomizationItemSO& item);
};

/// Tells the models and the pet manager that `itemId` was just selected.
void RaiseSelectionApplied(const std::string& itemId);

}  // namespace game
