/*
 * Wires the settings widgets each time the panel is enabled and unwires them when it is disabled,
 * so reopening does not stack a second set of handlers. PanelOptions takes the version text, both
 * sliders and the haptics toggle, and has to get the same four references in Bind and Unbind. The
 * other buttons lead to handlers here that log the click before they act.
 */
#include "game/screens/UI_SettingsPanel.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/EventManager.h"
#include "game/framework/ToggleButton.h"
#include "game/framework/UIPanel.h"
#include "game/screens/PanelOptions.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

void UI_SettingsPanel::OnEnable() {
    PanelOptions::Bind(*this, {versionText, musicSlider, soundSlider, hapticsBtn}, false,
                       "MainMenu:Settings:Haptics:Click");
    // An unassigned button is skipped, so a layout without one still opens.
    if (eng::Button* b = consentBtn.Get()) {
        b->onClick.AddListener(this, &UI_SettingsPanel::OnConsent);
        // Inside the consent area, or when it is unknown, the player can always withdraw or grant again.
        b->gameObject().SetActive(ZelkCoreSDK::IsGDPRArea());
    }
    if (eng::Button* b = privacyBtn.Get()) b->onClick.AddListener(this, &UI_SettingsPanel::OnPrivacy);
    if (eng::Button* b = closeBtn.Get()) b->onClick.AddListener(this, &UI_SettingsPanel::OnClose);
}

void UI_SettingsPanel::OnDisable() {
    // Raised on every disable, not just from the close button, so hiding the panel another way
    // also asks for time to resume.
    EventManager::Game::ResumeTimeScale.Raise();
    PanelOptions::Unbind({versionText, musicSlider, soundSlider, hapticsBtn});
    if (eng::Button* b = consentBtn.Get()) b->onClick.RemoveAllListeners();
    if (eng::Button* b = privacyBtn.Get()) b->onClick.RemoveAllListeners();
    // Takes off this panel's own handler only; the two buttons above lose all their listeners.
    if (eng::Button* b = closeBtn.Get()) b->onClick.RemoveListener(this, &UI_SettingsPanel::OnClose);
}

void UI_SettingsPanel::OnConsent() {
    ZelkCoreSDK::LogDesignEvent("MainMenu:Settings:Consent:Click");
    ZelkCoreSDK::UpdateGDPRConsent(nullptr);
}

void UI_SettingsPanel::OnPrivacy() {
    ZelkCoreSDK::LogDesignEvent("MainMenu:Settings:Privacy:Click");
    // Coming back from the browser must not greet the player with an app-open ad.
    ZelkCoreSDK::SkipAppOpenAdForOneTime();
    // Comes after the skip is set, since the browser may take over as soon as this runs.
    eng::Device::OpenURL(ZelkCoreSDK::PrivacyPolicy_Link());
}

void UI_SettingsPanel::OnClose() {
    ZelkCoreSDK::LogDesignEvent("MainMenu:Settings:Close:Click");
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // Closing may disable or destroy this object, so it is the last step.
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_SettingsPanel::Reflect(eng::FieldTable<UI_SettingsPanel>& f) {
    f.Add("musicSlider", &UI_SettingsPanel::musicSlider)
        .Add("soundSlider", &UI_SettingsPanel::soundSlider)
        .Add("hapticsBtn", &UI_SettingsPanel::hapticsBtn)
        .Add("consentBtn", &UI_SettingsPanel::consentBtn)
        .Add("privacyBtn", &UI_SettingsPanel::privacyBtn)
        .Add("closeBtn", &UI_SettingsPanel::closeBtn)
        .Add("versionText", &UI_SettingsPanel::versionText);
}

}  // namespace game
