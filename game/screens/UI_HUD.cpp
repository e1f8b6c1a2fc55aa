/*
 * Wires the gameplay HUD to its buttons and to the event hub, and switches its parts on and off as
 * events arrive. Two tables pair button fields with handlers; enabling walks them to add
 * listeners, hooks the hub and subscribes to remote config updates, and disabling undoes the
 * three. Methods that show or hide a single object go through SetButtonActive, which accepts null,
 * so a scene may leave those references unset. Bottom controls are hidden in two separate ways, by
 * canvas group alpha and by object activity, and neither cancels the other.
 */
#include "game/screens/UI_HUD.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "game/framework/ButtonPointerDownListener.h"
#include "game/framework/EventManager.h"
#include "game/progression/ProgressBar.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

using Handler = void (UI_HUD::*)();

// One row of the click wiring. The pointers to members name a field and a method without an
// object, so the table can be constant and each HUD resolves them against itself with this->*.
struct ButtonHandler {
    eng::Ref<eng::Button> UI_HUD::*button;
    Handler handler;
    /// The selfie and energy-drink buttons are cleared of every listener when the HUD goes inactive.
    bool clearAll;
};

// A row here is all a new press button needs, since adding and removing both walk this table. The
// fields and handlers must stay public, because the table stands outside the class.
constexpr ButtonHandler kButtons[] = {
    {&UI_HUD::hintBtn, &UI_HUD::OnClickHint, false},
    {&UI_HUD::pauseBtn, &UI_HUD::OnClickPauseBtn, false},
    {&UI_HUD::shopBtn, &UI_HUD::OnClickShopBtn, false},
    {&UI_HUD::customizationBtn, &UI_HUD::OnClickCustomizationBtn, false},
    {&UI_HUD::buildModeBtn, &UI_HUD::OnClickBuildModeBtn, false},
    {&UI_HUD::buildModeBtnGeneric, &UI_HUD::OnClickBuildModeBtnGeneric, false},
    {&UI_HUD::selfieBtn, &UI_HUD::OnClickSelfieBtn, true},
    {&UI_HUD::energyDrinkBtn, &UI_HUD::OnClickDrinkBtn, true},
};

struct PressDownHandler {
    eng::Ref<ButtonPointerDownListener> UI_HUD::*button;
    Handler handler;
};

constexpr PressDownHandler kPressDownButtons[] = {
    {&UI_HUD::interactionButton, &UI_HUD::OnInteractionBtnDown},
    {&UI_HUD::secondInteractionBtn, &UI_HUD::OnSecondInteractionBtnDown},
    {&UI_HUD::dropButton, &UI_HUD::OnDropBtnDown},
};

}  // namespace

// Must stay the mirror of OnDisable: anything attached here and not detached there would go on
// calling into a disabled HUD.
void UI_HUD::OnEnable() {
    AddOnClickListeners();
    HookHub(true);
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &UI_HUD::GetRemoteConfigsData);
}

void UI_HUD::OnDisable() {
    RemoveOnClickListeners();
    HookHub(false);
    ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(this, &UI_HUD::GetRemoteConfigsData);
}

void UI_HUD::Start() {
    SetUIForBanner();
}

// OnDisable leaves the shake loop alone, and the loop repeats without end, so it is killed here
// before the HUD goes.
void UI_HUD::OnDestroy() {
    StopShakeLoop();
}

