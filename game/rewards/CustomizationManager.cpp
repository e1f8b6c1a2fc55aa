/*
 * Owns the changes to customisation item states: wearing, buying with cash and unlocking through a
 * rewarded video. Item buttons call in; the stored state is changed and saved through
 * UtilityClass, the panel is redrawn, and events tell the character models and pets to follow.
 * Wear is the shared step that keeps one item worn in the current category. While enabled, the
 * manager also answers item-state events from elsewhere and reloads the data when the save system
 * is updated.
 */
#include "game/rewards/CustomizationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/UI_Customization.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

// Call this after the new state is stored, because the models read the saved states when
// ApplyCustomization is raised. The pet events carry the id of whatever item was chosen, not only
// of pets.
void RaiseSelectionApplied(const std::string& itemId) {
    EventManager::Customization::ApplyCustomization.Raise();
    EventManager::Pet::InstantiateCustomizationPet.Raise(itemId);
    EventManager::Pet::InstantiateGameplayPet.Raise(itemId);
}

void CustomizationManager::Awake() {
    UtilityClass::LoadData();
}

void CustomizationManager::OnEnable() {
    EventManager::Customization::SelectItem.Attach(this, &CustomizationManager::SetItemAsSelected);
    EventManager::Customization::SaveItemEvent.Attach(this, &CustomizationManager::SaveItem);
    EventManager::Customization::GetItemState.Attach(
        this, [](std::string itemId) { return UtilityClass::GetItemState(itemId); });
    EventManager::Save::UpdateSaveSystem.Attach(this, [] { UtilityClass::LoadData(); });
    UI_Customization::GetCustomizationManager.Attach(this, &CustomizationManager::SyncWithUI);
}

void CustomizationManager::OnDisable() {
    EventManager::Customization::SelectItem.Detach(this, &CustomizationManager::SetItemAsSelected);
    EventManager::Customization::SaveItemEvent.Detach(this, &CustomizationManager::SaveItem);
    // The handlers attached as lambdas have no name to pass to Detach, so they are removed by
    // owner instead.
    EventManager::Customization::GetItemState.DetachOwner(this);
    EventManager::Save::UpdateSaveSystem.DetachOwner(this);
    UI_Customization::GetCustomizationManager.Detach(this, &CustomizationManager::SyncWithUI);
}

// Changes and saves this one item only; unlike Wear, it does not take off the others or redraw the
// panel.
void CustomizationManager::SetItemAsSelected(const std::string& itemId) {
    UtilityClass::SetItemState(itemId, ItemState::Selected);
    UtilityClass::SaveData();
}

void CustomizationManager::SaveItem(const std::string& itemId) {
    UtilityClass::SetItemState(itemId, ItemState::Unlocked);
    UtilityClass::SaveData();
}

// Gives null both when the reference is empty and when the component does not implement the panel
// interface, so callers need a single check.
ICustomizationPanel* CustomizationManager::Panel() const {
    return dynamic_cast<ICustomizationPanel*>(ui_Customization.Get());
}

void CustomizationManager::RefreshActiveItemUIs() {
    if (ICustomizationPanel* panel = Panel()) panel->RefreshItemUIs();
}

void CustomizationManager::SetSelectedLabel(const CustomizationItemSO& item) {
    if (ICustomizationPanel* panel = Panel()) panel->SetSelectedItemLabel(item.displayName);
}

// Downgrades worn items of the current category to Unlocked, so they stay owned. It does not save;
// Wear does that once, after the new item is set.
void CustomizationManager::DeselectPrevious() {
    if (!currentCategory) return;
    for (const auto& item : currentCategory->items)
        if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Selected)
            UtilityClass::SetItemState(item->itemId, ItemState::Unlocked);
}

void CustomizationManager::Wear(const CustomizationItemSO& item) {
    // Must come before the new item is selected, or the item just chosen would be downgraded along
    // with the rest. If A is worn and B is picked, A becomes Unlocked, B becomes Selected, and
    // both changes go into one save.
    DeselectPrevious();
    UtilityClass::SetItemState(item.itemId, ItemState::Selected);
    UtilityClass::SaveData();
    RefreshActiveItemUIs();
}

