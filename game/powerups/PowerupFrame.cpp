/*
 * Takes parts of play away for an activity and hands them back, as the flags in _steps direct.
 * TakeOut and Restore walk the same flags with opposite calls, and _takenOut pairs them, so a new
 * flag needs a line in both. The camera is tracked apart from the flags: MoveCamera borrows the
 * player camera and saves its pose, UseOwnCamera swaps in another camera, and Restore undoes
 * either.
 */
#include "game/powerups/PowerupFrame.h"

#include "engine/render/Camera.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/framework/PopUpManager.h"
#include "game/framework/SoundManager.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/BaseStateMachine.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {
constexpr TaskCharacter kFamily[] = {TaskCharacter::Dad, TaskCharacter::Son, TaskCharacter::Daughter};
}  // namespace

void PowerupFrame::KeepGameTimeAfterAds(eng::Object& owner, bool on) {
    // Dropping the old handler first means repeated calls leave one handler per owner; with `on`
    // false this line is the whole job.
    EventManager::AdEvents::OnAdShown.DetachOwner(&owner);
    if (on)
        EventManager::AdEvents::OnAdShown.Attach(
            &owner, [] { EventManager::Game::ResumeTimeScaleForceFully.Raise(); });
}

eng::Camera* PowerupFrame::PlayerCamera() {
    return ActivityHandBack::PlayerCamera();
}

void PowerupFrame::TakeOut() {
    if (_takenOut) return;
    _takenOut = true;
    using E = EventManager;
    if (_steps.waypoints) eng::WaypointIndicator::HideAll();
    if (_steps.hud) E::UI::HideHUD.Raise();
    if (_steps.screenCanvas) E::UI::HideCanvas.Raise(CanvasType::ScreenSpace);
    if (_steps.overlayCanvas) E::UI::HideCanvas.Raise(CanvasType::Overlay);
    if (_steps.input) E::InputEvents::DisableInput.Raise();
    if (_steps.hands)
        if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (_steps.interactionPrompt) E::UI::HideInteractionUI.Raise();
    if (_steps.family)
        for (TaskCharacter c : kFamily)
            BaseStateMachine::DisableMovement.Raise(c);
    if (_steps.reminders) E::Tasks::DisableReminder.Raise();
    if (_steps.popups) PopUpManager::SetPopUpDisabled(true);
    if (_steps.music)
        if (SoundManager* sound = SoundManager::Instance()) sound->PauseMusic();
    if (_steps.banner)
        if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->HideBannerAd();
}

void PowerupFrame::MoveCamera(const eng::Transform& viewpoint) {
    eng::Camera* player = PlayerCamera();
    if (!player) return;
    eng::Transform& cam = player->transform();
    // Only the first move saves the pose. A second viewpoint before Restore moves the camera
    // again, yet the saved pose is still the player's, not that of the first viewpoint.
    if (!_movedCamera) {
        _movedCamera = &cam;
        _cameraPosition = cam.position();
        _cameraEuler = cam.eulerAngles();
    }
    cam.SetPosition(viewpoint.position());
    cam.SetRotation(viewpoint.rotation());
}

void PowerupFrame::UseOwnCamera(eng::Camera& own) {
    if (eng::Camera* player = PlayerCamera()) player->SetEnabled(false);
    // The camera may sit on an inactive object, so the object is activated as well as the
    // component. RestoreCamera later disables the component and leaves the object active.
    own.gameObject().SetActive(true);
    own.SetEnabled(true);
    _ownCamera = &own;
}

void PowerupFrame::RestoreCamera() {
    if (eng::Transform* cam = _movedCamera.Get()) {
        // A tween still driving the camera would overwrite the pose set next, so it is ended
        // first.
        eng::Tween::Kill(*cam);
        cam->SetPosition(_cameraPosition);
        cam->SetEulerAngles(_cameraEuler);
    }
    _movedCamera = nullptr;
    if (eng::Camera* own = _ownCamera.Get()) {
        own->SetEnabled(false);
        if (eng::Camera* player = PlayerCamera()) player->SetEnabled(true);
    }
    _ownCamera = nullptr;
}

void PowerupFrame::Restore() {
    // This comes before the guard because MoveCamera and UseOwnCamera can be used without TakeOut.
    // With no camera borrowed, both references are null and nothing changes.
    RestoreCamera();
    if (!_takenOut) return;
    _takenOut = false;
    using E = EventManager;
    if (_steps.waypoints) eng::WaypointIndicator::ShowAll();
    if (_steps.hud) E::UI::ShowHUD.Raise();
    if (_steps.screenCanvas) E::UI::ShowCanvas.Raise(CanvasType::ScreenSpace);
    if (_steps.overlayCanvas) E::UI::ShowCanvas.Raise(CanvasType::Overlay);
    if (_steps.input) E::InputEvents::EnableInput.Raise();
    if (_steps.hands)
        if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->EnableHands();
    if (_steps.interactionPrompt) E::UI::ShowInteractionUI.Raise();
    if (_steps.family)
        for (TaskCharacter c : kFamily)
            BaseStateMachine::EnableMovement.Raise(c);
    if (_steps.reminders) E::Tasks::EnableReminder.Raise();
    if (_steps.popups) PopUpManager::SetPopUpDisabled(false);
    if (_steps.music)
        if (SoundManager* sound = SoundManager::Instance()) sound->ResumeMusic();
    if (_steps.banner)
        if (ZelkCoreWrapper* ads = ZelkCoreWrapper::Instance()) ads->UnHideBannerAd();
}

}  // namespace game