// Attaches the hub handlers when `on` is true and detaches the same ones when it is false. With
// one list for both directions, a line added here is undone on disable without further work.
void UI_HUD::HookHub(bool on) {
    using E = EventManager;
    eng::Hook(on, E::Day::OnDayStart, this, &UI_HUD::SetBottomButtonsState);
    // The second handler on the same event. It works on the hint button and its icon, which
    // SetBottomButtonsState leaves alone, so the two don't depend on which runs first.
    eng::Hook(on, E::Day::OnDayStart, this, &UI_HUD::EnableHintBtn);
    eng::Hook(on, E::UI::OnSelfieCapture, this, &UI_HUD::UpdateSelfieUI);
    eng::Hook(on, E::UI::ShowBuildModeButton, this, &UI_HUD::ShowBuildModeButtonGeneric);
    eng::Hook(on, E::UI::HideInteractionUI, this, &UI_HUD::HideInteractionBtns);
    eng::Hook(on, E::UI::ShowInteractionUI, this, &UI_HUD::ShowInteractionBtns);
    eng::Hook(on, E::UI::HideBottomButtons, this, &UI_HUD::HideBottomButtons);
    eng::Hook(on, E::UI::ShowBottomButtons, this, &UI_HUD::ShowBottomButtons);
    eng::Hook(on, E::Tasks::OnTaskCompleted, this, &UI_HUD::ShowTaskBanner);
    eng::Hook(on, E::Tasks::CompletedTasksNum, this, &UI_HUD::OnTaskComplete);
    eng::Hook(on, E::Tasks::TaskCompletionReminder, this, &UI_HUD::ShakeHint);
    eng::Hook(on, E::Tasks::ActivateTaskAsEmergency, this, &UI_HUD::HideUIForEmergencyTask);
    eng::Hook(on, E::Tasks::OnEmergencyTaskComplete, this, &UI_HUD::ShowUIAfterEmergencyTask);
    // Completing and deactivating an emergency share one handler. It sets fixed values, so hearing
    // both for one task ends in the same state as hearing one.
    eng::Hook(on, E::Tasks::DeActivateEmergencyTask, this, &UI_HUD::ShowUIAfterEmergencyTask);
    eng::Hook(on, E::Powerups::StartCountdown, this, &UI_HUD::StartPowerupCountdown);
    eng::Hook(on, E::Powerups::StopCountdown, this, &UI_HUD::StopPowerupCountdown);
    eng::Hook(on, E::UI::StartInteractionCountdown, this, &UI_HUD::StartInteractionCountDown);
    eng::Hook(on, E::UI::StopInteractionCountdown, this, &UI_HUD::StopInteractionCountDown);
    eng::Hook(on, E::AdEvents::ShowSquareBanner, this, &UI_HUD::EnableSqBannerOverlay);
    eng::Hook(on, E::AdEvents::HideSquareBanner, this, &UI_HUD::HideSquareBannerOverlay);
    eng::Hook(on, E::TutorialOnboarding::StartSelfieTutorial, this, &UI_HUD::StartSelfieTutorial);
    eng::Hook(on, E::TutorialOnboarding::StartBuildModeTut, this, &UI_HUD::StartBuildModeTutorial);
    eng::Hook(on, E::TutorialOnboarding::CompleteBuildModeTut, this, &UI_HUD::CompleteBuildModeTutorial);
    eng::Hook(on, E::TutorialOnboarding::ShowInteractionTutorial, this, &UI_HUD::ShowInteractionTutorial);
}

void UI_HUD::AddOnClickListeners() {
    for (const ButtonHandler& b : kButtons)
        if (eng::Button* button = (this->*b.button).Get()) button->onPointerDown.AddListener(this, b.handler);
    for (const PressDownHandler& b : kPressDownButtons)
        if (ButtonPointerDownListener* button = (this->*b.button).Get())
            button->onPointerDown.AddListener(this, b.handler);
}

void UI_HUD::RemoveOnClickListeners() {
    for (const ButtonHandler& b : kButtons) {
        eng::Button* button = (this->*b.button).Get();
        if (!button) continue;
        // Removing only this HUD's handler keeps listeners that other code put on the button. A
        // clearAll row loses those too, so their owners must add them again after a disable.
        if (b.clearAll)
            button->onPointerDown.RemoveAllListeners();
        else
            button->onPointerDown.RemoveListener(this, b.handler);
    }
    // These are cleared whole, without a flag as in kButtons, so whatever else listened to a hand
    // button is dropped together with the HUD's handler.
    for (const PressDownHandler& b : kPressDownButtons)
        if (ButtonPointerDownListener* button = (this->*b.button).Get())
            button->onPointerDown.RemoveAllListeners();
}

void UI_HUD::SetButtonActive(eng::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

eng::SceneObject* UI_HUD::ObjectOf(const eng::Component* component) {
    return component ? &component->gameObject() : nullptr;
}

void UI_HUD::ShowPickupButton() {
    SetButtonActive(ObjectOf(interactionButton.Get()), true);
}

void UI_HUD::HidePickupButton() {
    SetButtonActive(ObjectOf(interactionButton.Get()), false);
}

void UI_HUD::ShowDropButton() {
    SetButtonActive(ObjectOf(dropButton.Get()), true);
}

void UI_HUD::HideDropButton() {
    SetButtonActive(ObjectOf(dropButton.Get()), false);
}

void UI_HUD::HideAllButtons() {
    HidePickupButton();
    HideDropButton();
}

void UI_HUD::SetRADInteraction(bool show) {
    SetButtonActive(radIcon.Get(), show);
}

void UI_HUD::ShowCustomizationButton() {
    SetButtonActive(ObjectOf(customizationBtn.Get()), true);
}

void UI_HUD::HideCustomizationButton() {
    SetButtonActive(ObjectOf(customizationBtn.Get()), false);
}

void UI_HUD::HideHintBtn() {
    SetButtonActive(ObjectOf(hintBtn.Get()), false);
}

void UI_HUD::HideInteractionBtns() {
    SetButtonActive(interactionBtnContainer.Get(), false);
}

void UI_HUD::ShowInteractionBtns() {
    SetButtonActive(interactionBtnContainer.Get(), true);
}

// Works on the canvas groups and leaves the objects active. Alpha alone would leave invisible
// buttons that still react, so interactable changes with it.
void UI_HUD::HideBottomButtons() {
    for (eng::CanvasGroup* group : {hintCanvasGroup.Get(), bottomOverlay.Get()})
        if (group) {
            group->alpha = 0.f;
            group->interactable = false;
        }
}

void UI_HUD::ShowBottomButtons() {
    for (eng::CanvasGroup* group : {hintCanvasGroup.Get(), bottomOverlay.Get()})
        if (group) {
            group->alpha = 1.f;
            group->interactable = true;
        }
}

// Ignores both counts and makes one CompleteTask call per event, so the bar relies on one event
// per finished task, after SetBottomButtonsState has set it up for the day.
void UI_HUD::OnTaskComplete(int, int) {
    if (ProgressBar* bar = progressBar.Get()) bar->CompleteTask();
}

// The overlay and hint button are deactivated as objects, while the task canvas only turns
// transparent. ShowBottomButtons can't bring the overlay back during an emergency, because it
// changes alpha and not activity.
void UI_HUD::HideUIForEmergencyTask(std::shared_ptr<Task>) {
    SetButtonActive(ObjectOf(bottomOverlay.Get()), false);
    if (eng::CanvasGroup* tasks = taskCanvas.Get()) tasks->alpha = 0.f;
    SetButtonActive(ObjectOf(hintBtn.Get()), false);
}

void UI_HUD::ShowUIAfterEmergencyTask(std::shared_ptr<Task>) {
    SetButtonActive(ObjectOf(bottomOverlay.Get()), true);
    if (eng::CanvasGroup* tasks = taskCanvas.Get()) tasks->alpha = 1.f;
    SetButtonActive(ObjectOf(hintBtn.Get()), true);
}

// Without an ads instance the controls keep the positions they have. The flag is read at the time
// of the call, and Start calls this once, so a later change of banner kind needs another call.
void UI_HUD::SetUIForBanner() {
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) return;
    for (const LeftLayoutData& layout : layoutRects)
        layout.SetPos(ads->isFullScreenBanner);
}

