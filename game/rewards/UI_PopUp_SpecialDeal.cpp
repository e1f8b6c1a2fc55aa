/*
 * Runs the special deals popup in two forms, the ordinary one and the day-start one, which differ
 * in banner, ad and event names. Init has to be called to filter and shuffle the items, fill the
 * cards, start the icon animation and bind the buttons. A press passes the card's current item to
 * the video or the purchase path, and the reward is granted before the popup is looked up, so it
 * does not depend on the popup still being there. _closing blocks further presses, and _closed
 * marks the request to destroy the popup.
 */
#include "game/rewards/UI_PopUp_SpecialDeal.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UIPanel.h"
#include "game/framework/UserPrefs.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/OfferGrant.h"
#include "game/rewards/OfferItem.h"
#include "game/rewards/SquareBannerSide.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
// Logged when ClosePanel finds the object already being destroyed.
constexpr const char* kCloseError = "Error:Close:SpecialDeal";
// Logged when a reward was granted but its popup has closed, or when there is no preview to show
// it with.
constexpr const char* kRewardError = "Error:Close:SpecialDeal:rAd";
}  // namespace

// Card and close listeners are not added here but in Init, once the cards are filled.
void UI_PopUp_SpecialDeal::OnEnable() {
    eng::WaypointIndicator::HideAll();
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
}

void UI_PopUp_SpecialDeal::OnDisable() {
    // Listeners were added with this popup as owner, so removal by owner clears both buttons of
    // each card without keeping handles to the lambdas.
    for (const eng::Ref<OfferItem>& ref : offers) {
        OfferItem* card = ref.Get();
        if (!card) continue;
        if (eng::Button* b = card->buyBtn.Get()) b->onClick.RemoveListeners(this);
        if (eng::Button* b = card->rAdBtn.Get()) b->onClick.RemoveListeners(this);
    }
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListeners(this);
    // The icon sequence loops without end, so it has to be stopped here before the icons it moves
    // go away.
    animSeq.Kill();
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    eng::WaypointIndicator::ShowAll();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    EventManager::AdEvents::HideSquareBanner.RaiseIfHeard();
}

std::string UI_PopUp_SpecialDeal::FormName() const {
    return _atDayStart ? "DayStartDeals" : "SpecialDeals";
}

// Order matters: _atDayStart is set before FormName is used, and the list is filtered and shuffled
// before it is copied into items, which FillCards reads. The caller's list stays changed
// afterwards.
void UI_PopUp_SpecialDeal::Init(std::vector<PopupOfferItem>& allItems, bool atDayStart) {
    if (!atDayStart) ShowSquareBannerBeside(container.Get(), 1.1f);
    _atDayStart = atDayStart;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::SpecialOffer, 1.f);
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:" + FormName() + ":Show");
    if (eng::Text* t = titleText.Get()) {
        const std::optional<int> day = EventManager::Day::GetDayNum.Raise();
        // Without an answer to the day query the title is just "Day " with no number.
        t->SetText("Day " + (day ? std::to_string(*day) : std::string()));
    }
    OfferGrant::KeepLocked(allItems);
    OfferGrant::Shuffle(allItems);
    items = allItems;
    FillCards();
    StartIconBob();
    BindButtons();
}

void UI_PopUp_SpecialDeal::FillCards() {
    for (size_t i = 0; i < offers.size(); ++i) {
        OfferItem* card = offers[i].Get();
        if (!card) continue;
        card->gameObject().SetActive(true);
        // Items fill the cards from the front and the remaining cards become coin deals sized by
        // card index. With two items and four cards, cards 2 and 3 offer 100 and 150 coins.
        if (i < items.size())
            card->ShowItem(items[i]);
        else
            card->ShowCash(cashSprite, CoinStep * static_cast<int>(i));
    }
}

