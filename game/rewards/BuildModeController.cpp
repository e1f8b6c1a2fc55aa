/*
 * Flies the player's camera to furniture viewpoints and back. EnableBuildMode saves the camera's
 * pose, hides the HUD, takes hands, input and waypoints away and starts the flight; ExitBuildMode
 * returns to that pose and gives everything back once the turn completes. MoveCameraToTarget may
 * run any number of times in between, because it leaves the saved pose alone. The flights use real
 * time, so they do not depend on the game's time scale.
 */
#include "game/rewards/BuildModeController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/EventManager.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/DayData.h"
#include "game/rewards/BuildModeCategorySO.h"

namespace game {

namespace {

void SetHands(bool shown) {
    PlayerInteractionHandler* hands = ActivityHandBack::Hands();
    if (!hands) return;
    if (shown)
        hands->EnableHands();
    else
        hands->DisableHands();
}

void TakePlayerOut() {
    SetHands(false);
    EventManager::InputEvents::DisableInput.Raise();
    eng::WaypointIndicator::HideAll();
}

// Counterpart of TakePlayerOut: whatever is switched off there must be switched on here, or it
// stays off after build mode.
void GivePlayerBack() {
    EventManager::UI::ShowHUD.Raise();
    SetHands(true);
    EventManager::InputEvents::EnableInput.Raise();
    eng::WaypointIndicator::ShowAll();
}

}  // namespace

void BuildModeViewpoint::Reflect(eng::FieldTable<BuildModeViewpoint>& f) {
    f.Add("category", &BuildModeViewpoint::category, BuildModeCategoryType::None)
        .Add("target", &BuildModeViewpoint::target);
}

// Looks the camera up early; the result is kept in _camera.
void BuildModeController::Start() {
    CameraTransform();
}

void BuildModeController::OnEnable() {
    GetBuildModeController.Attach(this, &BuildModeController::Self);
    EventManager::Day::OnDayStart.Attach(this, &BuildModeController::OnDayStart);
}

void BuildModeController::OnDisable() {
    GetBuildModeController.Detach(this, &BuildModeController::Self);
    EventManager::Day::OnDayStart.Detach(this, &BuildModeController::OnDayStart);
}

// Searches again whenever the Ref is empty, so a camera that was absent at Start or has since been
// destroyed is picked up later. May still return null.
eng::Transform* BuildModeController::CameraTransform() {
    if (!_camera)
        if (eng::Camera* camera = ActivityHandBack::PlayerCamera()) _camera = &camera->transform();
    return _camera.Get();
}

void BuildModeController::OnDayStart(std::shared_ptr<DayData> day) {
    // Day 1 raises nothing; day 2 and every later day raise the event.
    if (day && day->dayNumber >= 2) EventManager::UI::ShowBuildModeButton.Raise();
}

void BuildModeController::EnableBuildMode(BuildModeCategoryType category) {
    // Call this once per visit: a second call during build mode would overwrite the player's pose
    // with the viewpoint's.
    if (eng::Transform* camera = CameraTransform()) {
        _prevCameraPosition = camera->position();
        _prevCameraRotation = camera->rotation();
        _hasReturnPose = true;
    }
    EventManager::UI::HideHUD.Raise();
    TakePlayerOut();
    MoveCameraToTarget(category);
}

// The first entry for the category wins. Null means either no entry or an entry whose target is
// empty.
eng::Transform* BuildModeController::GetCameraTargetTransform(BuildModeCategoryType category) const {
    for (const BuildModeViewpoint& v : buildModeCategoryTransforms)
        if (v.category == category) return v.target.Get();
    return nullptr;
}

BuildModeCategoryType BuildModeController::FirstCategory() const {
    for (const auto& so : buildModeCategoryTypes)
        if (so) return so->categoryType;
    return BuildModeCategoryType::None;
}

void BuildModeController::MoveCameraToTarget(BuildModeCategoryType category) {
    eng::Transform* target = GetCameraTargetTransform(category);
    if (!target) {
        eng::Log::Error("BuildModeController: no viewpoint for {}; the camera stays",
                        game::ToString(category));
        return;
    }
    eng::Transform* camera = CameraTransform();
    if (!camera) return;
    // Stops a flight still under way, so two tweens do not pull at the camera; the new one starts
    // from wherever it is now.
    eng::Tween::Kill(*camera);
    eng::DOMove(*camera, target->position(), kFlightSeconds).SetUpdate(true);
    eng::DORotate(*camera, target->eulerAngles(), kFlightSeconds).SetUpdate(true);
}

void BuildModeController::ExitBuildMode() {
    EventManager::UI::ShowHUD.Raise();
    // Applied again so the player stays out of play during the return flight, even if hands or
    // input came back on in the meantime.
    TakePlayerOut();
    eng::Transform* camera = CameraTransform();
    // No flight will start here, so no completion callback would give the player back; it has to
    // happen at once.
    if (!camera || !_hasReturnPose) {
        GivePlayerBack();
        return;
    }
    // The pose serves one return only. A second exit before the next EnableBuildMode takes the
    // branch above.
    _hasReturnPose = false;
    eng::Tween::Kill(*camera);
    eng::DOMove(*camera, _prevCameraPosition, kReturnSeconds).SetUpdate(true);
    // The player is given back when the turn ends, even if this controller is gone by then.
    eng::DORotate(*camera, eng::ToEuler(_prevCameraRotation), kReturnSeconds)
        .SetUpdate(true)
        .OnComplete(GivePlayerBack);
}

void BuildModeController::Reflect(eng::FieldTable<BuildModeController>& f) {
    f.Add("buildModeCategoryTypes", &BuildModeController::buildModeCategoryTypes)
        .Add("buildModeCategoryTransforms", &BuildModeController::buildModeCategoryTransforms);
}

}  // namespace game
