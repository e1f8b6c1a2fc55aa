#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/tween/TweenHandle.h"
#include "game/framework/BannerPosition.h"
#include "game/framework/HudControls.h"
#include "game/framework/UrgencyUI.h"
#include "game/screens/LeftLayoutData.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class RectTransform;
class ShineEffect;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class ButtonPointerDownListener;
class DayData;
class ProgressBar;
class Task;

/// The gameplay scene's heads-up display: the hands' buttons, hint, pause, shop, customisation,
/// selfie, build mode, energy drink, the station fills, the task banner and the short tutorials.
class UI_HUD : public HudControls {
public:
    static constexpr const char* RemainingSelfiesKey = "RemainingSelfies";
    static constexpr const char* SelfieTutorialKey = "SelfieTuturialDone";
    static constexpr const char* RemoteFillTimeKey = "rAdFillTimer";
    /// Selfies given on a fresh install and after each rewarded refill.
    static constexpr int SelfiesPerRefill = 3;
    /// Game seconds the energy-drink button stays refilling after a reward.
    static constexpr float EnergyDrinkRefillSeconds = 90.f;
    /// Remote station fill times outside this range are refused.
    static constexpr float MinRemoteFillTime = 0.5f;
    static constexpr float MaxRemoteFillTime = 60.f;

    // Editor references.
    std::vector<LeftLayoutData> layoutRects;
    eng::Ref<eng::Image> overlay;
    eng::Ref<eng::Image> sqBannerOverlay;
    eng::Ref<eng::SceneObject> interactionBtnContainer;
    eng::Ref<eng::Button> pauseBtn, taskBtn, shopBtn, customizationBtn, buildModeBtn, buildModeBtnGeneric,
        hintBtn, selfieBtn, energyDrinkBtn;
    eng::Ref<eng::Transform> hintBtnIcon;
    eng::Ref<eng::CanvasGroup> hintCanvasGroup;
    eng::Ref<eng::ParticleSystem> _hintBtnParticles;
    eng::Ref<ButtonPointerDownListener> interactionButton, secondInteractionBtn, dropButton;
    eng::Ref<eng::SceneObject> radIcon;
    eng::Ref<ProgressBar> progressBar;
    UrgencyUI urgencyUI;
    eng::Ref<eng::SceneObject> selfieAd, selfieCountObj;
    eng::Ref<eng::Text> selfieCount;
    eng::Ref<eng::SceneObject> energyDrinkAdIcon;
    eng::Ref<eng::Image> energyDrinkFill;
    eng::Ref<eng::ShineEffect> energyDrinkUIShiny;
    eng::Ref<eng::RectTransform> taskBanner;
    eng::Ref<eng::Text> taskTxt;
    eng::Ref<eng::SceneObject> taskTick;
    eng::Ref<eng::ParticleSystem> taskBannerConfetti;
    /// Seconds of the power-up station fill; the remote value "rAdFillTimer" replaces it.
    float _rAdFillTime = 3.f;
    eng::Ref<eng::SceneObject> _rAdFillContainer;
    eng::Ref<eng::Image> _rAdFillImage;
    float _interaction3DFillTime = 3.f;
    eng::Ref<eng::SceneObject> _interactionFillContainer;
    eng::Ref<eng::Image> _interactionFillImage;
    eng::Ref<eng::CanvasGroup> bottomOverlay;
    eng::Ref<eng::CanvasGroup> taskCanvas;

    // Called by the player's hands.
    void ShowPickupButton() override;
    void HidePickupButton() override;
    void ShowDropButton() override;
    void HideDropButton() override;
    void HideAllButtons();
    void SetRADInteraction(bool show) override;
    /// Sets the object's active state when the object exists.
    static void SetButtonActive(eng::SceneObject* object, bool active);
    /// The component's object, or null without a component.
    static eng::SceneObject* ObjectOf(const eng::Component* component);