// The 3.f beside the two fill times repeats the initialisers in the header; change both places
// together.
void UI_HUD::Reflect(eng::FieldTable<UI_HUD>& f) {
    f.Add("layoutRects", &UI_HUD::layoutRects)
        .Add("overlay", &UI_HUD::overlay)
        .Add("sqBannerOverlay", &UI_HUD::sqBannerOverlay)
        .Add("interactionBtnContainer", &UI_HUD::interactionBtnContainer)
        .Add("pauseBtn", &UI_HUD::pauseBtn)
        .Add("taskBtn", &UI_HUD::taskBtn)
        .Add("shopBtn", &UI_HUD::shopBtn)
        .Add("customizationBtn", &UI_HUD::customizationBtn)
        .Add("buildModeBtn", &UI_HUD::buildModeBtn)
        .Add("buildModeBtnGeneric", &UI_HUD::buildModeBtnGeneric)
        .Add("hintBtn", &UI_HUD::hintBtn)
        .Add("selfieBtn", &UI_HUD::selfieBtn)
        .Add("energyDrinkBtn", &UI_HUD::energyDrinkBtn)
        .Add("hintBtnIcon", &UI_HUD::hintBtnIcon)
        .Add("hintCanvasGroup", &UI_HUD::hintCanvasGroup)
        .Add("_hintBtnParticles", &UI_HUD::_hintBtnParticles)
        .Add("interactionButton", &UI_HUD::interactionButton)
        .Add("secondInteractionBtn", &UI_HUD::secondInteractionBtn)
        .Add("dropButton", &UI_HUD::dropButton)
        .Add("radIcon", &UI_HUD::radIcon)
        .Add("progressBar", &UI_HUD::progressBar)
        .Add("urgencyUI", &UI_HUD::urgencyUI)
        .Add("selfieAd", &UI_HUD::selfieAd)
        .Add("selfieCountObj", &UI_HUD::selfieCountObj)
        .Add("selfieCount", &UI_HUD::selfieCount)
        .Add("energyDrinkAdIcon", &UI_HUD::energyDrinkAdIcon)
        .Add("energyDrinkFill", &UI_HUD::energyDrinkFill)
        .Add("energyDrinkUIShiny", &UI_HUD::energyDrinkUIShiny)
        .Add("taskBanner", &UI_HUD::taskBanner)
        .Add("taskTxt", &UI_HUD::taskTxt)
        .Add("taskTick", &UI_HUD::taskTick)
        .Add("taskBannerConfetti", &UI_HUD::taskBannerConfetti)
        .Add("_rAdFillTime", &UI_HUD::_rAdFillTime, 3.f)
        .Add("_rAdFillContainer", &UI_HUD::_rAdFillContainer)
        .Add("_rAdFillImage", &UI_HUD::_rAdFillImage)
        .Add("_interaction3DFillTime", &UI_HUD::_interaction3DFillTime, 3.f)
        .Add("_interactionFillContainer", &UI_HUD::_interactionFillContainer)
        .Add("_interactionFillImage", &UI_HUD::_interactionFillImage)
        .Add("bottomOverlay", &UI_HUD::bottomOverlay)
        .Add("taskCanvas", &UI_HUD::taskCanvas);
}

}  // namespace game
