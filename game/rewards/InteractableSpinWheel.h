#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "game/interaction/BaseInteractable.h"
#include "game/rewards/SpinWheelClock.h"

namespace eng {
class Camera;
class SceneObject;
class Text;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class SpinWheelManager;

/// The prize wheel in the home: one free spin a day on the device's clock, a spin for a video while the
/// free one cools down, and the hand-over between the player's camera and the wheel's.
class InteractableSpinWheel : public BaseInteractable, public IInteractionAd {
public:
    static constexpr const char* SPIN_WHEEL_FIRST_TIME_KEY = "SpinWheelFirstTime";
    static constexpr const char* SPIN_WHEEL_LAST_FREE_TIME_KEY = "SpinWheelLastFreeTime";
    static constexpr int COOLDOWN_HOURS = 24;
    static constexpr const char* AdPlacement = "SpinWheel";
    static constexpr float kFadeSeconds = 0.7f;
    /// Real seconds into the fade at which the view is swapped, while the screen is dark.
    static constexpr float kSwapSeconds = 0.4f;
    static constexpr float kLookInterval = 0.5f;

    /// The player's camera; found at the first use when left empty.
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::Camera> wheelCamera;
    eng::Ref<SpinWheelManager> wheelManager;
    bool isFirstTimeFree = true;
    eng::Ref<eng::Text> timerText;
    eng::Ref<eng::Text> statusText;
    eng::Ref<eng::SceneObject> adIcon3D;
    eng::Ref<eng::SceneObject> canvasNotification;
    std::shared_ptr<CustomizationItemSO> dummyItem;

    bool IsFreeSpinAvailable() const { return isFirstTimeFree || !_isOnCooldown; }
    bool ShouldShowAdIcon() override { return !isFirstTimeFree && _isOnCooldown; }
    bool ShowAdButton() { return ShouldShowAdIcon() && Enabled(); }
    bool isOnCooldown() const { return _isOnCooldown; }

    std::shared_ptr<CustomizationItemSO> Item() override { return dummyItem; }
    PowerupType Type() override;
    bool EmptyHands() override { return true; }
    bool Enabled() override;
    std::shared_ptr<eng::AudioClip> RewardClip() override { return nullptr; }
    void StopAdFill() override {}

    // The interact button drops the wheel while a video for it runs or the day is over.
    bool CanInteract(IPickable* pickable) override {
        return Enabled() && BaseInteractable::CanInteract(pickable);
    }
    void IdleInteraction(IPickable* pickable) override;
    void OnHighlightStart() override;

    /// A paid-for spin: the wheel's own video, or the timed popup's reward through StartSpinWheel.
    void OnAdSuccess();
    /// The end of every video attempt.
    void OnAdFailed();
    /// Called by the wheel when its prize has been shown.
    void LeaveSpinWheel();
    /// Back to the first free spin; for tools and debug controls.
    void ResetCooldown();
    void ForceCooldownCheck();
    std::string GetName() const { return "Spin Wheel"; }
    /// Waypoints, HUD, the overlay canvas, input and hands, as the wheel's view took them.
    static void GiveControlsBack();

    static void Reflect(eng::FieldTable<InteractableSpinWheel>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CheckCooldownStatus();
    void UpdateTextDisplay();
    void UpdateAdIconVisibility();
    void ShowAdForSpinWheel();
    void SetupSpinWheel();
    void OpenView();
    void CloseView();
    eng::Routine LookAtTarget();
    void TurnIconToPlayer();

    bool _canInteract = true;
    bool _isOnCooldown = false;
    SpinWheelClock::LocalTime _nextFreeSpinTime{};
    float _timerUpdateInterval = 1.f;
    float _timeSinceLastUpdate = 0.f;
    eng::Ref<eng::Transform> _visualTarget;
    eng::RoutineHandle _lookRoutine;
};

}  // namespace game
