/*
 * Runs a popup that offers one outfit the player has not unlocked, drawn at random, for a rewarded
 * video. Init narrows the list to locked outfits, picks one and shows its sprite, or closes the
 * popup if none is left. The video callback goes to RewardUser, which grants the outfit first and
 * then plays a preview that ends in ClosePanel. The close button leads there too, by way of an
 * interstitial or a shrink, while _closing and _closed keep these exits from overlapping.
 */
#include "game/rewards/UI_PopUp_SpecialOutfits.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/OfferGrant.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
// Logged when ClosePanel is called on an object that is already being destroyed.
constexpr const char* kCloseError = "Error:Close:SpecialOutfit";
// Logged when the outfit was granted but could not be shown, either because the popup had closed
// or because it has no preview.
constexpr const char* kRewardError = "Error:Close:SpecialOutfit:rAd";
}  // namespace

void PopupOutfitItem::Reflect(eng::FieldTable<PopupOutfitItem>& f) {
    f.Add("data", &PopupOutfitItem::data)
        .Add("uiSprite", &PopupOutfitItem::uiSprite)
        .Add("rewardPreview", &PopupOutfitItem::rewardPreview);
}

// Both buttons are bound here, before Init has chosen an outfit; OnClickRAd ignores presses until
// there is one to offer.
void UI_PopUp_SpecialOutfits::OnEnable() {
    if (eng::Button* b = rAdBtn.Get()) b->onClick.AddListener(this, &UI_PopUp_SpecialOutfits::OnClickRAd);
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_PopUp_SpecialOutfits::OnClickClose);
    eng::WaypointIndicator::HideAll();
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
}

void UI_PopUp_SpecialOutfits::OnDisable() {
    // Either the panel component reports the close or the event is raised directly, so listeners
    // hear of it once.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    eng::WaypointIndicator::ShowAll();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    if (eng::Button* b = rAdBtn.Get()) b->onClick.RemoveListeners(this);
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListeners(this);
}

void UI_PopUp_SpecialOutfits::Init(std::vector<PopupOutfitItem>& allItems) {
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:SpecialOutfits:Show");
    if (eng::Button* b = closeBtn.Get()) {
        eng::Transform& t = b->transform();
        // The close button is invisible at first and grows in after CloseButtonDelay. The tween
        // runs off the time scale because OnEnable has asked for a pause.
        t.SetLocalScale(eng::Vector3(0.f));
        eng::DOScale(t, 1.f, 0.5f).SetDelay(CloseButtonDelay).SetUpdate(true);
    }
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::NewTask, 1.f);
    // Filters the caller's list in place; the popup then works on its own copy, so later changes
    // to that list do not affect the offer.
    OfferGrant::KeepLocked(allItems);
    items = allItems;
    if (items.empty()) {
        // An opener is to ask first; one that did not gets a popup that leaves again at once.
        eng::Log::Warning("{}: no locked outfit to offer; the popup closes", transform().Path());
        ClosePanel();
        return;
    }
    // Drawn after the empty check, because the index must refer to an existing entry of items.
    selectedOutfit = static_cast<int>(OfferGrant::Draw(items.size()));
    if (eng::Image* image = sprite.Get()) {
        image->SetSpriteName(items[static_cast<size_t>(selectedOutfit)].uiSprite);
        image->SetNativeSize();
    }
}

// The pointer refers into items and is valid only until that list changes, which is why the video
// callback takes a copy instead.
const PopupOutfitItem* UI_PopUp_SpecialOutfits::Offered() const {
    if (selectedOutfit < 0 || static_cast<size_t>(selectedOutfit) >= items.size()) return nullptr;
    return &items[static_cast<size_t>(selectedOutfit)];
}

void UI_PopUp_SpecialOutfits::OnClickRAd() {
    const PopupOutfitItem* offered = Offered();
    // The data check also protects RewardUser, which reads the item id through this pointer
    // without testing it again.
    if (_closing || !offered || !offered->data) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:SpecialOutfits:Rewarded:Click");
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the outfit is not offered", transform().Path());
        return;
    }
    // The Ref lets the callback find out whether the popup still exists, and the copied outfit
    // keeps the reward independent of it.
    eng::Ref<UI_PopUp_SpecialOutfits> self(this);
    ads->ShowRewardedVideo(
        [self, outfit = *offered] {
            RewardUser(self, outfit);
            ZelkCoreSDK::LogDesignEvent("Gameplay:UI:SpecialOutfits:Rewarded:Claim");
        },
        {}, RewardedPlacement);
}

