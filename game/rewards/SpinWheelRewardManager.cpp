/*
 * Pays a winning segment and shows the prize on a card. GiveReward picks the path by type: cash
 * goes to the balance, the energy drink raises a power-up event, and item kinds unlock one random
 * locked item or fall back to cash when none is left. All paths call ShowRewardNotification, which
 * opens the card; a claim or a timer closes it through HideRewardNotification. An unlock also
 * calls back into SpinWheelManager so that its segments follow what is owned.
 */
#include "game/rewards/SpinWheelRewardManager.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/PowerupType.h"
#include "game/framework/UserPrefs.h"
#include "game/framework/UtilityClass.h"
#include "game/rewards/SpinWheelManager.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
void LogDesign(const std::string& event) {
    if (ZelkCoreWrapper::Instance()) ZelkCoreSDK::LogDesignEvent(event);
}
}  // namespace

void SpinWheelRewardManager::Start() {
    if (eng::SceneObject* card = rewardNotificationPanel.Get()) card->SetActive(false);
    // Looks on its own object first, then up the parents. Without a wheel, prizes are still paid
    // but the segments are not refreshed after an unlock.
    SpinWheelManager* wheel = gameObject().GetComponent<SpinWheelManager>();
    if (!wheel) wheel = gameObject().GetComponentInParent<SpinWheelManager>(true);
    wheelManager = eng::Ref<SpinWheelManager>(wheel);
    if (eng::Button* claim = claimRewardButton.Get())
        claim->onClick.AddListener(this, &SpinWheelRewardManager::HideRewardNotification);
}

void SpinWheelRewardManager::OnDestroy() {
    // The button may outlive this component and must not keep a listener to it.
    if (eng::Button* claim = claimRewardButton.Get()) claim->onClick.RemoveListeners(this);
}

// Cash, EnergyDrink and Vase have no list and give null, which AreAllItemsOfTypeUnlocked reads as
// nothing left to own.
const SpinWheelRewardManager::ItemList* SpinWheelRewardManager::GetItemsByType(
    SpinWheelRewardType type) const {
    switch (type) {
        case SpinWheelRewardType::Pet:
            return &availablePets;
        case SpinWheelRewardType::Watch:
            return &availableWatches;
        case SpinWheelRewardType::Accessories:
            return &availableAccessories;
        case SpinWheelRewardType::Clothes:
            return &availableClothes;
        default:
            return nullptr;
    }
}

// An item missing from the save reads Locked; Unlocked, Selected and Default are all owned.
bool SpinWheelRewardManager::AreAllItemsOfTypeUnlocked(SpinWheelRewardType type) const {
    const ItemList* list = GetItemsByType(type);
    if (!list) return true;
    // Null entries are skipped and do not count as locked.
    for (const auto& item : *list)
        if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Locked) return false;
    return true;
}

// Vase has no case of its own and ends in the default, which pays kFallbackCash. A cash amount of
// 99.9 pays 99.
void SpinWheelRewardManager::GiveReward(const SpinWheelRewardData& reward, eng::Vector3) {
    switch (reward.rewardType) {
        case SpinWheelRewardType::Cash:
            GiveCashReward(static_cast<int>(std::trunc(reward.amount)));
            return;
        case SpinWheelRewardType::Pet:
            GiveItemReward(&availablePets, "Pet");
            return;
        case SpinWheelRewardType::EnergyDrink:
            GiveEnergyDrinkReward();
            return;
        case SpinWheelRewardType::Watch:
            GiveItemReward(&availableWatches, "Watch");
            return;
        case SpinWheelRewardType::Accessories:
            GiveItemReward(&availableAccessories, "Accessory");
            return;
        case SpinWheelRewardType::Clothes:
            GiveItemReward(&availableClothes, "Dress");
            return;
        default:
            GiveCashReward(kFallbackCash);
            return;
    }
}

// Straight into the balance: the wheel's coins skip the wallet's animation and its resource event.
void SpinWheelRewardManager::GiveCashReward(int cashAmount) {
    // The new total is stored before the event, so a listener that reads the balance finds the
    // number it is sent.
    const int total = UserPrefs::totalCash() + cashAmount;
    UserPrefs::SetTotalCash(total);
    EventManager::UI::UpdateCashText.RaiseIfHeard(total);
    ShowRewardNotification(cashSprite, eng::Format("You won <color=yellow>{0}</color> Cash", cashAmount));
}

// Only locked items are drawn, so an item already owned is not won again. With two of five pets
// locked the draw is between those two; with none locked, or with no list, the win becomes 200
// coins.
void SpinWheelRewardManager::GiveItemReward(const ItemList* list, const std::string& rewardType) {
    std::vector<std::shared_ptr<CustomizationItemSO>> locked;
    if (list)
        for (const auto& item : *list)
            if (item && UtilityClass::GetItemState(item->itemId) == ItemState::Locked) locked.push_back(item);
    if (locked.empty()) {
        GiveCashReward(kFallbackCash);
        return;
    }
    // Relies on Range leaving out its upper bound: three locked items must give an index of 0 to
    // 2.
    UnlockItem(*locked[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(locked.size())))],
               rewardType);
}

