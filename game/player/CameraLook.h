#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace eng {
class Camera;
class EventSystem;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

struct ViewTurn;

class CameraData;

/// Finger drags on free screen turn the body (yaw) and pitch the camera within limits.
class CameraLook : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> camera;
    std::shared_ptr<CameraData> cameraData;
    float invertX = 1.f;
    float invertY = -1.f;
    float m_HorizontalRot = 0.f;
    float m_VerticalRot = 0.f;
    /// Finger ids (as decimal text) of the admitted touches, oldest first.
    std::vector<std::string> m_AvailableTouchesId;
    eng::Ref<eng::EventSystem> m_EventStytem;
    eng::Ref<eng::Transform> m_CameraTransform;
    /// Finger travel in pixels, decaying each frame so the view glides briefly.
    eng::Vector2 delta{0.f};
    bool inputAllowed = true;
    eng::Vector2 baseResolution{1568.f, 720.f};
    eng::Vector2 mainSensitivity{1.f, 1.f};

    void EnableInput();
    void DisableInput();
    void EnableCamera();
    void DisableCamera();
    /// The hub's view turn, answered with `PlayerLook::LookAtTarget`.
    ViewTurn LookAtTarget(eng::Vector3 target, float seconds, float pitchSeconds);
    static float NormalizeAngle(float angle);
    void OnChangeSettings();
    void NormalizeSensitivity();
    /// From a drop-down index: 0 All, 1 LastTouch, 2 FirstTouch.
    void SetMode(int index);
    float Sensitivity_X() const;
    void SetSensitivity_X(float v);
    float Sensitivity_Y() const;
    void SetSensitivity_Y(float v);

    static void Reflect(eng::FieldTable<CameraLook>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void HookHub(bool attach);
    /// Each takes the touch's finger id as TrackTouches spells it.
    using Predicate = bool (CameraLook::*)(const std::string& id) const;
    bool IsFirstTouch(const std::string& id) const;
    bool IsLastTouch(const std::string& id) const;
    bool IsAnyTouch(const std::string& id) const;
    void TrackTouches();

    Predicate m_IsTouchAvailable = &CameraLook::IsFirstTouch;
};

}  // namespace game
