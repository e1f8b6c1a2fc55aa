/*
 * Turns held keys or the stick axes into a walking direction and writes it to the movement
 * controller on each update. Keys win over the stick whenever they add up to a direction. The
 * input switches hooked while the component is enabled flip isCameraMovementAllowed, which gates
 * the whole update.
 */
#include "game/player/nonMobileInput.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerInputHub.h"

namespace game {

namespace {
// Two keys for the same side count once, and opposite sides cancel: A with the left arrow gives
// -1, A with D gives 0.
float KeyAxis(eng::KeyCode negA, eng::KeyCode negB, eng::KeyCode posA, eng::KeyCode posB) {
    float v = 0.f;
    if (eng::Input::GetKey(posA) || eng::Input::GetKey(posB)) v += 1.f;
    if (eng::Input::GetKey(negA) || eng::Input::GetKey(negB)) v -= 1.f;
    return v;
}
}  // namespace

void nonMobileInput::OnEnable() {
    HookHub(true);
}

void nonMobileInput::OnDisable() {
    HookHub(false);
}

void nonMobileInput::HookHub(bool attach) {
    HookInputSwitches(attach, this, &nonMobileInput::AllowCameraMovement,
                      &nonMobileInput::DisableCameraMovement);
}

void nonMobileInput::Start() {
    if (!eng::Camera::main())
        eng::Log::Error("Can't find any main camera in scene!\n(Set your camera tag as MainCamera)");
    movementController = eng::Ref<MovementController>(gameObject().GetComponent<MovementController>());
}

void nonMobileInput::Update() {
    if (!isCameraMovementAllowed) return;
    MovementController* movement = movementController.Get();
    if (!movement) return;
    using K = eng::KeyCode;
    eng::Vector2 keys{KeyAxis(K::A, K::LeftArrow, K::D, K::RightArrow),
                      KeyAxis(K::S, K::DownArrow, K::W, K::UpArrow)};
    float length = glm::length(keys);
    // W and D give (1, 1) with length 1.414, scaled to about (0.707, 0.707), so diagonals are no
    // faster. The threshold also avoids dividing by zero.
    if (length > 1e-5f) {
        movement->External_Input_Movement = keys / length;
        return;
    }
    // No key held: a stick fed to the input axes (a gamepad, or a test script) walks at its own deflection.
    eng::Vector2 stick{eng::Input::GetAxisRaw("Horizontal"), eng::Input::GetAxisRaw("Vertical")};
    // Only lengths above 1 are cut back: (0.3, 0.4) keeps its length of 0.5 for a slow walk.
    if (glm::length(stick) > 1.f) stick = glm::normalize(stick);
    movement->External_Input_Movement = stick;
}

void nonMobileInput::Reflect(eng::FieldTable<nonMobileInput>& f) {
    f.Add("isCameraMovementAllowed", &nonMobileInput::isCameraMovementAllowed, true);
}

}  // namespace game