// Owned, not worn: nothing is selected and a pet is not placed in the home.
void SpinWheelRewardManager::UnlockItem(const CustomizationItemSO& item, const std::string& itemType) {
    UtilityClass::SetItemState(item.itemId, ItemState::Unlocked);
    UtilityClass::SaveData();
    ShowRewardNotification(item.previewImage,
                           "You unlocked <color=yellow>" + item.displayName + "</color> " + itemType);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ItemUnlock, 1.f);
    LogDesign(eng::Format("Gameplay:SpinWheel:{0}:{1}", itemType, game::ToString(item.itemType)));
    // Has to follow SetItemState: if this was the last locked item of its kind, the refresh now
    // finds the list fully owned and can turn the segment to cash.
    if (SpinWheelManager* wheel = wheelManager.Get()) wheel->UpdateVisualRewards();
}

void SpinWheelRewardManager::GiveEnergyDrinkReward() {
    // The effect is left to the listeners of OnPowerupStart; the card and the logged event do not
    // depend on them.
    EventManager::Powerups::OnPowerupStart.RaiseIfHeard(PowerupType::Sprint);
    ShowRewardNotification(energyDrinkSprite, "You got an <color=yellow>Energy Drink</color>");
    LogDesign("Gameplay:SpinWheel:EnergyDrink");
}

void SpinWheelRewardManager::ShowRewardNotification(const std::string& rewardSprite,
                                                    const std::string& descriptionText) {
    if (!rewardNotificationPanel) return;
    // An empty sprite name leaves the picture as it was. SetNativeSize comes after the name,
    // because the size is taken from the sprite.
    if (eng::Image* image = rewardItemImage.Get(); image && !rewardSprite.empty()) {
        image->SetSpriteName(rewardSprite);
        image->color = eng::Color::White();
        image->SetNativeSize();
    }
    if (eng::Text* text = rewardDescriptionText.Get()) text->SetText(descriptionText);
    ShowNotificationPanel();
}

void SpinWheelRewardManager::ShowNotificationPanel() {
    eng::SceneObject* card = rewardNotificationPanel.Get();
    if (!card) return;
    card->SetActive(true);
    // Reopening can cut a running shrink short, so the flag is cleared here too; left set, it
    // would make HideRewardNotification ignore the claim button and the timer.
    _hiding = false;
    eng::Tween::Kill(card->transform());
    card->transform().SetLocalScale(eng::Vector3{0.f});
    eng::DOScale(card->transform(), 1.f, kShowSeconds)
        .SetEase(eng::Ease::OutBack)
        .SetTarget(card->transform());
    eng::Ref<SpinWheelRewardManager> self(this);
    // Closes an unclaimed card: the shrink starts at 5 seconds and ends at about 5.3. The capture
    // is a Ref, looked up again when the call fires, since this component may be gone by then.
    eng::Tween::DelayedCall(kCardSeconds, [self] {
        SpinWheelRewardManager* giver = self.Get();
        if (!giver) return;
        if (eng::SceneObject* shown = giver->rewardNotificationPanel.Get(); shown && shown->activeSelf())
            giver->HideRewardNotification();
    }).SetTarget(*this);
}

void SpinWheelRewardManager::HideRewardNotification() {
    eng::SceneObject* card = rewardNotificationPanel.Get();
    if (!card || _hiding) return;
    // The card and its canvas stay active until the shrink completes; switching them off here
    // would hide the animation.
    _hiding = true;
    eng::Tween::Kill(card->transform());
    eng::Ref<SpinWheelRewardManager> self(this);
    eng::DOScale(card->transform(), 0.f, kHideSeconds)
        .SetEase(eng::Ease::InBack)
        .SetTarget(card->transform())
        .OnComplete([self] {
            SpinWheelRewardManager* giver = self.Get();
            if (!giver) return;
            giver->_hiding = false;
            if (eng::SceneObject* canvas = giver->canvasNotification.Get()) canvas->SetActive(false);
            if (eng::SceneObject* shown = giver->rewardNotificationPanel.Get()) shown->SetActive(false);
        });
}

// wheelManager is not in the table, as Start finds it.
void SpinWheelRewardManager::Reflect(eng::FieldTable<SpinWheelRewardManager>& f) {
    f.Add("cashSprite", &SpinWheelRewardManager::cashSprite)
        .Add("energyDrinkSprite", &SpinWheelRewardManager::energyDrinkSprite)
        .Add("availableAccessories", &SpinWheelRewardManager::availableAccessories)
        .Add("availableWatches", &SpinWheelRewardManager::availableWatches)
        .Add("availableClothes", &SpinWheelRewardManager::availableClothes)
        .Add("availablePets", &SpinWheelRewardManager::availablePets)
        .Add("rewardNotificationPanel", &SpinWheelRewardManager::rewardNotificationPanel)
        .Add("canvasNotification", &SpinWheelRewardManager::canvasNotification)
        .Add("rewardItemImage", &SpinWheelRewardManager::rewardItemImage)
        .Add("rewardDescriptionText", &SpinWheelRewardManager::rewardDescriptionText)
        .Add("claimRewardButton", &SpinWheelRewardManager::claimRewardButton);
}

}  // namespace game
