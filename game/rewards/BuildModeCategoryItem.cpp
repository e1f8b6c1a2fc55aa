/*
 * Runs one variant button from listing to purchase. Init binds it to a variant, SetUIState turns
 * the saved state into visible containers, and a click enters Select, which chooses an owned
 * variant or buys a locked one with coins or a video. Both kinds of purchase end in the static
 * PurchaseSuccess, which saves the variant as Selected and raises OnPurchase so that furniture in
 * the house can redraw. The chosen button is shared through UI_BuildMode::currentSelectedItem; its
 * holder is set back to Unlocked before a new choice is saved.
 */
#include "game/rewards/BuildModeCategoryItem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UserPrefs.h"
#include "game/rewards/BuildItemState.h"
#include "game/rewards/BuildModeCategoryItemData.h"
#include "game/rewards/BuildModeCategorySO.h"
#include "game/rewards/BuildModeController.h"
#include "game/rewards/UI_BuildMode.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

constexpr float kToastSeconds = 1.5f;

void SetActive(eng::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

void DeSelectChosen() {
    if (BuildModeCategoryItem* chosen = UI_BuildMode::currentSelectedItem.Get()) chosen->DeSelect();
}

/// With the panel gone there is no listed choice to un-choose, so the variant's category is looked up:
/// a slot shows every variant saved as chosen, and only one may be.
void UnchooseOthersOfCategory(BuildItemType key) {
    BuildModeController* controller = BuildModeController::GetBuildModeController.Raise().value_or(nullptr);
    if (!controller) return;
    for (const auto& category : controller->buildModeCategoryTypes) {
        if (!category) continue;
        const auto& variants = category->categoryData;
        // Entries may be null, so both passes over the variants test the pointer first.
        const bool holds = std::ranges::any_of(variants, [key](const auto& v) { return v && v->key == key; });
        if (!holds) continue;
        // Others drop to Unlocked, not Locked, so they stay owned. If Sofa3 is bought while Sofa1
        // is Selected and Sofa2 is Locked in the same category, Sofa1 becomes Unlocked and Sofa2
        // is not touched.
        for (const auto& v : variants)
            if (v && v->key != key && BuildItemState::Get(v->key) == ItemState::Selected)
                BuildItemState::Set(v->key, ItemState::Unlocked);
        return;
    }
}

}  // namespace

void BuildModeCategoryItem::Init(std::shared_ptr<BuildModeCategoryItemData> itemData) {
    if (eng::Button* b = button.Get()) {
        // Init may run again on the same button; without the removal one click would call Select
        // once per Init.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, &BuildModeCategoryItem::Select);
    }
    _itemData = std::move(itemData);
    if (!_itemData) return;
    if (eng::Image* image = itemImage.Get()) {
        image->SetSpriteName(_itemData->icon);
        const auto& sprite = image->sprite();
        if (sprite && sprite->size().x <= kMaxNativeWidth) image->SetNativeSize();
    }
    SetUIState();
}

// Needs _itemData to be set. The de-select must come before the save: after a purchase this button
// is already the current one, so it is first written as Unlocked and then as Selected. In the
// reverse order it would end up Unlocked.
void BuildModeCategoryItem::BecomeChosen() {
    DeSelectChosen();
    UI_BuildMode::currentSelectedItem = this;
    BuildItemState::Set(_itemData->key, ItemState::Selected);
    SetActive(selectedContainer.Get(), true);
}

void BuildModeCategoryItem::SetUIState() {
    if (!_itemData) return;
    switch (BuildItemState::Get(_itemData->key)) {
        case ItemState::Selected:
            // Also registers this button as the current one, which lets the next choice find it
            // and un-choose it.
            BecomeChosen();
            SetActive(adContainer.Get(), false);
            SetActive(cashContainer.Get(), false);
            break;
        case ItemState::Locked:
            SetPurchaseType();
            break;
        default:
            break;
    }
}

// Decides what a click on a locked variant will do and records it in _purchaseType, which Select
// reads. A Cash variant priced 500 is sold for coins at a balance of 500, but offered for a video
// at 499. The balance is read only when this runs, so the offer does not follow later changes by
// itself.
void BuildModeCategoryItem::SetPurchaseType() {
    switch (_itemData->purchaseType) {
        case PurchaseType::None:
            // A free variant is chosen the first time it is listed.
            BecomeChosen();
            return;
        case PurchaseType::Cash:
            if (UserPrefs::totalCash() >= _itemData->purchasePrice) {
                SetActive(cashContainer.Get(), true);
                if (eng::Text* text = cashAmount.Get())
                    text->SetText(std::to_string(_itemData->purchasePrice));
                _purchaseType = PurchaseType::Cash;
                return;
            }
            // Too few coins: the variant is offered for a video instead.
            [[fallthrough]];
        case PurchaseType::Ad:
            SetActive(adContainer.Get(), true);
            _purchaseType = PurchaseType::Ad;
            return;
        default:
            return;
    }
}