// Gathers the icons that exist, so an unset card or icon leaves no gap in the wave. A previous
// sequence is killed first, so that two never move the same icons.
void UI_PopUp_SpecialDeal::StartIconBob() {
    std::vector<eng::Image*> icons;
    for (const eng::Ref<OfferItem>& ref : offers)
        if (OfferItem* card = ref.Get())
            if (eng::Image* icon = card->icon.Get()) icons.push_back(icon);
    if (icons.empty()) return;
    animSeq.Kill();
    animSeq = eng::Tween::Sequence();
    const size_t n = icons.size();
    // Each step lifts the next icon by 20 while the current one drops by 20. With three icons,
    // step 0 moves icon 1 up and icon 0 down, and step 2 wraps round to move icon 0 up and icon 2
    // down. Each icon rises once and falls once per loop, so the relative moves cancel out and the
    // row does not drift.
    for (size_t i = 0; i < n; ++i) {
        eng::Transform& rising = icons[(i + 1) % n]->transform();
        eng::Transform& falling = icons[i]->transform();
        animSeq.Append(eng::DOLocalMoveY(rising, IconBob, 1.f).SetRelative().SetEase(eng::Ease::Linear))
            .Join(eng::DOLocalMoveY(falling, -IconBob, 1.f).SetRelative().SetEase(eng::Ease::Linear));
    }
    animSeq.SetLoops(-1).SetUpdate(true).Play();
}

void UI_PopUp_SpecialDeal::BindButtons() {
    for (const eng::Ref<OfferItem>& ref : offers) {
        OfferItem* card = ref.Get();
        if (!card) continue;
        // The listener holds a Ref to the card, so a press after the card has gone does nothing.
        eng::Ref<OfferItem> cardRef(card);
        // The offer is read at the press: the card may have been filled again since.
        if (eng::Button* b = card->rAdBtn.Get())
            b->onClick.AddListener(this, [this, cardRef] {
                if (OfferItem* c = cardRef.Get()) OnClickRAd(c->item.data);
            });
        if (eng::Button* b = card->buyBtn.Get())
            b->onClick.AddListener(this, [this, cardRef] {
                if (OfferItem* c = cardRef.Get()) OnClickBuy(c->item.data);
            });
    }
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_PopUp_SpecialDeal::OnClickClose);
}

void UI_PopUp_SpecialDeal::OnClickRAd(std::shared_ptr<CustomizationItemSO> item) {
    if (_closing || !item) return;
    // The form name is copied now because the video callback may run when the popup can no longer
    // be asked for it.
    const std::string form = FormName();
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:" + form + ":Rewarded:Click");
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the deal is not offered", transform().Path());
        return;
    }
    // The callback captures the popup as a Ref but the item as a shared_ptr, which keeps the
    // item's data alive until the reward. For a cash deal the item's price is the amount paid out:
    // a price of 150 gives 150 coins.
    eng::Ref<UI_PopUp_SpecialDeal> self(this);
    ads->ShowRewardedVideo(
        [self, item, form] {
            if (item->itemId == PopupOfferItem::CashRewardId)
                RewardCash(self, item->price);
            else
                RewardItem(self, *item);
            ZelkCoreSDK::LogDesignEvent("Gameplay:UI:" + form + ":Rewarded:Claim");
        },
        {}, _atDayStart ? "DayStartDeals" : "SpecialDeal");
}

void UI_PopUp_SpecialDeal::OnClickBuy(std::shared_ptr<CustomizationItemSO> item) {
    if (_closing || !item) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:" + FormName() + ":Buy:Click");
    // Cash equal to the price is enough. Only after this check is the cash consumed and the item
    // granted.
    if (UserPrefs::totalCash() < item->price) {
        if (Toast* toast = Toast::current()) toast->Show("Out Of Cash", 1.5f, false);
        return;
    }
    EventManager::Economy::ConsumeCash.RaiseIfHeard(item->price, eng::Vector3(0.f), nullptr,
                                                    CanvasType::Overlay);
    RewardItem(eng::Ref<UI_PopUp_SpecialDeal>(this), *item);
}

