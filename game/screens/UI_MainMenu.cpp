/*
 * Runs the menu screen: while enabled it listens to its buttons, to remote-configuration updates
 * and to the events through which other code opens a panel or asks for the cash transform. Play
 * starts the game directly or through an interstitial whose callback starts it, depending on a
 * switch that GetRemoteData refreshes. Both ways meet in StartGame, which loads the gameplay scene
 * and fades the screen. Settings, customisation and shop go through LoadPanel, the method that
 * also serves the open-panel event.
 */
#include "game/screens/UI_MainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/RemoteValue.h"
#include "game/rewards/InternetConnectivityDetector.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCorePrefs.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

void UI_MainMenu::OnEnable() {
    if (eng::Button* b = playBtn.Get()) b->onClick.AddListener(this, &UI_MainMenu::OnPlay);
    if (eng::Button* b = settingsBtn.Get()) b->onClick.AddListener(this, &UI_MainMenu::OnSettings);
    if (eng::Button* b = customizeBtn.Get()) b->onClick.AddListener(this, &UI_MainMenu::OnCustomize);
    if (eng::Button* b = shopBtn.Get()) b->onClick.AddListener(this, &UI_MainMenu::OnShop);
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &UI_MainMenu::GetRemoteData);
    EventManager::UI::GetCashTransform.Attach(this, &UI_MainMenu::GetCashTransform);
    EventManager::UI::OpenPanel.Attach(this, &UI_MainMenu::LoadPanel);
    ZelkCoreSDK::LogDesignEvent("MainMenu:Open");
}

void UI_MainMenu::OnDisable() {
    if (eng::Button* b = playBtn.Get()) b->onClick.RemoveListener(this, &UI_MainMenu::OnPlay);
    if (eng::Button* b = customizeBtn.Get()) b->onClick.RemoveListener(this, &UI_MainMenu::OnCustomize);
    // Clears the button's whole list, including listeners added by other code, unlike the paired
    // removals above.
    if (eng::Button* b = settingsBtn.Get()) b->onClick.RemoveAllListeners();
    if (eng::Button* b = shopBtn.Get()) b->onClick.RemoveAllListeners();
    ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(this, &UI_MainMenu::GetRemoteData);
    EventManager::UI::GetCashTransform.Detach(this, &UI_MainMenu::GetCashTransform);
    EventManager::UI::OpenPanel.Detach(this, &UI_MainMenu::LoadPanel);
    ZelkCoreSDK::LogDesignEvent("MainMenu:Close");
}

void UI_MainMenu::Start() {
    // Without the gate the menu carries on; only the connection check is left out.
    if (InternetConnectivityDetector* gate = InternetConnectivityDetector::Instance())
        gate->CheckInternet();
    else
        eng::Log::Warning("UI_MainMenu: no internet gate to check the connection");
}

eng::SceneObject* UI_MainMenu::LoadPanel(UIPanels panel, CanvasType canvasType) {
    // A panel value with no template gives the caller null, and nothing is created.
    const char* name = FindPanelTemplate(panel);
    return name ? eng::Resources::Instantiate(name, GetCanvasType(canvasType)) : nullptr;
}

void UI_MainMenu::GetRemoteData() {
    // A value that is not a whole number keeps the switch as it is.
    const std::string text = eng::sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString(LoadingAdKey, "0");
    // The present switch goes in as the fallback: when it is on, "abc" gives 1 and keeps it on,
    // while "2" is a valid number other than 1 and turns it off.
    _canShowLoadingAd = RemoteValue::IntOr(text, _canShowLoadingAd ? 1 : 0) == 1;
    eng::Log::Info("Zelk >> Remote >> canShowLoadingAd {0}", _canShowLoadingAd);
}

void UI_MainMenu::OnPlay() {
    ZelkCoreSDK::LogDesignEvent("MainMenu:StartGame:Click");
    // Comes before the choice below, so the menu is already deaf to touches while an ad is pending
    // or the scene loads.
    if (eng::GraphicRaycaster* r = graphicRaycaster.Get()) r->SetEnabled(false);
    // A first launch goes straight into the game even with the switch on.
    if (!_canShowLoadingAd || ZelkCorePrefs::Instance().isFirstLaunch) {
        StartGame();
        return;
    }
    ZelkCoreSDK::LogDesignEvent("MainMenu:LoadingAd:Start");
    eng::Ref<UI_MainMenu> self(this);
    MenuAds::ShowInterstitial(
        [self] {
            // The menu may be gone by the time the ad ends; the reference is then empty and no
            // scene is loaded.
            if (UI_MainMenu* menu = self.Get()) menu->StartGame();
        },
        "LoadingAd");
}

void UI_MainMenu::StartGame() {
    if (_canShowLoadingAd) ZelkCoreSDK::LogDesignEvent("MainMenu:LoadingAd:Complete");
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // The load may hand back nothing, hence the test. Activation is allowed at once, so the scene
    // change does not wait for the fade below.
    if (auto operation = eng::SceneManager::LoadSceneAsync(GameplayScene))
        operation->allowSceneActivation = true;
    // Waits 1 second, then takes 2 to reach full opacity, so black is complete 3 seconds after
    // this call if the menu lasts that long.
    if (eng::Image* fade = fadeToBlack.Get()) eng::DOFade(*fade, 1.f, 2.f).SetDelay(1.f);
}

void UI_MainMenu::OnSettings() {
    ZelkCoreSDK::LogDesignEvent("MainMenu:Settings:Click");
    LoadPanel(UIPanels::UI_SettingsPanel, CanvasType::ScreenSpace);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
}

void UI_MainMenu::OnCustomize() {
    LoadPanel(UIPanels::UI_Customization, CanvasType::ScreenSpace);
}

void UI_MainMenu::OnShop() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    LoadPanel(UIPanels::UI_Shop, CanvasType::ScreenSpace);
}

void UI_MainMenu::TestShowInterstitial() {
    MenuAds::ShowInterstitial([] { eng::Log::Error("Done"); }, "TestShowInterstitial");
}

void UI_MainMenu::Reflect(eng::FieldTable<UI_MainMenu>& f) {
    f.Add("graphicRaycaster", &UI_MainMenu::graphicRaycaster)
        .Add("playBtn", &UI_MainMenu::playBtn)
        .Add("settingsBtn", &UI_MainMenu::settingsBtn)
        .Add("customizeBtn", &UI_MainMenu::customizeBtn)
        .Add("shopBtn", &UI_MainMenu::shopBtn)
        .Add("taskBtn", &UI_MainMenu::taskBtn)
        .Add("safeArea", &UI_MainMenu::safeArea)
        .Add("fadeToBlack", &UI_MainMenu::fadeToBlack)
        .Add("cashTransform", &UI_MainMenu::cashTransform);
}

void Promoter::OpenURL(const std::string& url) {
    eng::Device::OpenURL(url);
}

}  // namespace game
