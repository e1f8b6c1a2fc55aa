/*
 * Applies the reduced camera settings either on enable, when the device is already short of
 * memory, or later, when the device reports it. Both paths meet in SetCameraSettings, whose flag
 * lets only the first call through, even after the component is disabled and enabled again.
 */
#include "game/player/PlayerMemoryController.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kLowRamThresholdMB = 2650.f;
}

bool PlayerMemoryController::IsLowMemory() {
    // The limit works out at 2252.5, so 2252 MB counts as low and 2253 MB does not.
    return static_cast<float>(eng::Device::SystemMemoryMB()) <= 0.85f * kLowRamThresholdMB;
}

void PlayerMemoryController::OnEnable() {
    if (IsLowMemory()) SetCameraSettings();
    eng::Device::onLowMemory.Attach(this, &PlayerMemoryController::SetCameraSettings);
}

void PlayerMemoryController::OnDisable() {
    eng::Device::onLowMemory.Detach(this, &PlayerMemoryController::SetCameraSettings);
}

void PlayerMemoryController::SetCameraSettings() {
    if (isLowMemCalled) return;
    isLowMemCalled = true;
    if (eng::Camera* cam = camera.Get()) {
        cam->fieldOfView = LowMemFov;
        cam->farClipPlane = farClipVal;
    }
}

void PlayerMemoryController::Reflect(eng::FieldTable<PlayerMemoryController>& f) {
    f.Add("camera", &PlayerMemoryController::camera)
        .Add("farClipVal", &PlayerMemoryController::farClipVal, 60.f)
        .Add("LowMemFov", &PlayerMemoryController::LowMemFov, 55.f);
}

}  // namespace game
