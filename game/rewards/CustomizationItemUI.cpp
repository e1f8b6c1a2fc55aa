/*
 * Shows one customisation item as a button and turns its clicks into requests to the manager.
 * Setup binds the item and the manager and draws the first look; RefreshUI derives that look from
 * the stored item state and the cash balance. It also records in _unlockType how a locked item is
 * to be obtained, and Purchase later follows that record. The manager changes the stored state,
 * after which the button is redrawn from it.
 */
#include "game/rewards/CustomizationItemUI.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/CustomizationManager.h"
#include "game/rewards/UI_Customization.h"
#include "game/rewards/UI_TutorialCustomization.h"

namespace game {

namespace {

constexpr float kToastSeconds = 1.5f;

void SetObjectActive(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* object = o.Get()) object->SetActive(on);
}

void PlaySound(SoundEffect sound, float volume) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(sound, volume);
}

}  // namespace

void CustomizationItemUI::Setup(std::shared_ptr<CustomizationItemSO> data, CustomizationManager* owner) {
    itemData = std::move(data);
    manager = eng::Ref<CustomizationManager>(owner);
    // An item without a preview name keeps whatever sprite the image already has. The native size
    // is taken after the sprite is set, since it depends on it.
    if (eng::Image* preview = previewImage.Get(); preview && itemData && !itemData->previewImage.empty()) {
        preview->SetSpriteName(itemData->previewImage);
        preview->SetNativeSize();
    }
    if (eng::Button* button = container.Get()) {
        // Clearing first keeps one handler per button when Setup is called again for another item.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, &CustomizationItemUI::OnClick);
    }
    RefreshUI();
}

// Reads the stored state, not currentState, so the answer is right even before the next redraw.
bool CustomizationItemUI::IsSelected() const {
    return itemData && UtilityClass::GetItemState(itemData->itemId) == ItemState::Selected;
}

void CustomizationItemUI::UnlockByAdsState() {
    SetObjectActive(lockedAds, true);
    if (eng::Text* text = adCountText.Get()) text->SetText(AdBadgeText);
}

void CustomizationItemUI::RefreshUI() {
    if (!itemData) return;
    const ItemState raw = UtilityClass::GetItemState(itemData->itemId);
    // A free item always looks owned.
    const ItemState shown =
        itemData->unlockType != UnlockType::Free || raw == ItemState::Selected ? raw : ItemState::Unlocked;
    currentState = shown;
    SetObjectActive(lockedState, shown == ItemState::Locked);
    SetObjectActive(unlockedState, shown == ItemState::Selected || shown == ItemState::Unlocked);
    SetObjectActive(currentSelectedState, shown == ItemState::Selected);
    // This is the exact opposite of the selected marker, so it is on for locked items too.
    SetObjectActive(canSelectState, shown != ItemState::Selected);
    if (shown == ItemState::Locked) {
        if (itemData->unlockType == UnlockType::Ad) {
            UnlockByAdsState();
            _unlockType = UnlockType::Ad;
        } else if (itemData->unlockType == UnlockType::Coin) {
            // With a price of 300, a balance of 299 gives the video badge and 300 gives the price.
            // The choice is made at redraw time, so a change in the balance shows only after the
            // next RefreshUI.
            if (UserPrefs::totalCash() < itemData->price) {
                // An item the player cannot afford is offered for a rewarded video instead.
                UnlockByAdsState();
                _unlockType = UnlockType::Ad;
                SetObjectActive(lockedCoins, false);
                // Leaving early skips nothing that matters here: the remaining check is for
                // ComingSoon, and this item is of type Coin.
                return;
            }
            SetObjectActive(lockedCoins, true);
            if (eng::Text* price = priceText.Get()) {
                price->gameObject().SetActive(true);
                price->SetText(std::to_string(itemData->price));
            }
            _unlockType = UnlockType::Coin;
        }
    }
    // Applies whatever the stored state is, so even an owned item of this type cannot be pressed.
    if (itemData->unlockType == UnlockType::ComingSoon) {
        SetObjectActive(comingSoon, true);
        if (eng::Button* button = container.Get()) button->SetInteractable(false);
    }
}

