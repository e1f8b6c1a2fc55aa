/*
 * Turns presses on the HUD's buttons into game events, opened panels and rewarded ads. Handlers
 * first test whether the day is over, pop-ups are disabled or a panel is open, where that matters,
 * and then act. Selfies and the energy drink can pass through a rewarded ad, which comes back
 * later through a member function pointer. The drink then runs a cycle: the reward locks the
 * button and starts a refill, and the refill's end unlocks it. Callbacks that wait hold an
 * eng::Ref to the HUD and look it up again before use.
 */
#include "engine/core/Log.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/ButtonPointerDownListener.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/PowerupType.h"
#include "game/framework/UIManager.h"
#include "game/framework/UserPrefs.h"
#include "game/player/SelfieMode.h"
#include "game/rewards/BuildModeController.h"
#include "game/rewards/BuildModeTask.h"
#include "game/rewards/UI_BuildMode.h"
#include "game/screens/UI_HUD.h"
#include "game/screens/UI_PausePanel.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

void ClickSound() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
}

void OpenPanel(UIPanels panel, CanvasType canvas) {
    EventManager::UI::OpenPanel.Raise(panel, canvas);
}

/// Asks the ads facade for a rewarded ad; without one there is no ad to show, so nothing happens.
void ShowRewarded(UI_HUD& hud, void (UI_HUD::*onReward)(), const std::string& placement) {
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("UI_HUD: no ads facade, rewarded ad \"{}\" not shown", placement);
        return;
    }
    // The reward arrives after this function has returned, when the HUD may already be gone, so
    // the callback keeps a Ref and does nothing if it no longer resolves.
    eng::Ref<UI_HUD> self(&hud);
    ads->ShowRewardedVideo(
        [self, onReward] {
            if (UI_HUD* h = self.Get()) (h->*onReward)();
        },
        nullptr, placement);
}

void OpenBuildMode(BuildModeCategoryType category) {
    // An event with no answer and an answer of null both end up as a null panel here, and Init is
    // then skipped.
    eng::SceneObject* panel =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_BuildMode, CanvasType::Overlay).value_or(nullptr);
    if (UI_BuildMode* buildMode = panel ? panel->GetComponent<UI_BuildMode>() : nullptr)
        buildMode->Init(category);
}

}  // namespace

bool UI_HUD::DayCompletedOrPopupsDisabled() {
    return GameManager::isDayCompleted || PopUpManager::PopUpDisabled();
}

void UI_HUD::OnInteractionBtnDown() {
    // RemoveSpotlight reports true only for a button that was fully lifted for the tutorial, so
    // ordinary presses leave the overlay alone. The press itself is raised in either case.
    if (ButtonPointerDownListener* button = interactionButton.Get())
        if (RemoveSpotlight(button->gameObject())) ShowOverlay(false);
    OnInteractPressed.Raise(true);
}

void UI_HUD::OnSecondInteractionBtnDown() {
    // Both interaction buttons share one event; true stands for the first and false for the
    // second.
    OnInteractPressed.Raise(false);
}

void UI_HUD::OnDropBtnDown() {
    OnDropPressed.Raise();
}

void UI_HUD::OnClickHint() {
    if (DayCompletedOrPopupsDisabled()) return;
    // Comes after the guard, so a refused press leaves the shake running.
    StopShakeLoop();
    eng::Button* button = hintBtn.Get();
    OnHintPressed.Raise(ObjectOf(button));
}

void UI_HUD::OnClickPauseBtn() {
    // The IsOpen test keeps a second press from stacking another pause panel. Logging follows the
    // guard, so refused presses are not counted.
    if (DayCompletedOrPopupsDisabled() || UI_PausePanel::IsOpen(world())) return;
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:HUD:Pause:Click");
    EventManager::Game::PauseTimeScale.Raise();
    OpenPanel(UIPanels::UI_PausePanel, CanvasType::Overlay);
    ClickSound();
}

void UI_HUD::OnClickShopBtn() {
    if (UIManager::IsUIOpen() || DayCompletedOrPopupsDisabled()) return;
    ClickSound();
    OpenPanel(UIPanels::UI_Shop, CanvasType::Overlay);
}

void UI_HUD::OnClickCustomizationBtn() {
    // Logged before the guard, unlike the pause button, so refused presses count too. A
    // customization tutorial that can show overrides both the open-panel test and the day and
    // pop-up test.
    ZelkCoreSDK::LogDesignEvent("Gameplay:UI:HUD:Customization:Click");
    // Counted by the panel system only when its template exists; a press opens at most one panel.
    if (CustomizationTutorialCanShow() || (!UIManager::IsUIOpen() && !DayCompletedOrPopupsDisabled()))
        OpenCustomizationPanel();
}

