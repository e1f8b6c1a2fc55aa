#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// Narrows and shortens the player camera's view on a device short of memory; never undone.
class PlayerMemoryController : public eng::Behaviour {
public:
    bool isLowMemCalled = false;
    eng::Ref<eng::Camera> camera;
    float farClipVal = 60.f;
    float LowMemFov = 55.f;

    /// Applies at most once.
    void SetCameraSettings();
    /// The device counts as short of memory at or below 85% of the low-RAM line.
    static bool IsLowMemory();

    static void Reflect(eng::FieldTable<PlayerMemoryController>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
