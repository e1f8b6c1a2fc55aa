/*
 * Turns finger drags into view rotation in two steps per frame. Update tracks the admitted touches
 * and adds the chosen finger's travel to delta; LateUpdate scales delta into yaw on this object
 * and clamped pitch on the camera transform, then shrinks it. Inversion, touch mode and scaled
 * sensitivity are cached from cameraData, so OnChangeSettings and NormalizeSensitivity have to run
 * again before a changed setting takes effect. Input switches, camera switches and look-at
 * requests arrive through the hooks set in HookHub.
 */
#include "game/player/CameraLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/EventManager.h"
#include "game/framework/ViewEvents.h"
#include "game/player/CameraData.h"
#include "game/player/PlayerInputHub.h"
#include "game/player/PlayerLook.h"

namespace game {

namespace {
// The fraction of the remaining finger travel dropped per second of frame time.
constexpr float kDeltaDecay = 30.f;
}  // namespace

void CameraLook::OnEnable() {
    HookHub(true);
}

void CameraLook::OnDisable() {
    HookHub(false);
}

void CameraLook::HookHub(bool attach) {
    HookInputSwitches(attach, this, &CameraLook::EnableInput, &CameraLook::DisableInput);
    eng::Hook(attach, EventManager::Camera::EnableCamera, this, &CameraLook::EnableCamera);
    eng::Hook(attach, EventManager::Camera::DisableCamera, this, &CameraLook::DisableCamera);
    eng::Hook(attach, ViewEvents::LookAtTarget, this, &CameraLook::LookAtTarget);
}

void CameraLook::Start() {
    if (eng::Camera* main = eng::Camera::main())
        m_CameraTransform = eng::Ref<eng::Transform>(&main->transform());
    else
        eng::Log::Error("Can't find any main camera in scene!\n(Set your camera tag as MainCamera)");
    if (eng::EventSystem* es = eng::EventSystem::current())
        m_EventStytem = eng::Ref<eng::EventSystem>(es);
    else
        eng::Log::Error("Scene has no Event System!");
    OnChangeSettings();
    NormalizeSensitivity();
}

void CameraLook::EnableInput() {
    if (eng::Transform* cam = m_CameraTransform.Get()) {
        // Pitch is read back from the camera, which may have been turned while input was off;
        // otherwise the next LateUpdate would snap to the old angle. A reading of 350 becomes -10,
        // which the pitch clamp can work with. Leftover finger travel is dropped for the same
        // reason.
        m_VerticalRot = NormalizeAngle(cam->localEulerAngles().x);
        delta = eng::Vector2{0.f};
    }
    inputAllowed = true;
}

void CameraLook::DisableInput() {
    inputAllowed = false;
}

void CameraLook::EnableCamera() {
    camera.Call(&eng::Camera::SetEnabled, true);
}

void CameraLook::DisableCamera() {
    camera.Call(&eng::Camera::SetEnabled, false);
}

ViewTurn CameraLook::LookAtTarget(eng::Vector3 target, float seconds, float pitchSeconds) {
    return PlayerLook::LookAtTarget(target, seconds, {}, pitchSeconds);
}

// Brings an angle into -180 to 180. fmod strips whole turns and keeps the sign, so a single step
// of 360 is enough afterwards: 725 gives 5, 270 gives -90 and -200 gives 160.
float CameraLook::NormalizeAngle(float angle) {
    angle = std::fmod(angle, 360.f);
    if (angle > 180.f) angle -= 360.f;
    if (angle < -180.f) angle += 360.f;
    return angle;
}

void CameraLook::OnChangeSettings() {
    // Without data the header defaults stay in force: first touch, X factor 1 and Y factor -1.
    if (!cameraData) return;
    invertX = cameraData->m_InvertX ? -1.f : 1.f;
    invertY = cameraData->m_InvertY ? -1.f : 1.f;
    switch (cameraData->m_TouchDetectMode) {
        case TouchDetectMode::FirstTouch:
            m_IsTouchAvailable = &CameraLook::IsFirstTouch;
            break;
        case TouchDetectMode::LastTouch:
            m_IsTouchAvailable = &CameraLook::IsLastTouch;
            break;
        case TouchDetectMode::All:
            m_IsTouchAvailable = &CameraLook::IsAnyTouch;
            break;
    }
}

void CameraLook::NormalizeSensitivity() {
    eng::Vector2 sensitivity = cameraData ? cameraData->m_Sensitivity : eng::Vector2{1.f};
    // Dividing by the screen's ratio to baseResolution makes a swipe over the same share of the
    // screen turn the view equally at any resolution. At 3136 pixels wide the ratio to 1568 is 2,
    // so the X factor is halved.
    mainSensitivity = {sensitivity.x / (static_cast<float>(eng::Screen::width()) / baseResolution.x),
                       sensitivity.y / (static_cast<float>(eng::Screen::height()) / baseResolution.y)};
}

void CameraLook::SetMode(int index) {
    if (!cameraData) return;
    static constexpr TouchDetectMode kByIndex[] = {TouchDetectMode::All, TouchDetectMode::LastTouch,
                                                   TouchDetectMode::FirstTouch};
    if (index < 0 || index > 2) return;
    // Writes only the shared settings; the predicate in use changes at the next OnChangeSettings.
    cameraData->m_TouchDetectMode = kByIndex[index];
}

float CameraLook::Sensitivity_X() const {
    return cameraData ? cameraData->m_Sensitivity.x : 0.f;
}
void CameraLook::SetSensitivity_X(float v) {
    if (cameraData) cameraData->m_Sensitivity.x = v;
}
float CameraLook::Sensitivity_Y() const {
    return cameraData ? cameraData->m_Sensitivity.y : 0.f;
}
void CameraLook::SetSensitivity_Y(float v) {
    if (cameraData) cameraData->m_Sensitivity.y = v;
}

bool CameraLook::IsFirstTouch(const std::string& id) const {
    return !m_AvailableTouchesId.empty() && m_AvailableTouchesId.front() == id;
}
bool CameraLook::IsLastTouch(const std::string& id) const {
    return !m_AvailableTouchesId.empty() && m_AvailableTouchesId.back() == id;
}
bool CameraLook::IsAnyTouch(const std::string& id) const {
    return std::find(m_AvailableTouchesId.begin(), m_AvailableTouchesId.end(), id) !=
           m_AvailableTouchesId.end();
}

void CameraLook::Update() {
    if (!inputAllowed || eng::Input::touchCount() == 0) return;
    TrackTouches();
}

void CameraLook::TrackTouches() {
    int limit = cameraData ? cameraData->m_TouchLimit : 5;
    for (const eng::Touch& t : eng::Input::touches()) {
        std::string id = std::to_string(t.fingerId);
        eng::EventSystem* es = m_EventStytem.Get();
        // A finger is admitted only in the frame it lands, and only off the UI, so a drag that
        // begins on a button doesn't turn the view after sliding away. With no event system, no
        // finger is admitted.
        if (t.phase == eng::TouchPhase::Began && es && !es->IsPointerOverGameObject(t.fingerId) &&
            static_cast<int>(m_AvailableTouchesId.size()) <= limit)
            m_AvailableTouchesId.push_back(id);
        if (m_AvailableTouchesId.empty()) continue;
        // In FirstTouch mode a second finger is ignored until the first lifts; it then becomes the
        // front entry and takes over. Travel is added before the removal below, so a finger's last
        // movement still counts.
        if ((this->*m_IsTouchAvailable)(id)) delta += t.deltaPosition;
        // A cancelled finger is gone too; keeping it would leave a dead first entry that blocks the look.
        if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
            auto it = std::find(m_AvailableTouchesId.begin(), m_AvailableTouchesId.end(), id);
            if (it != m_AvailableTouchesId.end()) m_AvailableTouchesId.erase(it);
        }
    }
}

