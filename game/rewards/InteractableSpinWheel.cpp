/*
 * Decides whether a spin is free or costs a video, and moves the view to the wheel and back.
 * IdleInteraction either starts a free spin and stores its time, or requests a video that ends in
 * OnAdSuccess or OnAdFailed. Both kinds of spin meet in SetupSpinWheel, which opens the view under
 * a fade; LeaveSpinWheel closes it the same way. CheckCooldownStatus derives the cooldown flag
 * from the stored time, and the texts, the icon and the next interaction go by that flag. A second
 * flag, _canInteract, shuts the wheel while a video is pending.
 */
#include "game/rewards/InteractableSpinWheel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/PlayerReferenceManager.h"
#include "game/framework/PowerupType.h"
#include "game/framework/UserPrefs.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/rewards/CustomizationItemSO.h"
#include "game/rewards/SpinWheelHooks.h"
#include "game/rewards/SpinWheelManager.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
void ShowText(const eng::Ref<eng::Text>& ref, const std::string& text) {
    eng::Text* t = ref.Get();
    if (!t) return;
    // Activated as well as written, because UpdateTextDisplay switches the timer's object off
    // whenever no cooldown runs.
    t->gameObject().SetActive(true);
    t->SetText(text);
}
}  // namespace

PowerupType InteractableSpinWheel::Type() {
    return PowerupType::None;
}

bool InteractableSpinWheel::Enabled() {
    return !GameManager::isDayCompleted && _canInteract;
}

void InteractableSpinWheel::Awake() {
    BaseInteractable::Awake();
    // The default of 1 makes a player with nothing stored count as having the first spin still to
    // come.
    isFirstTimeFree = UserPrefs::GetValue(SPIN_WHEEL_FIRST_TIME_KEY, 1) == 1;
    CheckCooldownStatus();
    UpdateTextDisplay();
    // Needed besides the check above, which returns before reaching the icon when the first spin
    // is still free.
    UpdateAdIconVisibility();
}

void InteractableSpinWheel::Start() {
    BaseInteractable::Start();
    if (GameManager* gm = GameManager::Instance())
        if (PlayerReferenceManager* refs = gm->PlayerReferenceManager.Get())
            _visualTarget = eng::Ref<eng::Transform>(&refs->transform());
}

void InteractableSpinWheel::OnEnable() {
    BaseInteractable::OnEnable();
    SpinWheelHooks::StartSpinWheel.Attach(this, &InteractableSpinWheel::OnAdSuccess);
}

void InteractableSpinWheel::OnDisable() {
    SpinWheelHooks::StartSpinWheel.Detach(this, &InteractableSpinWheel::OnAdSuccess);
    // Routines stop with the object; a stale handle must not stop another routine later.
    _lookRoutine = {};
    BaseInteractable::OnDisable();
}

void InteractableSpinWheel::Update() {
    eng::Text* timer = timerText.Get();
    // A hidden timer needs no ticking. When the cooldown runs out, UpdateTextDisplay clears the
    // flag and hides the timer, which ends these updates.
    if (!_isOnCooldown || !timer || !timer->gameObject().activeSelf()) return;
    _timeSinceLastUpdate += eng::Time::deltaTime();
    if (_timeSinceLastUpdate < _timerUpdateInterval) return;
    UpdateTextDisplay();
    _timeSinceLastUpdate = 0.f;
}

// A saved time that does not read (damaged, or written by an older build) gives no cooldown.
void InteractableSpinWheel::CheckCooldownStatus() {
    // The first free spin outranks any stored time, so a cooldown can begin only once this flag is
    // cleared.
    if (isFirstTimeFree) {
        _isOnCooldown = false;
        UpdateTextDisplay();
        return;
    }
    const std::string saved = eng::Preferences::GetString(SPIN_WHEEL_LAST_FREE_TIME_KEY, "");
    if (saved.empty()) {
        _isOnCooldown = false;
    } else if (auto last = SpinWheelClock::Parse(saved)) {
        // A free spin taken at 18:00 makes the next one due at 18:00 the following day. At 17:59
        // the cooldown still holds; at 18:00 exactly the comparison is false and the spin is free.
        _nextFreeSpinTime = *last + std::chrono::hours{COOLDOWN_HOURS};
        _isOnCooldown = SpinWheelClock::Now() < _nextFreeSpinTime;
    } else {
        _isOnCooldown = false;
    }
    UpdateTextDisplay();
    UpdateAdIconVisibility();
}