    // Button handlers, each run on press-down (the keyboard reaches the same ones).
    void OnInteractionBtnDown();
    void OnSecondInteractionBtnDown();
    void OnDropBtnDown();
    void OnClickHint();
    void OnClickPauseBtn();
    void OnClickShopBtn();
    void OnClickCustomizationBtn();
    void OpenCustomizationPanel();
    void OnClickBuildModeBtn();
    void OnClickBuildModeBtnGeneric();
    void OnClickSelfieBtn();
    void OnClickDrinkBtn();
    /// The rewards of the selfie and energy-drink ads.
    void SetupSelfie();
    void SelfieAdReward();
    void EnergyDrinkReward();
    /// Ready (interactable, ad badge, shine) again after a refill.
    void EnergyDrinkReady();

    // Scene-bound.
    void ShowCustomizationButton();
    void HideCustomizationButton();
    /// Activates the hint button and pops it in.
    void ShowHintBtn();
    void HideHintBtn();

    // Hub handlers.
    void SetBottomButtonsState(std::shared_ptr<DayData> day);
    void EnableHintBtn(std::shared_ptr<DayData> day);
    void PlayPopSequence();
    void UpdateSelfieUI();
    void ShowBuildModeButtonGeneric() {}
    void HideInteractionBtns();
    void ShowInteractionBtns();
    void HideBottomButtons();
    void ShowBottomButtons();
    void ShowTaskBanner(std::shared_ptr<Task> task);
    void OnTaskComplete(int completed, int total);
    void ShakeHint() {}
    void HideUIForEmergencyTask(std::shared_ptr<Task> task);
    void ShowUIAfterEmergencyTask(std::shared_ptr<Task> task);
    void StartPowerupCountdown(std::function<void()> onComplete);
    void StopPowerupCountdown();
    void StartInteractionCountDown(std::function<void()> onComplete);
    void StopInteractionCountDown();
    void EnableSqBannerOverlay(BannerPosition position);
    void HideSquareBannerOverlay();
    void StartSelfieTutorial();
    void StartBuildModeTutorial();
    void CompleteBuildModeTutorial();
    void ShowInteractionTutorial();
    void GetRemoteConfigsData();

    void StartShakeLoop() override;
    void StopShakeLoop() override;
    bool isShakeLoopRunning() const { return _hintSequence.IsActive(); }
    /// Lays the top-left controls out for the banner kind the ads facade uses.
    void SetUIForBanner();

    /// Lifts a button above the dark overlay: its own canvas with override sorting and a raycaster.
    static void AddSpotlight(eng::SceneObject& button);
    /// Removes what AddSpotlight gave; true when the button carried both.
    static bool RemoveSpotlight(eng::SceneObject& button);

    static void Reflect(eng::FieldTable<UI_HUD>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HookHub(bool attach);
    void AddOnClickListeners();
    void RemoveOnClickListeners();
    static bool DayCompletedOrPopupsDisabled();
    /// The customisation tutorial has not finished yet.
    static bool CustomizationTutorialCanShow();
    struct Fill {
        eng::TweenHandle animation;
        bool started = false;
    };
    static void StartFill(Fill& fill, eng::SceneObject* container, eng::Image* image, float seconds,
                          std::function<void()> onComplete);
    static void StopFill(Fill& fill, eng::SceneObject* container, eng::Image* image);
    void ShowCustomizationTutorial();
    void PlayAttentionCall();
    void AppendShake(eng::SequenceHandle& sequence);
    void ShowOverlay(bool show);
    /// Raises `fn` after the tutorial pointer's unscaled delay, while this HUD lives.
    void AfterPointerDelay(std::function<void(UI_HUD&)> fn);
    /// Lifts the tutorial's button above the overlay, points at it after the delay and reports the start.
    void SpotlightTutorialButton(eng::Ref<eng::Button> UI_HUD::*button, const char* designEvent);

    eng::SequenceHandle _hintSequence;
    Fill _interactionFillAnimation;
    Fill _rAdFillAnimation;
    eng::SequenceHandle _taskBannerSequence;
    eng::TweenHandle _energyDrinkRefill;
};

}  // namespace game
