/*
 * Runs a row of offer cards from filling to reward. SetOffers deals the locked items out to the
 * cards, and BindCards ties each rewarded button to OnClickRAd, which shows the video and hands
 * over to OnReward. The click and reward steps are static and find the strip through a resolver,
 * because the host may be destroyed while a video plays. What the grant needs (item, log name,
 * callbacks) is therefore copied along, and the strip itself is used only for what is seen on
 * screen.
 */
#include "game/rewards/PanelOffers.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/EventManager.h"
#include "game/rewards/OfferGrant.h"
#include "game/rewards/OfferItem.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

// With five cards and three locked items, cards 0 to 2 show items, card 3 shows 300 coins and card
// 4 is hidden. The caller's list is left filtered and shuffled.
void PanelOffers::SetOffers(std::vector<PopupOfferItem>& allItems,
                            const std::vector<eng::Ref<OfferItem>>& allOffers) {
    OfferGrant::KeepLocked(allItems);
    OfferGrant::Shuffle(allItems);
    const size_t items = std::min(allItems.size(), allOffers.size());
    for (size_t i = 0; i < items; ++i) {
        if (OfferItem* card = allOffers[i].Get()) {
            card->ShowItem(allItems[i]);
            card->Animate();
        }
    }
    // Enough items for every card means no coin card; returning here also keeps the index below
    // within range.
    if (items == allOffers.size()) return;
    if (OfferItem* card = allOffers[items].Get()) {
        card->ShowCash(cashSprite, CashReward);
        card->Animate();
    }
    for (size_t i = items + 1; i < allOffers.size(); ++i)
        if (OfferItem* card = allOffers[i].Get()) card->gameObject().SetActive(false);
}

// The listener reads the card's item at the moment of the press, so refilling a card needs no new
// binding. Calling this twice without ClearOffers would add a second listener to each button, and
// one press would then ask for two videos.
void PanelOffers::BindCards(eng::Behaviour* owner, Resolver self, Callbacks onRewardReceived) {
    for (const eng::Ref<OfferItem>& ref : customizationOffers) {
        OfferItem* card = ref.Get();
        eng::Button* button = card ? card->rAdBtn.Get() : nullptr;
        if (!button) continue;
        eng::Ref<OfferItem> cardRef(card);
        eng::Ref<eng::Button> buttonRef(button);
        button->onClick.AddListener(owner, [self, cardRef, buttonRef, onRewardReceived] {
            OfferItem* pressed = cardRef.Get();
            PanelOffers* strip = self();
            if (!pressed || !strip) return;
            // Taken before the video, so a reward that arrives at once switches off this button.
            strip->lastClicked = buttonRef;
            OnClickRAd(self, pressed->item.data, onRewardReceived);
        });
    }
}

void PanelOffers::ClearOffers() {
    for (const eng::Ref<OfferItem>& ref : customizationOffers)
        if (OfferItem* card = ref.Get())
            if (eng::Button* button = card->rAdBtn.Get()) button->onClick.RemoveAllListeners();
}

void PanelOffers::DisableOffers() {
    for (const eng::Ref<OfferItem>& ref : customizationOffers)
        if (OfferItem* card = ref.Get())
            if (eng::Button* button = card->rAdBtn.Get()) button->SetInteractable(false);
}

// The click is logged before the ads facade is looked up, so it counts even when no video can be
// shown. A card without item data does nothing.
void PanelOffers::OnClickRAd(const Resolver& self, std::shared_ptr<CustomizationItemSO> item,
                             const Callbacks& onRewardReceived) {
    PanelOffers* strip = self();
    if (!strip || !item) return;
    // Copied out of the strip, since the reward callback still needs the name if the strip has
    // gone by then.
    const std::string logString = strip->LOGSTRING;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:" + logString + ":Offer:Click");
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the offer is not shown", logString);
        return;
    }
    // The lambda shares ownership of the item, which keeps it alive until the reward arrives, even
    // if the card is refilled or destroyed.
    ads->ShowRewardedVideo(
        [self, logString, item, onRewardReceived] { OnReward(self, logString, item, onRewardReceived); }, {},
        logString);
}