void CustomizationManager::SelectItem(const std::shared_ptr<CustomizationItemSO>& item) {
    if (!item || !currentCategory) return;
    const ItemState state = UtilityClass::GetItemState(item->itemId);
    // A free item is accepted whatever its stored state, since it may never have been unlocked
    // explicitly.
    if (item->unlockType == UnlockType::Free || state == ItemState::Selected ||
        state == ItemState::Unlocked) {
        Wear(*item);
        RaiseSelectionApplied(item->itemId);
    }
    // Runs for locked items as well, so the label follows the choice even when nothing is worn.
    SetSelectedLabel(*item);
}

bool CustomizationManager::TryUnlockWithCoins(const std::shared_ptr<CustomizationItemSO>& item,
                                              eng::Vector3 startPos, eng::Transform* targetTransform) {
    if (!item || item->unlockType != UnlockType::Coin) return false;
    // A balance equal to the price is enough. On a shortfall the buttons are redrawn, which turns
    // the price badge of an unaffordable locked item into the video one.
    if (UserPrefs::totalCash() < item->price) {
        RefreshActiveItemUIs();
        return false;
    }
    ZelkCoreSDK::LogDesignEvent("Gameplay:Customization:Purchase:" + game::ToString(item->itemType));
    EventManager::Economy::ConsumeCash.Raise(item->price, startPos, targetTransform, CanvasType::ScreenSpace);
    // The item goes straight from locked to worn, without an unlocked step in between.
    Wear(*item);
    SetSelectedLabel(*item);
    RaiseSelectionApplied(item->itemId);
    eng::sdk::GameAnalyticsSdk::AddResourceEvent(eng::sdk::ResourceFlowType::Sink, "Coin",
                                                 static_cast<float>(item->price), "Customization",
                                                 item->displayName);
    RefreshActiveItemUIs();
    return true;
}

// The unlock type is not checked, because Coin items the player cannot afford come through here as
// well as Ad items.
void CustomizationManager::UnlockItemWithAd(const std::shared_ptr<CustomizationItemSO>& item) {
    if (!item) return;
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("CustomizationManager: no ads facade, rewarded ad \"{}\" not shown", AdPlacement);
        // Raises the same event as the video's close callback below, so game time ends up in the
        // same state whether or not a video was shown.
        EventManager::Game::PauseTimeScale.Raise();
        return;
    }
    // The reward may arrive after this object is gone, so the callback checks a Ref, while its
    // copy of the shared pointer keeps the item alive.
    eng::Ref<CustomizationManager> self(this);
    auto onReward = [self, item] {
        if (CustomizationManager* manager = self.Get()) {
            manager->Wear(*item);
            manager->SetSelectedLabel(*item);
        } else {
            // The panel's scene went away meanwhile; the reward is still the player's.
            UtilityClass::SetItemState(item->itemId, ItemState::Selected);
            UtilityClass::SaveData();
        }
        // Shared by both branches and placed after the save, so models and pets still in play pick
        // up the new item even if the manager is gone.
        RaiseSelectionApplied(item->itemId);
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::ItemUnlock, 0.5f);
        ZelkCoreSDK::LogDesignEvent("Gameplay:Customization:Ad:" + game::ToString(item->itemType));
    };
    // State, sound and the design event depend on the reward callback; closing the video only
    // raises the time event.
    ads->ShowRewardedVideo(
        onReward, [] { EventManager::Game::PauseTimeScale.Raise(); }, AdPlacement);
}

void CustomizationManager::Reflect(eng::FieldTable<CustomizationManager>& f) {
    // These are the references set up with the scene; currentCategory is among them, and without
    // it SelectItem returns early and DeselectPrevious has nothing to take off.
    f.Add("currentCategory", &CustomizationManager::currentCategory)
        .Add("ui_Customization", &CustomizationManager::ui_Customization)
        .Add("allCharacters", &CustomizationManager::allCharacters)
        .Add("momCharacter", &CustomizationManager::momCharacter)
        .Add("momCharacterPosition", &CustomizationManager::momCharacterPosition)
        .Add("momHands", &CustomizationManager::momHands)
        .Add("petParent", &CustomizationManager::petParent);
}

}  // namespace game
