/*
 * Carries a popup from opening to removal. Enabling wires the buttons, Init hands over the close
 * callback and the ad options, and a close click may show an interstitial before CloseSequence
 * shrinks the popup and destroys it. The close callback runs from OnDisable, not from the click.
 * _closing marks the one-way step into closing, after which clicks and late ad callbacks do
 * nothing.
 */
#include "game/rewards/UI_BasePopup.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EventManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/UIPanel.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/rewards/SquareBannerSide.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

void UI_BasePopup::OnEnable() {
    AddListeners();
    OnPopupOpen();
}

void UI_BasePopup::OnDisable() {
    RemoveListeners();
    // Reported before the resume, so time runs again only when this was the last panel open.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    // The member is emptied before the call, so the callback runs once even if it leads back here.
    if (std::function<void()> onClose = std::exchange(_onCloseAction, nullptr)) onClose();
}

void UI_BasePopup::Init(std::function<void()> onClose, bool showAdOnClose, bool canShowSqBanner) {
    _onCloseAction = std::move(onClose);
    _showAdOnClose = showAdOnClose;
    _canShowSqBanner = canShowSqBanner;
    if (_canShowSqBanner) ShowSqBanner();
}

// Paired with RemoveListeners over enable and disable; without the removal a re-enabled popup
// would answer a click twice.
void UI_BasePopup::AddListeners() {
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_BasePopup::OnClickClose);
    if (eng::Button* b = rewadedBtn.Get()) b->onClick.AddListener(this, &UI_BasePopup::OnClickRewarded);
}

void UI_BasePopup::RemoveListeners() {
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListener(this, &UI_BasePopup::OnClickClose);
    if (eng::Button* b = rewadedBtn.Get()) b->onClick.RemoveListener(this, &UI_BasePopup::OnClickRewarded);
}

void UI_BasePopup::ShowSqBanner() {
    // Sent before the loaded check, so it counts attempts too; no answer to the check means not
    // loaded.
    eng::sdk::GameAnalyticsSdk::AddDesignEvent("ZelkCore:GoogleMobileAds:Native:Show");
    if (!EventManager::AdEvents::IsSquareBannerLoaded.Raise().value_or(false)) return;
    SetUIForSqBanner();
    EventManager::AdEvents::ShowSquareBanner.Raise(BannerPosition::BottomLeft);
}

void UI_BasePopup::SetUIForSqBanner() {
    // A pivot x of 1.15 leaves a gap of 0.15 of the container's width to the right edge: 60 units
    // at a width of 400.
    PlaceBesideSquareBanner(popupContainer.Get(), 1.15f);
}

void UI_BasePopup::OnClickClose() {
    if (_closing) return;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 0.75f);
    PopUpManager::SetPopUpDisabled(false);
    if (_showAdOnClose && AggressiveAdsManager::IsAggressiveAdReady.Raise().value_or(false)) {
        // The popup stays until the ad's callback; the Ref covers its being destroyed in the
        // meantime.
        eng::Ref<UI_BasePopup> self(this);
        MenuAds::ShowInterstitial(
            [self] {
                if (UI_BasePopup* p = self.Get()) p->CloseSequence();
            },
            GetAdPlacement());
        return;
    }
    CloseSequence();
}

void UI_BasePopup::OnClickRewarded() {
    if (_closing) return;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 0.75f);
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the reward is not offered", transform().Path());
        return;
    }
    eng::Ref<UI_BasePopup> self(this);
    ads->ShowRewardedVideo(
        [self] {
            // A reward that arrives after closing began is dropped.
            if (UI_BasePopup* p = self.Get(); p && !p->_closing) p->Reward();
        },
        {}, GetAdPlacement());
}

void UI_BasePopup::CloseSequence() {
    // The interstitial's callback and a reward can both arrive; the popup goes once.
    if (_closing) return;
    _closing = true;
    EventManager::AdEvents::HideSquareBanner.RaiseIfHeard();
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->interactable = false;
    eng::Ref<UI_BasePopup> self(this);
    // OnPopupClose needs the popup still in place, so it comes before Destroy.
    auto finish = [self] {
        UI_BasePopup* p = self.Get();
        if (!p) return;
        p->OnPopupClose();
        p->world().Destroy(&p->gameObject());
    };
    eng::RectTransform* rect = popupContainer.Get();
    // Without a container there is nothing to shrink, and the popup goes at once.
    if (!rect) {
        finish();
        return;
    }
    // SetUpdate(true) lets the shrink run on unscaled time: this class raises ResumeTimeScale only
    // in OnDisable, so game time may still be stopped here.
    eng::DOScale(*rect, 0.f, CloseSeconds).SetUpdate(true).OnComplete(finish);
}

void UI_BasePopup::Reflect(eng::FieldTable<UI_BasePopup>& f) {
    f.Add("closeBtn", &UI_BasePopup::closeBtn)
        .Add("rewadedBtn", &UI_BasePopup::rewadedBtn)
        .Add("canvasGroup", &UI_BasePopup::canvasGroup)
        .Add("popupContainer", &UI_BasePopup::popupContainer);
}

}  // namespace game
