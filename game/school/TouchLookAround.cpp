/*
 * Finger movement is gathered in one step and applied in another. ReadFingers keeps a list of
 * tracked fingers and adds their movement to `delta`; Turn, called after it, converts `delta` to
 * angles, clamps them, writes them to the targets and lets `delta` fade. The angles are held here
 * rather than read back each frame, so TakeAngles has to run before the first Turn, or the view
 * would jump to the stored values.
 */
#include "game/school/TouchLookAround.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/player/CameraLook.h"

namespace game {

namespace {
constexpr float kDecayRate = 30.f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

void TouchLookAround::TakeAngles() {
    eng::Transform* yaw = _config.yawTarget.Get();
    eng::Transform* pitch = _config.pitchTarget.Get();
    if (yaw) m_HorizontalRot = yaw->localEulerAngles().y;
    if (!pitch) return;
    // Turn clamps pitch around zero, so a raw angle of 350 would be pulled to the limit of 75; the
    // normalised form is stored instead.
    m_VerticalRot = CameraLook::NormalizeAngle(pitch->localEulerAngles().x);
    if (!yaw) m_HorizontalRot = CameraLook::NormalizeAngle(pitch->localEulerAngles().y);
    delta = eng::Vector2{0.f};
}

void TouchLookAround::EnableMovement() {
    // The angles are taken before the gate opens, so a rotation made by other code in the meantime
    // is not overwritten with old values.
    TakeAngles();
    isMovementEnabled = true;
}

bool TouchLookAround::m_IsTouchAvailable(const eng::Touch& touch) const {
    return std::ranges::find(m_AvailableTouchesId, std::to_string(touch.fingerId)) !=
           m_AvailableTouchesId.end();
}

void TouchLookAround::DismissHint(eng::Behaviour& owner) {
    // Cleared at once, not when the hint goes, so later touches do not schedule the call again.
    tutorialActive = false;
    eng::Ref<eng::Behaviour> ref = &owner;
    // The refs are copied into the callback so that it does not depend on this object, and the
    // owner is tested because it may be gone when the delay ends.
    eng::Tween::DelayedCall(kHintSeconds, [ref, tutorial = _config.tutorial, guideline = _config.guideline] {
        if (!ref) return;
        Show(tutorial, false);
        Show(guideline, true);
    }).SetTarget(owner);
}

bool TouchLookAround::Tracks(const eng::Touch& began) const {
    if (m_AvailableTouchesId.size() >= kMaxFingers) return false;
    if (!_config.skipsFingersOverControls) return true;
    eng::EventSystem* events = eng::EventSystem::current();
    return !events || !events->IsPointerOverGameObject(began.fingerId);
}

bool TouchLookAround::ReadFingers(eng::Behaviour& owner, const std::vector<eng::Touch>& touches) {
    if (!Reads() || touches.empty()) return false;
    // Even a finger that will not be tracked dismisses the hint.
    if (tutorialActive) DismissHint(owner);
    for (const eng::Touch& t : touches) {
        std::string id = std::to_string(t.fingerId);
        auto tracked = [&] { return std::ranges::find(m_AvailableTouchesId, id); };
        // Tracking starts only in the Began phase, so a finger already down when the gate opens
        // has to lift and touch again.
        if (t.phase == eng::TouchPhase::Began && tracked() == m_AvailableTouchesId.end() && Tracks(t))
            m_AvailableTouchesId.push_back(id);
        // Looked up again because push_back can invalidate earlier iterators.
        auto it = tracked();
        if (it == m_AvailableTouchesId.end()) continue;
        // Movements of several fingers add up: two fingers moving 5 pixels each turn the view by
        // 10.
        delta += t.deltaPosition;
        // Only the finger that lifted leaves the list: dropping the oldest instead would strand a lifted
        // finger's id and stop a still-held one.
        if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled)
            m_AvailableTouchesId.erase(it);
    }
    return true;
}

void TouchLookAround::Turn(float dt) {
    if (_config.gate == Gate::ReadingAndTurning && !isMovementEnabled) return;
    // With the default sensitivity, 10 pixels at 0.02 s turn 10 * 4.75 * 0.02 = 0.95 degrees.
    m_HorizontalRot += delta.x * mainSensitivity.x * dt;
    m_VerticalRot -= delta.y * mainSensitivity.y * dt;
    if (_config.limitsYaw)
        m_HorizontalRot = std::clamp(m_HorizontalRot, _config.yawLimit.x, _config.yawLimit.y);
    m_VerticalRot = std::clamp(m_VerticalRot, -_config.pitchLimit, _config.pitchLimit);
    eng::Transform* yaw = _config.yawTarget.Get();
    eng::Transform* pitch = _config.pitchTarget.Get();
    if (yaw) {
        yaw->SetLocalEulerAngles({0.f, m_HorizontalRot, 0.f});
        if (pitch) pitch->SetLocalEulerAngles({m_VerticalRot, 0.f, 0.f});
    } else if (pitch) {
        pitch->SetLocalEulerAngles({m_VerticalRot, m_HorizontalRot, 0.f});
    }
    // At 0.02 s the share is 0.6, so 4 of 10 pixels remain for the next frame and the turn eases
    // out. Frames of 1/30 s or longer clear it fully.
    float t = std::clamp(dt * kDecayRate, 0.f, 1.f);
    delta += (eng::Vector2{0.f} - delta) * t;
}

}  // namespace game
