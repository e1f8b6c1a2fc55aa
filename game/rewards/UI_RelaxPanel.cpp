/*
 * Runs a break panel that holds game time while it is enabled and ends by destroying its own
 * object. OnEnable wires the buttons and fills the offer strip, and OnDisable undoes this
 * whichever way the panel goes. The rewarded video's callback leads to OnReward, which pays the
 * coins and destroys the panel directly. The close button reaches ClosePanel instead, after either
 * an interstitial or a shrink animation. Callbacks that come back later hold a Ref, because the
 * panel may be gone by then.
 */
#include "game/rewards/UI_RelaxPanel.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

void UI_RelaxPanel::Awake() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::RelaxUI, 1.f);
}

void UI_RelaxPanel::OnEnable() {
    EventManager::Game::PauseTimeScale.RaiseIfHeard();
    // Clearing first keeps a repeated enable from stacking handlers; with two on the rewarded
    // button, one click would ask for two videos.
    ClearButtons();
    if (eng::Button* b = rAdButton.Get()) b->onClick.AddListener(this, &UI_RelaxPanel::OnRewardedClick);
    if (eng::Button* b = closeButton.Get()) b->onClick.AddListener(this, &UI_RelaxPanel::OnClickClose);
    if (eng::Button* b = shopButton.Get()) b->onClick.AddListener(this, &UI_RelaxPanel::OnClickShop);
    if (eng::Button* b = customizationButton.Get())
        b->onClick.AddListener(this, &UI_RelaxPanel::OnClickCustomization);
    eng::WaypointIndicator::HideAll();
    // The position is read once, so shrinking the body later doesn't move the start of the coin
    // flight.
    if (eng::Button* b = rAdButton.Get()) rAdPosition = b->transform().position();
    offers.SetOffers(offers.customizationItems, offers.customizationOffers);
    offers.SetListeners(*this, &UI_RelaxPanel::offers, {});
}

void UI_RelaxPanel::OnDisable() {
    _shrink.Kill();
    // A UIPanel component reports the close itself; without one the event is raised here. Both
    // branches run before game time resumes.
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>())
        panel->ReportClose();
    else
        EventManager::UI::OnUIClose.RaiseIfHeard();
    EventManager::Game::ResumeTimeScale.RaiseIfHeard();
    eng::WaypointIndicator::ShowAll();
    offers.ClearOffers();
    ClearButtons();
}

void UI_RelaxPanel::ClearButtons() {
    // This drops every listener on these buttons, including those added by other code.
    for (const eng::Ref<eng::Button>* button : {&rAdButton, &closeButton, &shopButton, &customizationButton})
        if (eng::Button* b = button->Get()) b->onClick.RemoveAllListeners();
}

void UI_RelaxPanel::OnRewardedClick() {
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:RelaxPanel:Rewarded:Click");
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) return;
    eng::Ref<UI_RelaxPanel> self(this);
    ads->ShowRewardedVideo(
        [self] {
            // The callback may arrive after the panel was destroyed or marked for destruction; the
            // second check keeps such a panel from paying out.
            if (UI_RelaxPanel* panel = self.Get(); panel && !panel->gameObject().IsDestroying())
                panel->OnReward();
        },
        {}, "TimeToRelaxReward");
}

void UI_RelaxPanel::OnReward() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    // If nothing answers the query the counter is null, and the coins are still added, with no
    // flight target.
    eng::Transform* counter = EventManager::UI::GetCashTransform.Raise().value_or(nullptr);
    EventManager::Economy::AddCash.RaiseIfHeard(kRewardCash, rAdPosition, counter, CanvasType::ScreenSpace);
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:RelaxPanel:Rewarded:Claim");
    eng::sdk::GameAnalyticsSdk::AddResourceEvent(eng::sdk::ResourceFlowType::Source, "Coin",
                                                 static_cast<float>(kRewardCash), "Gameplay", "RelaxPanel");
    // Destroying directly bypasses ClosePanel, so a claimed reward isn't logged as a close click.
    eng::World::Current().Destroy(&gameObject());
}

void UI_RelaxPanel::OnClickClose() {
    eng::Ref<UI_RelaxPanel> self(this);
    // A granted offer has already earned its video; the skip interstitial would be a second ad.
    if (MenuAds::IsAggressiveAdReady.Raise().value_or(false) && !offers.isRewarded) {
        // This path has no shrink or click sound; the panel stays until the ad's callback closes
        // it.
        MenuAds::ShowInterstitial(
            [self] {
                if (UI_RelaxPanel* panel = self.Get()) panel->ClosePanel();
            },
            "TimeToRelax");
        return;
    }
    // Blocks further clicks during the half-second shrink.
    if (eng::CanvasGroup* group = panelCanvas.Get()) group->interactable = false;
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 0.75f);
    eng::Transform* body = container.Get();
    if (!body) {
        ClosePanel();
        return;
    }
    // SetUpdate(true) runs the tween on unscaled time. OnEnable paused the time scale, so a scaled
    // tween would stand still and never reach ClosePanel.
    _shrink = eng::DOScale(*body, 0.f, kShrinkSeconds)
                  .SetEase(eng::Ease::InQuad)
                  .SetUpdate(true)
                  .OnComplete([self] {
                      if (UI_RelaxPanel* panel = self.Get()) panel->ClosePanel();
                  });
}

void UI_RelaxPanel::ClosePanel() {
    // A panel already being destroyed returns here, so its close is not logged again.
    if (gameObject().IsDestroying()) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:RelaxPanel:Close:Click");
    eng::World::Current().Destroy(&gameObject());
}

void UI_RelaxPanel::OnClickShop() {
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_Shop, CanvasType::Overlay);
}

void UI_RelaxPanel::OnClickCustomization() {
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_Customization, CanvasType::ScreenSpace);
}

void UI_RelaxPanel::Reflect(eng::FieldTable<UI_RelaxPanel>& f) {
    f.Add("rAdButton", &UI_RelaxPanel::rAdButton)
        .Add("closeButton", &UI_RelaxPanel::closeButton)
        .Add("shopButton", &UI_RelaxPanel::shopButton)
        .Add("customizationButton", &UI_RelaxPanel::customizationButton)
        .Add("panelCanvas", &UI_RelaxPanel::panelCanvas)
        .Add("container", &UI_RelaxPanel::container)
        .Add("offers", &UI_RelaxPanel::offers);
}

}  // namespace game
