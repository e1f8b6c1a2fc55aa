#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;

/// The pulsing icon over a character who can ask for help with an emergency; shown only while the
/// player is near and turned to face the camera.
class EmergencyTaskBubble : public eng::Behaviour {
public:
    static constexpr float PulseScale = 0.2f;
    static constexpr float PulseLegSeconds = 0.3f;
    static constexpr float PulsePauseSeconds = 3.f;
    static constexpr float LookStepSeconds = 0.1f;

    eng::Ref<eng::Transform> icon;
    float distanceForUIActivation = 5.f;
    eng::Ref<eng::Camera> cam;

    void ActivateUI();
    void DeActivateUI();
    void DeActivateUI(std::shared_ptr<Task> task);
    bool isActive() const { return _active; }

    static void Reflect(eng::FieldTable<EmergencyTaskBubble>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine Pulse();
    eng::Routine LookAt();
    void SetIconActive(bool on);
    eng::Vector3 _baseScale{1.f};
    bool _active = false;
};

}  // namespace game