void UI_HUD::OpenCustomizationPanel() {
    EventManager::Game::PauseTimeScale.Raise();
    OpenPanel(UIPanels::UI_Customization, CanvasType::ScreenSpace);
    ClickSound();
}

void UI_HUD::OnClickBuildModeBtn() {
    ClickSound();
    // Passes the current category on as it is, even None; only the generic button below replaces
    // None with BabyChair.
    OpenBuildMode(BuildModeController::currentCategoryType);
}

void UI_HUD::OnClickBuildModeBtnGeneric() {
    if (BuildModeTask::buildModeTaskActive) EventManager::TutorialOnboarding::HidePointer.Raise();
    ClickSound();
    const BuildModeCategoryType last = BuildModeController::currentCategoryType;
    OpenBuildMode(last == BuildModeCategoryType::None ? BuildModeCategoryType::BabyChair : last);
}

void UI_HUD::OnClickSelfieBtn() {
    // Tests the day alone and not disabled pop-ups: StartSelfieTutorial disables pop-ups and then
    // points at this very button, so the shared check would refuse the press it asks for.
    if (GameManager::isDayCompleted || UIManager::IsUIOpen()) return;
    if (UserPrefs::GetValue(RemainingSelfiesKey, SelfiesPerRefill) != 0) {
        SetupSelfie();
        return;
    }
    ShowRewarded(*this, &UI_HUD::SelfieAdReward, "SelfieMode");
}

void UI_HUD::SelfieAdReward() {
    // The refill is stored before the mode starts, so whatever reads the count from then on sees
    // the full number.
    UserPrefs::SetValue(RemainingSelfiesKey, SelfiesPerRefill);
    SetupSelfie();
}

void UI_HUD::SetupSelfie() {
    if (eng::Button* button = selfieBtn.Get())
        if (RemoveSpotlight(button->gameObject())) ShowOverlay(false);
    if (SelfieMode* mode = SelfieMode::Instance()) {
        mode->SetupSelfie();
        return;
    }
    // A scene without the selfie service still shows the panel, with nothing to photograph.
    OpenPanel(UIPanels::UI_SelfieMode, CanvasType::ScreenSpace);
}

void UI_HUD::OnClickDrinkBtn() {
    if (DayCompletedOrPopupsDisabled()) return;
    ShowRewarded(*this, &UI_HUD::EnergyDrinkReward, "Powerup_" + game::ToString(PowerupType::Sprint));
}

void UI_HUD::EnergyDrinkReward() {
    EventManager::Powerups::OnPowerupStart.Raise(PowerupType::Sprint);
    if (eng::Button* button = energyDrinkBtn.Get()) button->SetInteractable(false);
    SetButtonActive(energyDrinkAdIcon.Get(), false);
    if (eng::ShineEffect* shine = energyDrinkUIShiny.Get()) shine->Stop();
    // Ends a refill still running, so a second reward does not leave two timers that would both
    // call EnergyDrinkReady.
    _energyDrinkRefill.Kill();
    eng::Ref<UI_HUD> self(this);
    auto ready = [self] {
        if (UI_HUD* hud = self.Get()) hud->EnergyDrinkReady();
    };
    eng::Image* fill = energyDrinkFill.Get();
    if (!fill) {
        // No fill to show, but the button still waits out its refill.
        _energyDrinkRefill =
            eng::Tween::DelayedCall(EnergyDrinkRefillSeconds, ready, /*ignoreTimeScale=*/false)
                .SetTarget(*this);
        return;
    }
    fill->gameObject().SetActive(true);
    // The fill starts full and drains evenly, so it stands at 0.5 halfway through
    // EnergyDrinkRefillSeconds. The tween itself is the timer: its completion unlocks the button,
    // just as the delayed call does when there is no fill image.
    fill->SetFillAmount(1.f);
    _energyDrinkRefill =
        eng::DOFillAmount(*fill, 0.f, EnergyDrinkRefillSeconds).SetEase(eng::Ease::Linear).OnComplete(ready);
}

// Mirrors EnergyDrinkReward: whatever that switches off or on is put back here, so a widget added
// to one belongs in the other as well.
void UI_HUD::EnergyDrinkReady() {
    if (eng::Button* button = energyDrinkBtn.Get()) button->SetInteractable(true);
    SetButtonActive(energyDrinkAdIcon.Get(), true);
    if (eng::Image* fill = energyDrinkFill.Get()) fill->gameObject().SetActive(false);
    if (eng::ShineEffect* shine = energyDrinkUIShiny.Get()) shine->Play();
}

}  // namespace game