// Static, so it can run without a popup. Granting and showing are separate steps, and a missing
// popup or preview loses only the second.
void UI_PopUp_SpecialOutfits::RewardUser(eng::Ref<UI_PopUp_SpecialOutfits> self, PopupOutfitItem outfit) {
    // The outfit is the player's even when the popup is gone by the time the video pays.
    OfferGrant::GrantItem(outfit.data->itemId);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ItemUnlock, 1.f);
    UI_PopUp_SpecialOutfits* popup = self.Get();
    if (!popup || popup->_closed) {
        eng::Log::Warning("UI_PopUp_SpecialOutfits: gone before the granted outfit could be shown");
        ZelkCoreSDK::LogDesignEvent(kRewardError);
        return;
    }
    // From here the close and video buttons are ignored, so the preview plays to its end and
    // closes the popup itself.
    popup->_closing = true;
    if (eng::Image* image = popup->sprite.Get()) image->gameObject().SetActive(false);
    if (eng::Image* icon = popup->rewardPreviewIcon.Get()) {
        icon->SetSpriteName(outfit.rewardPreview);
        icon->SetNativeSize();
    }
    eng::Transform* preview = popup->rewardPreview.Get();
    if (!preview) {
        eng::Log::Warning("{}: no reward preview to show the outfit", popup->transform().Path());
        ZelkCoreSDK::LogDesignEvent(kRewardError);
        popup->ClosePanel();
        return;
    }
    // The preview grows for 0.5 s, holds for 2 s and shrinks for 2 s, 4.5 s in all before the
    // closing callback. It starts from zero so that the first tween has something to grow from.
    preview->SetLocalScale(eng::Vector3(0.f));
    eng::Tween::Sequence()
        .Append(eng::DOScale(*preview, 1.f, 0.5f))
        .AppendInterval(2.f)
        .Append(eng::DOScale(*preview, 0.f, 2.f))
        .AppendCallback([self] {
            if (UI_PopUp_SpecialOutfits* p = self.Get()) p->ClosePanel();
        })
        .SetUpdate(true)
        .Play();
}

void UI_PopUp_SpecialOutfits::OnClickClose() {
    if (_closing) return;
    // Set before either exit starts, so a second press cannot request another ad or another
    // shrink.
    _closing = true;
    eng::Ref<UI_PopUp_SpecialOutfits> self(this);
    auto close = [self] {
        if (UI_PopUp_SpecialOutfits* p = self.Get()) p->ClosePanel();
    };
    // If nobody answers the query, no ad is shown. When one is, closing is left to its callback
    // and the shrink is skipped.
    if (AggressiveAdsManager::IsAggressiveAdReady.Raise().value_or(false)) {
        MenuAds::ShowInterstitial(close, SkipPlacement);
        return;
    }
    if (eng::CanvasGroup* group = panelCanvas.Get()) group->interactable = false;
    eng::Transform* body = container.Get();
    // With no container to shrink, the popup closes at once, as no tween would call back.
    if (!body) {
        close();
        return;
    }
    eng::DOScale(*body, 0.f, CloseSeconds).SetEase(eng::Ease::InQuad).SetUpdate(true).OnComplete(close);
}

// Takes effect once. A tween or ad callback arriving later finds _closed set and returns before
// logging or destroying again.
void UI_PopUp_SpecialOutfits::ClosePanel() {
    if (_closed) return;
    if (gameObject().IsDestroying()) {
        ZelkCoreSDK::LogDesignEvent(kCloseError);
        return;
    }
    _closed = _closing = true;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:SpecialOutfits:Close:Click");
    world().Destroy(&gameObject());
}

// Registers the scene references by name. The item list and the selected index are left out
// because Init sets them.
void UI_PopUp_SpecialOutfits::Reflect(eng::FieldTable<UI_PopUp_SpecialOutfits>& f) {
    f.Add("closeBtn", &UI_PopUp_SpecialOutfits::closeBtn)
        .Add("rAdBtn", &UI_PopUp_SpecialOutfits::rAdBtn)
        .Add("sprite", &UI_PopUp_SpecialOutfits::sprite)
        .Add("rewardPreview", &UI_PopUp_SpecialOutfits::rewardPreview)
        .Add("rewardPreviewIcon", &UI_PopUp_SpecialOutfits::rewardPreviewIcon)
        .Add("panelCanvas", &UI_PopUp_SpecialOutfits::panelCanvas)
        .Add("container", &UI_PopUp_SpecialOutfits::container);
}

}  // namespace game