// Saves Unlocked whatever the state was before, so call it only for a variant that is already
// owned; on a locked one it would grant ownership.
void BuildModeCategoryItem::DeSelect() {
    if (_itemData) BuildItemState::Set(_itemData->key, ItemState::Unlocked);
    SetActive(selectedContainer.Get(), false);
}

// Goes by the saved state, not by what the button shows. A click on the variant that is already
// chosen falls to the default and does nothing.
void BuildModeCategoryItem::Select() {
    if (!_itemData) return;
    switch (BuildItemState::Get(_itemData->key)) {
        case ItemState::Locked:
            if (_purchaseType == PurchaseType::Cash)
                BuyWithCash();
            else if (_purchaseType == PurchaseType::Ad)
                BuyWithAd();
            return;
        case ItemState::Unlocked:
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
            BecomeChosen();
            // Raised for a plain change of choice too, because BuildModeObject swaps its model on
            // this event. It must follow BecomeChosen, as the listener reads the saved states.
            EventManager::BuildMode::OnPurchase.Raise(_itemData->key);
            return;
        default:
            return;
    }
}

void BuildModeCategoryItem::BuyWithCash() {
    const int price = _itemData->purchasePrice;
    // The balance is tested again because coins may have been spent since SetPurchaseType made the
    // offer.
    if (UserPrefs::totalCash() < price) {
        if (Toast* toast = Toast::current()) toast->Show("Insufficient Cash", kToastSeconds, false);
        return;
    }
    eng::Transform* counter = EventManager::UI::GetCashTransform.Raise().value_or(nullptr);
    const eng::Vector3 from = counter ? counter->position() : eng::Vector3{0.f};
    EventManager::Economy::ConsumeCash.Raise(price, from, &transform(), CanvasType::Overlay);
    // Copied beforehand, like price, so the resource event below does not read _itemData after the
    // purchase listeners have run.
    const BuildItemType key = _itemData->key;
    PurchaseSuccess();
    eng::sdk::GameAnalyticsSdk::AddResourceEvent(eng::sdk::ResourceFlowType::Sink, "Coin",
                                                 static_cast<float>(price), "BuildMode", game::ToString(key));
}

void BuildModeCategoryItem::BuyWithAd() {
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("BuildModeCategoryItem: no ads facade; {} not offered", kAdPlacement);
        return;
    }
    // The callback holds the data by shared ownership and the button by Ref instead of capturing
    // this, so the reward can still be granted after the panel has been destroyed.
    auto data = _itemData;
    eng::Ref<BuildModeCategoryItem> self(this);
    ads->ShowRewardedVideo([data, self] { PurchaseSuccess(data, self); }, nullptr, kAdPlacement);
}

void BuildModeCategoryItem::PurchaseSuccess() {
    PurchaseSuccess(_itemData, eng::Ref<BuildModeCategoryItem>(this));
}

void BuildModeCategoryItem::PurchaseSuccess(std::shared_ptr<BuildModeCategoryItemData> data,
                                            eng::Ref<BuildModeCategoryItem> button) {
    if (!data) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::TaskDone, 1.f);
    // A live button means the current choice can be un-chosen through the panel; otherwise the
    // category's saved states are searched.
    if (button)
        DeSelectChosen();
    else
        UnchooseOthersOfCategory(data->key);
    UI_BuildMode::currentSelectedItem = button;
    // Saved before OnPurchase is raised, since BuildModeObject::OnSelect reads the state back to
    // pick the model to show.
    BuildItemState::Set(data->key, ItemState::Selected);
    EventManager::BuildMode::OnPurchase.Raise(data->key);
    if (BuildModeCategoryItem* b = button.Get()) {
        // Finds the state Selected, so it hides the price containers and shows the selected one.
        b->SetUIState();
        ZelkCoreSDK::LogDesignEvent("Gameplay:UI:BuildMode:Purchase");
    }
}

// _itemData and _purchaseType are not listed; Init and SetPurchaseType fill them at run time.
void BuildModeCategoryItem::Reflect(eng::FieldTable<BuildModeCategoryItem>& f) {
    f.Add("button", &BuildModeCategoryItem::button)
        .Add("itemImage", &BuildModeCategoryItem::itemImage)
        .Add("adContainer", &BuildModeCategoryItem::adContainer)
        .Add("cashContainer", &BuildModeCategoryItem::cashContainer)
        .Add("cashAmount", &BuildModeCategoryItem::cashAmount)
        .Add("selectedContainer", &BuildModeCategoryItem::selectedContainer);
}

}  // namespace game
