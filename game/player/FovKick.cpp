/*
 * Moves the camera's field of view towards a wider value while sprinting and back otherwise, one
 * limited step per FixedUpdate. Start looks up the camera and movement component where they are
 * unset, and records the resting field of view that both limits are measured from. With either
 * reference absent, the update does nothing.
 */
#include "game/player/FovKick.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/player/MovementController.h"

namespace game {

void FovKick::Start() {
    if (!m_Camera) m_Camera = eng::Ref<eng::Camera>(gameObject().GetComponentInChildren<eng::Camera>(true));
    if (!m_MovementController)
        m_MovementController = eng::Ref<MovementController>(gameObject().GetComponent<MovementController>());
    if (eng::Camera* cam = m_Camera.Get()) m_OriginalFov = m_CurrentFov = cam->fieldOfView;
}

void FovKick::FixedUpdate() {
    eng::Camera* cam = m_Camera.Get();
    MovementController* movement = m_MovementController.Get();
    if (!cam || !movement) return;
    // With the defaults, 10 degrees over 1 second is 10 per second, or 0.2 in a 0.02 second step.
    // A delay of zero or less uses the fixed step instead, which avoids dividing by zero.
    float rate = m_Delay > 0.f ? m_Ammount / m_Delay : m_Ammount / eng::Time::fixedDeltaTime();
    float step = rate * eng::Time::deltaTime();
    bool sprinting = movement->Input_Sprint && !movement->Input_Crouch;
    float target = sprinting ? m_OriginalFov + m_Ammount : m_OriginalFov;
    m_CurrentFov = eng::Mathf::Clamp(eng::Mathf::MoveTowards(cam->fieldOfView, target, step), m_OriginalFov,
                                     m_OriginalFov + m_Ammount);
    cam->fieldOfView = m_CurrentFov;
}

void FovKick::Reflect(eng::FieldTable<FovKick>& f) {
    f.Add("m_Ammount", &FovKick::m_Ammount, 10.f)
        .Add("m_Delay", &FovKick::m_Delay, 1.f)
        .Add("m_Camera", &FovKick::m_Camera)
        .Add("m_MovementController", &FovKick::m_MovementController);
}

}  // namespace game