void InteractableSpinWheel::UpdateTextDisplay() {
    if (!timerText && !statusText) return;
    if (_isOnCooldown) {
        const auto remaining = _nextFreeSpinTime - SpinWheelClock::Now();
        if (remaining > std::chrono::milliseconds{0}) {
            ShowText(statusText, "Next Free Spin In:");
            ShowText(timerText, SpinWheelClock::Countdown(remaining));
            return;
        }
    }
    // Reached without a cooldown and also when the remaining time has just run out, so this method
    // changes state as well as text: the next interaction is then a free spin.
    _isOnCooldown = false;
    if (eng::Text* t = timerText.Get()) t->gameObject().SetActive(false);
    ShowText(statusText, "FREE SPIN");
}

void InteractableSpinWheel::UpdateAdIconVisibility() {
    eng::SceneObject* icon = adIcon3D.Get();
    if (!icon) return;
    // The running loop is stopped before another can start, so repeated calls never leave two
    // loops turning the icon.
    if (_lookRoutine) StopRoutine(_lookRoutine);
    _lookRoutine = {};
    if (isFirstTimeFree || !_isOnCooldown || GameManager::isDayCompleted || !_canInteract) {
        icon->SetActive(false);
        return;
    }
    icon->SetActive(true);
    if (gameObject().activeInHierarchy()) _lookRoutine = StartRoutine(LookAtTarget());
}

// The first turn comes after two waits, 1 s in all, and later ones every 0.5 s. The loop has no
// exit of its own: it ends through StopRoutine or with the object.
eng::Routine InteractableSpinWheel::LookAtTarget() {
    co_await eng::Seconds(kLookInterval);
    co_await eng::Seconds(kLookInterval);
    for (;;) {
        TurnIconToPlayer();
        co_await eng::Seconds(kLookInterval);
    }
}

// Only the heading follows the player, and the icon's face (its back side) is the one turned to them.
void InteractableSpinWheel::TurnIconToPlayer() {
    eng::Transform* target = _visualTarget.Get();
    eng::SceneObject* icon = adIcon3D.Get();
    if (!target || !icon) return;
    const eng::Vector3 to = target->position() - icon->transform().position();
    // The heading is measured from +z towards +x. A player straight along +x gives atan2(2, 0), or
    // 90 degrees, and the icon is set to 270; height differences play no part.
    const float heading = std::atan2(to.x, to.z) * eng::Mathf::Rad2Deg;
    icon->transform().SetEulerAngles({0.f, heading + 180.f, 0.f});
}

void InteractableSpinWheel::OnHighlightStart() {
    BaseInteractable::OnHighlightStart();
    CheckCooldownStatus();
    UpdateTextDisplay();
}

void InteractableSpinWheel::IdleInteraction(IPickable* pickable) {
    if (GameManager::isDayCompleted || !_canInteract) return;
    BaseInteractable::IdleInteraction(pickable);
    if (!isFirstTimeFree && _isOnCooldown) {
        ShowAdForSpinWheel();
        return;
    }
    SetupSpinWheel();
    // The first spin also falls through to storing the time below, so the 24 hours count from it
    // as from any later free spin.
    if (isFirstTimeFree) {
        isFirstTimeFree = false;
        eng::Preferences::SetInt(SPIN_WHEEL_FIRST_TIME_KEY, 0);
    }
    eng::Preferences::SetString(SPIN_WHEEL_LAST_FREE_TIME_KEY, SpinWheelClock::Format(SpinWheelClock::Now()));
    eng::Preferences::Save();
    // Must follow both the cleared first-spin flag and the stored time, since it reads them back.
    // Run earlier, it would still report a free spin.
    CheckCooldownStatus();
    UpdateTextDisplay();
    UpdateAdIconVisibility();
}

void InteractableSpinWheel::ShowAdForSpinWheel() {
    ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance();
    if (!ads) {
        eng::Log::Warning("{}: no ads facade; the spin for a video is not offered", transform().Path());
        return;
    }
    // Set only once the facade is known to exist, because nothing but the two callbacks opens the
    // wheel again after this.
    _canInteract = false;
    // The callbacks may arrive after the wheel is gone, so they hold a reference and resolve it
    // first.
    eng::Ref<InteractableSpinWheel> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (InteractableSpinWheel* wheel = self.Get()) wheel->OnAdSuccess();
        },
        [self] {
            if (InteractableSpinWheel* wheel = self.Get()) wheel->OnAdFailed();
        },
        AdPlacement);
}

// A paid-for spin saves nothing and does not ask whether the day is over.
void InteractableSpinWheel::OnAdSuccess() {
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::ActionPerformed, 1.f);
    // Has to come before SetupSpinWheel, which returns at once while the wheel is shut for the
    // video.
    _canInteract = true;
    SetupSpinWheel();
    CheckCooldownStatus();
    UpdateTextDisplay();
    UpdateAdIconVisibility();
}