// Static and given a Ref, because it may run after the popup has been destroyed. The grant and its
// sound come first and do not need the popup; everything below only shows the result.
void UI_PopUp_SpecialDeal::RewardItem(eng::Ref<UI_PopUp_SpecialDeal> self, const CustomizationItemSO& item) {
    OfferGrant::GrantItem(item.itemId);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ItemUnlock, 1.f);
    UI_PopUp_SpecialDeal* popup = self.Get();
    if (!popup || popup->_closed) {
        ZelkCoreSDK::LogDesignEvent(kRewardError);
        return;
    }
    // Blocks the buttons during the preview, so a close press cannot cut it short or start a
    // second exit.
    popup->_closing = true;
    if (eng::RectTransform* body = popup->container.Get()) body->gameObject().SetActive(false);
    if (eng::Image* icon = popup->rewardIcon.Get()) {
        icon->SetSpriteName(item.previewImage);
        icon->SetNativeSize();
    }
    eng::Transform* preview = popup->rewardPreview.Get();
    if (!preview) {
        ZelkCoreSDK::LogDesignEvent(kRewardError);
        popup->ClosePanel();
        return;
    }
    // The preview grows for 0.5 s, holds for 2 s and shrinks for 0.5 s, so the popup closes about
    // 3 s after the grant. The callback looks the popup up again, as it may have gone by then.
    preview->SetLocalScale(eng::Vector3(0.f));
    eng::Tween::Sequence()
        .Append(eng::DOScale(*preview, PreviewScale, 0.5f))
        .AppendInterval(2.f)
        .Append(eng::DOScale(*preview, 0.f, 0.5f))
        .AppendCallback([self] {
            if (UI_PopUp_SpecialDeal* p = self.Get()) p->ClosePanel();
        })
        .SetUpdate(true)
        .Play();
}

// Pays first for the same reason as RewardItem, but shows no preview: the cards are hidden and the
// popup closes at once.
void UI_PopUp_SpecialDeal::RewardCash(eng::Ref<UI_PopUp_SpecialDeal> self, int cash) {
    OfferGrant::PayCash(cash);
    // The amount reported stays 5, whatever the deal paid.
    eng::sdk::GameAnalyticsSdk::AddResourceEvent(eng::sdk::ResourceFlowType::Source, "Coin", 5.f, "Gameplay",
                                                 "UI_PopUp_SpecialDeals");
    UI_PopUp_SpecialDeal* popup = self.Get();
    if (!popup || popup->_closed) {
        ZelkCoreSDK::LogDesignEvent(kRewardError);
        return;
    }
    popup->_closing = true;
    if (eng::RectTransform* body = popup->container.Get()) body->gameObject().SetActive(false);
    popup->ClosePanel();
}

// The exit shared by the close button, the ad callback and both rewards. _closed makes repeated
// calls harmless, and setting _closing with it stops further presses.
void UI_PopUp_SpecialDeal::ClosePanel() {
    if (_closed) return;
    if (gameObject().IsDestroying()) {
        ZelkCoreSDK::LogDesignEvent(kCloseError);
        return;
    }
    _closed = _closing = true;
    ZelkCoreSDK::LogDesignEvent("Gameplay:PopUp:" + FormName() + ":Close:Click");
    world().Destroy(&gameObject());
}

void UI_PopUp_SpecialDeal::OnClickClose() {
    if (_closing) return;
    _closing = true;
    eng::Ref<UI_PopUp_SpecialDeal> self(this);
    auto close = [self] {
        if (UI_PopUp_SpecialDeal* p = self.Get()) p->ClosePanel();
    };
    // The day-start form skips the readiness query altogether and goes on to the shrink. In the
    // ordinary form, no answer counts as not ready.
    if (!_atDayStart && AggressiveAdsManager::IsAggressiveAdReady.Raise().value_or(false)) {
        MenuAds::ShowInterstitial(close, "SpecialDealSkip");
        return;
    }
    if (eng::CanvasGroup* group = panelCanvas.Get()) group->interactable = false;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 0.75f);
    eng::RectTransform* body = container.Get();
    // Without a body there is no tween whose completion could close the popup, so it is closed
    // directly.
    if (!body) {
        close();
        return;
    }
    eng::DOScale(*body, 0.f, CloseSeconds).SetEase(eng::Ease::InQuad).SetUpdate(true).OnComplete(close);
}

// Only what the scene supplies is bound. The items, the animation handle and the form are set by
// Init at run time.
void UI_PopUp_SpecialDeal::Reflect(eng::FieldTable<UI_PopUp_SpecialDeal>& f) {
    f.Add("titleText", &UI_PopUp_SpecialDeal::titleText)
        .Add("container", &UI_PopUp_SpecialDeal::container)
        .Add("closeBtn", &UI_PopUp_SpecialDeal::closeBtn)
        .Add("rewardPreview", &UI_PopUp_SpecialDeal::rewardPreview)
        .Add("rewardIcon", &UI_PopUp_SpecialDeal::rewardIcon)
        .Add("cashSprite", &UI_PopUp_SpecialDeal::cashSprite)
        .Add("panelCanvas", &UI_PopUp_SpecialDeal::panelCanvas)
        .Add("offers", &UI_PopUp_SpecialDeal::offers);
}

}  // namespace game