void CustomizationItemUI::OnClick() {
    PlaySound(SoundEffect::UI_Click, 1.f);
    if (!itemData) return;
    // A free item counts as Unlocked even when it is already worn, so pressing it wears it again;
    // a worn item of another type does nothing in the switch.
    const ItemState state = itemData->unlockType == UnlockType::Free
                                ? ItemState::Unlocked
                                : UtilityClass::GetItemState(itemData->itemId);
    switch (state) {
        case ItemState::Selected:
            break;
        case ItemState::Locked:
            Purchase();
            break;
        case ItemState::Unlocked:
            OnSelect();
            break;
        case ItemState::Default:
            // Returns instead of breaking, so an item in this state does not move the tutorial
            // pointer on.
            return;
    }
    if (UI_TutorialCustomization::CanShowIncludingInstance())
        if (CustomizationManager* owner = manager.Get()) owner->PointToBackButton();
}

// The manager updates the stored state first; refreshing before that would redraw the old look.
void CustomizationItemUI::OnSelect() {
    if (CustomizationManager* owner = manager.Get()) owner->SelectItem(itemData);
    RefreshUI();
}

// Follows the badge on show, not the item's own unlock type. A Coin item the player could not
// afford at the last redraw therefore goes to the video.
void CustomizationItemUI::Purchase() {
    if (_unlockType == UnlockType::Ad)
        OnWatchAd();
    else if (_unlockType == UnlockType::Coin)
        OnBuy();
}

// Nothing is redrawn here because the video has not finished; the manager refreshes the panel once
// the reward arrives.
void CustomizationItemUI::OnWatchAd() {
    if (CustomizationManager* owner = manager.Get()) owner->UnlockItemWithAd(itemData);
}

void CustomizationItemUI::OnBuy() {
    CustomizationManager* owner = manager.Get();
    if (!owner) return;
    // The cash effect starts at the panel's cash counter, or at the origin when there is no panel
    // or counter, and ends at this button.
    eng::Vector3 start{0.f};
    if (UI_Customization* panel = owner->PanelUI())
        if (eng::Transform* cash = panel->cashTransform.Get()) start = cash->position();
    if (owner->TryUnlockWithCoins(itemData, start, &transform())) {
        RefreshUI();
        PlaySound(SoundEffect::ItemUnlock, 0.5f);
        return;
    }
    // Reached when the manager turns the purchase down, for example because the balance fell below
    // the price after the badge was drawn.
    if (Toast* toast = Toast::current()) toast->Show(OutOfCashText, kToastSeconds, false);
    PlaySound(SoundEffect::WrongTap, 1.f);
}

void CustomizationItemUI::OnDestroy() {
    // Ends tweens on this transform so that none goes on animating it after the button is
    // destroyed.
    eng::Tween::Kill(transform());
}

void CustomizationItemUI::Reflect(eng::FieldTable<CustomizationItemUI>& f) {
    // The item, the manager and the two state fields are left out, as Setup and RefreshUI fill
    // them at run time.
    f.Add("container", &CustomizationItemUI::container)
        .Add("previewImage", &CustomizationItemUI::previewImage)
        .Add("lockedState", &CustomizationItemUI::lockedState)
        .Add("unlockedState", &CustomizationItemUI::unlockedState)
        .Add("currentSelectedState", &CustomizationItemUI::currentSelectedState)
        .Add("canSelectState", &CustomizationItemUI::canSelectState)
        .Add("lockedCoins", &CustomizationItemUI::lockedCoins)
        .Add("lockedAds", &CustomizationItemUI::lockedAds)
        .Add("priceText", &CustomizationItemUI::priceText)
        .Add("adCountText", &CustomizationItemUI::adCountText)
        .Add("comingSoon", &CustomizationItemUI::comingSoon);
}

}  // namespace game