// Grants first and touches the strip afterwards, so the player's reward does not depend on the
// panel. The resolver is asked again here because the answer from the click may be out of date.
void PanelOffers::OnReward(const Resolver& self, const std::string& logString,
                           const std::shared_ptr<CustomizationItemSO>& item,
                           const Callbacks& onRewardReceived) {
    PanelOffers* strip = self();
    // The id alone tells coins from items; for coins the price field is the amount to pay.
    const bool cash = item->itemId == PopupOfferItem::CashRewardId;
    if (cash)
        OfferGrant::PayCash(item->price);
    else
        OfferGrant::GrantItem(item->itemId);
    if (!cash) EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ItemUnlock, 1.f);
    if (strip) {
        if (cash)
            strip->SwitchOffLastClicked();
        else
            strip->RewardItem(*item);
        // Set before the callbacks run, so a host can already see it from the first one.
        strip->isRewarded = true;
    } else {
        // The panel went while the video played; the reward stands, only its show is lost.
        ZelkCoreSDK::LogDesignEvent("Error:Close:" + logString + ":rAd");
    }
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:" + logString + ":Offer:Claim");
    // Callbacks go by position: the first runs at once, the second after LateCallbackDelay. Either
    // may be absent or empty, and a longer list is ignored past the second.
    if (!onRewardReceived.empty() && onRewardReceived[0]) onRewardReceived[0]();
    if (onRewardReceived.size() > 1 && onRewardReceived[1])
        eng::Tween::DelayedCall(LateCallbackDelay, onRewardReceived[1]);
}

void PanelOffers::SwitchOffLastClicked() {
    if (eng::Button* button = lastClicked.Get()) button->SetInteractable(false);
    // Forgets the button, so a later call without a new press switches nothing off.
    lastClicked = {};
}

// Shows the granted item for a moment. The grant has already been made, so a missing preview layer
// costs only the show and is logged.
void PanelOffers::RewardItem(const CustomizationItemSO& item) {
    SwitchOffLastClicked();
    eng::SceneObject* parent = rewardParent.Get();
    eng::Transform* preview = rewardPreview.Get();
    if (!parent || !preview) {
        ZelkCoreSDK::LogDesignEvent("Error:Close:" + LOGSTRING + ":rAd");
        return;
    }
    if (eng::Image* icon = rewardIcon.Get()) {
        icon->SetSpriteName(item.previewImage);
        icon->SetNativeSize();
    }
    parent->SetActive(true);
    // Starts from zero on each grant, so the preview grows from nothing whatever scale it was left
    // at.
    preview->SetLocalScale(eng::Vector3(0.f));
    eng::Ref<eng::SceneObject> parentRef(parent);
    // Grows for 0.5 seconds, holds for 2 and shrinks for 0.5: three seconds in all, the same as
    // LateCallbackDelay, so the host's second callback comes as the preview closes. A change to
    // one of these times needs the other checked.
    eng::Tween::Sequence()
        .Append(eng::DOScale(*preview, PreviewScale, PreviewGrowSeconds))
        .AppendInterval(PreviewHoldSeconds)
        .Append(eng::DOScale(*preview, 0.f, PreviewGrowSeconds))
        .AppendCallback([parentRef] {
            if (eng::SceneObject* p = parentRef.Get()) p->SetActive(false);
        })
        .SetUpdate(true)
        .Play();
}

void PanelOffers::Reflect(eng::FieldTable<PanelOffers>& f) {
    f.Add("LOGSTRING", &PanelOffers::LOGSTRING)
        .Add("cashSprite", &PanelOffers::cashSprite)
        .Add("customizationItems", &PanelOffers::customizationItems)
        .Add("customizationOffers", &PanelOffers::customizationOffers)
        .Add("rewardParent", &PanelOffers::rewardParent)
        .Add("rewardPreview", &PanelOffers::rewardPreview)
        .Add("rewardIcon", &PanelOffers::rewardIcon);
}

}  // namespace game
