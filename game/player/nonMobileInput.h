#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

class MovementController;

/// Desktop walking: WASD or the arrows, or a fed stick, written to the movement's external input.
class nonMobileInput : public eng::Behaviour {
public:
    eng::Ref<MovementController> movementController;
    bool isCameraMovementAllowed = true;

    void AllowCameraMovement() { isCameraMovementAllowed = true; }
    void DisableCameraMovement() { isCameraMovementAllowed = false; }

    static void Reflect(eng::FieldTable<nonMobileInput>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void HookHub(bool attach);
};

}  // namespace game