void InteractableSpinWheel::OnAdFailed() {
    // No spin and no change to the cooldown: while it lasts, the next interaction asks for a video
    // again.
    _canInteract = true;
    UpdateAdIconVisibility();
}

void InteractableSpinWheel::SetupSpinWheel() {
    if (!_canInteract) return;
    EventManager::UI::DoFadeAnim.RaiseIfHeard(kFadeSeconds);
    if (eng::SceneObject* canvas = canvasNotification.Get()) canvas->SetActive(true);
    EventManager::Sounds::PlaySoundOneShotEnum.RaiseIfHeard(SoundEffect::UI_Click, 1.f);
    eng::Ref<InteractableSpinWheel> self(this);
    // OpenView runs 0.4 s into the 0.7 s fade, leaving 0.3 s of it to play over the wheel's view.
    eng::Tween::DelayedCall(kSwapSeconds, [self] {
        if (InteractableSpinWheel* wheel = self.Get()) wheel->OpenView();
    }).SetTarget(*this);
}

void InteractableSpinWheel::OpenView() {
    eng::WaypointIndicator::HideAll();
    EventManager::UI::HideHUD.RaiseIfHeard();
    EventManager::UI::HideCanvas.RaiseIfHeard(CanvasType::Overlay);
    EventManager::InputEvents::DisableInput.RaiseIfHeard();
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    // Looked up once and then kept. CloseView has no lookup of its own and depends on this
    // reference to switch the player's camera back on.
    if (!mainCamera) mainCamera = eng::Ref<eng::Camera>(ActivityHandBack::PlayerCamera());
    if (eng::Camera* cam = mainCamera.Get()) cam->SetEnabled(false);
    if (eng::Camera* cam = wheelCamera.Get()) cam->SetEnabled(true);
    if (SpinWheelManager* wheel = wheelManager.Get()) wheel->ActivateWheel();
}

void InteractableSpinWheel::LeaveSpinWheel() {
    EventManager::UI::DoFadeAnim.RaiseIfHeard(kFadeSeconds);
    eng::Ref<InteractableSpinWheel> self(this);
    eng::Tween::DelayedCall(kSwapSeconds, [self] {
        if (InteractableSpinWheel* wheel = self.Get()) wheel->CloseView();
    }).SetTarget(*this);
}

void InteractableSpinWheel::CloseView() {
    // The use is reported on leaving, not on opening, for free and paid spins alike.
    EventManager::Interactions::ItemUseEvent.RaiseIfHeard(ItemType::SpinWheel, InteractionTarget::SpinWheel);
    GiveControlsBack();
    if (eng::Camera* cam = mainCamera.Get()) cam->SetEnabled(true);
    if (eng::Camera* cam = wheelCamera.Get()) cam->SetEnabled(false);
}

// Undoes what OpenView took, except the cameras, which stay with the caller. It uses no member, so
// it can run without a wheel at hand.
void InteractableSpinWheel::GiveControlsBack() {
    eng::WaypointIndicator::ShowAll();
    EventManager::UI::ShowHUD.RaiseIfHeard();
    EventManager::UI::ShowCanvas.RaiseIfHeard(CanvasType::Overlay);
    EventManager::InputEvents::EnableInput.RaiseIfHeard();
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->EnableHands();
}

void InteractableSpinWheel::ResetCooldown() {
    isFirstTimeFree = true;
    eng::Preferences::SetInt(SPIN_WHEEL_FIRST_TIME_KEY, 1);
    eng::Preferences::DeleteKey(SPIN_WHEEL_LAST_FREE_TIME_KEY);
    eng::Preferences::Save();
    // Set directly, since no check runs here; the texts and the icon below read it.
    _isOnCooldown = false;
    UpdateTextDisplay();
    UpdateAdIconVisibility();
}

void InteractableSpinWheel::ForceCooldownCheck() {
    CheckCooldownStatus();
    UpdateTextDisplay();
}

// The first-spin flag and the cooldown are not listed: Awake works them out again from the stored
// preferences.
void InteractableSpinWheel::Reflect(eng::FieldTable<InteractableSpinWheel>& f) {
    f.Add("mainCamera", &InteractableSpinWheel::mainCamera)
        .Add("wheelCamera", &InteractableSpinWheel::wheelCamera)
        .Add("wheelManager", &InteractableSpinWheel::wheelManager)
        .Add("timerText", &InteractableSpinWheel::timerText)
        .Add("statusText", &InteractableSpinWheel::statusText)
        .Add("adIcon3D", &InteractableSpinWheel::adIcon3D)
        .Add("canvasNotification", &InteractableSpinWheel::canvasNotification)
        .Add("dummyItem", &InteractableSpinWheel::dummyItem);
}

}  // namespace game
