#include "game/screens/UI_PausePanel.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/ToggleButton.h"
#include "game/framework/UIPanel.h"
#include "game/screens/PanelOptions.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {
void Listen(const eng::Ref<eng::Button>& button, UI_PausePanel* owner, void (UI_PausePanel::*method)()) {
    if (eng::Button* b = button.Get()) b->onClick.AddListener(owner, method);
}
void Unlisten(const eng::Ref<eng::Button>& button) {
    if (eng::Button* b = button.Get()) b->onClick.RemoveAllListeners();
}
}  // namespace

void UI_PausePanel::OnEnable() {
    // Game time is stopped while this panel is up, so its slides run on real time.
    PanelOptions::Bind(*this, {versionText, musicSlider, soundSlider, hapticsBtn}, true,
                       "Gameplay:UI:PausePanel:Haptics:Click");
    Listen(homeBtn, this, &UI_PausePanel::OnHome);
    Listen(retryBtn, this, &UI_PausePanel::OnRetry);
    Listen(resumeBtn, this, &UI_PausePanel::OnResume);
    Listen(shopBtn, this, &UI_PausePanel::OnShop);
    Listen(customizationBtn, this, &UI_PausePanel::OnCustomization);
    offers.SetOffers(offers.customizationItems, offers.customizationOffers);
    offers.SetListeners(*this, &UI_PausePanel::offers, {});
    eng::WaypointIndicator::HideAll();
}

void UI_PausePanel::OnDisable() {
    PanelOptions::Unbind({versionText, musicSlider, soundSlider, hapticsBtn});
    Unlisten(homeBtn);
    Unlisten(retryBtn);
    Unlisten(resumeBtn);
    Unlisten(shopBtn);
    Unlisten(customizationBtn);
    offers.ClearOffers();
    eng::WaypointIndicator::ShowAll();
}

bool UI_PausePanel::IsOpen(const eng::World& world) {
    for (UI_PausePanel* p : world.FindObjectsOfType<UI_PausePanel>(true))
        if (!p->gameObject().IsDestroying()) return true;
    return false;
}

void UI_PausePanel::Lock() {
    if (eng::GraphicRaycaster* r = graphicRaycaster.Get()) r->SetEnabled(false);
    for (const eng::Ref<eng::Button>* button : {&resumeBtn, &homeBtn, &retryBtn})
        if (eng::Button* b = button->Get()) b->SetInteractable(false);
}

void UI_PausePanel::OnResume() {
    // A second press, or Esc while the interstitial is up, must not ask for another ad.
    Lock();
    eng::Ref<UI_PausePanel> self(this);
    // Only an explicit yes from the forced-interstitial gate puts an ad before the game.
    if (MenuAds::IsAggressiveAdReady.Raise().value_or(false))
        MenuAds::ShowInterstitial([self] { ResumeStep(self); }, "PausePanelResume");
    else
        ResumeStep(self);
}

void UI_PausePanel::ResumeStep(eng::Ref<UI_PausePanel> panel) {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:PausePanel:Resume:Click");
    // The close is reported before the resume, so the game manager sees no panel open. A panel that
    // is already gone reported its close when it went.
    if (UI_PausePanel* p = panel.Get()) UIPanel::CloseOrDestroy(p->gameObject());
    EventManager::Game::ResumeTimeScale.Raise();
}

void UI_PausePanel::OnHome() {
    LeaveTo(2, "Gameplay:UI:PausePanel:Home:Click", "ClickHomePause");
}

void UI_PausePanel::OnRetry() {
    LeaveTo(3, "Gameplay:UI:PausePanel:Retry:Click", "ClickRetryPause");
}

void UI_PausePanel::LeaveTo(int scene, const char* designEvent, const std::string& placement) {
    // The panel stays up until the scene changes; locked, a second press cannot report another close
    // or queue another load.
    Lock();
    ZelkCoreSDK::LogDesignEvent(designEvent);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // The panel's one close is reported now while the panel stays on screen.
    if (UIPanel* ui = gameObject().GetComponent<UIPanel>())
        ui->ReportClose();
    else
        EventManager::UI::OnUIClose.Raise();
    EventManager::Game::ResumeTimeScale.Raise();
    MenuAds::ShowInterstitial([scene] { eng::SceneManager::LoadSceneAsync(scene); }, placement);
}

void UI_PausePanel::OnShop() {
    // On the overlay with this panel: the screen-space canvas draws below it.
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_Shop, CanvasType::Overlay);
}

void UI_PausePanel::OnCustomization() {
    EventManager::UI::OpenPanel.Raise(UIPanels::UI_Customization, CanvasType::ScreenSpace);
}

void UI_PausePanel::Reflect(eng::FieldTable<UI_PausePanel>& f) {
    f.Add("musicSlider", &UI_PausePanel::musicSlider)
        .Add("soundSlider", &UI_PausePanel::soundSlider)
        .Add("hapticsBtn", &UI_PausePanel::hapticsBtn)
        .Add("homeBtn", &UI_PausePanel::homeBtn)
        .Add("retryBtn", &UI_PausePanel::retryBtn)
        .Add("resumeBtn", &UI_PausePanel::resumeBtn)
        .Add("shopBtn", &UI_PausePanel::shopBtn)
        .Add("customizationBtn", &UI_PausePanel::customizationBtn)
        .Add("versionText", &UI_PausePanel::versionText)
        .Add("graphicRaycaster", &UI_PausePanel::graphicRaycaster)
        .Add("offers", &UI_PausePanel::offers);
}

}  // namespace game