void CameraLook::LateUpdate() {
    if (!inputAllowed) return;
    float dt = eng::Time::deltaTime();
    float bottom = cameraData ? cameraData->m_BottomClamp : 75.f;
    float top = cameraData ? cameraData->m_TopClamp : 75.f;
    // Yaw is a step for this frame alone, while pitch is an absolute angle carried between frames,
    // which is what lets it be clamped.
    m_HorizontalRot = delta.x * mainSensitivity.x * dt * invertX;
    m_VerticalRot =
        eng::Mathf::Clamp(m_VerticalRot + delta.y * mainSensitivity.y * dt * invertY, -bottom, top);
    if (eng::Transform* cam = m_CameraTransform.Get())
        cam->SetLocalRotation(eng::Euler({m_VerticalRot, 0.f, 0.f}));
    transform().Rotate({0.f, m_HorizontalRot, 0.f}, eng::Space::Self);
    // At 60 frames a second the factor is about 0.5, so half the remaining travel goes each frame.
    // From 1/30 second upwards it reaches 1 and all of it goes; the clamp keeps a longer frame
    // from overshooting zero and reversing the turn.
    delta = glm::mix(delta, eng::Vector2{0.f}, eng::Mathf::Clamp01(dt * kDeltaDecay));
}

void CameraLook::Reflect(eng::FieldTable<CameraLook>& f) {
    f.Add("camera", &CameraLook::camera)
        .Add("cameraData", &CameraLook::cameraData)
        .Add("inputAllowed", &CameraLook::inputAllowed, true)
        .Add("baseResolution", &CameraLook::baseResolution, eng::Vector2{1568.f, 720.f});
}

}  // namespace game
