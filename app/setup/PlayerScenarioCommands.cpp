/*
 * Places the player and aims the view directly, without going through input. Both helpers find
 * their component in the world on each call and return false if it is missing, which the script
 * commands turn into an error message. The walkthrough also uses the teleport to move the player
 * about.
 */
#include "app/setup/PlayerScenarioCommands.h"

#include <string>

#include "engine/backend/ScenarioScript.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/player/CameraLook.h"
#include "game/player/MovementController.h"

namespace game {

bool TeleportPlayer(eng::World& world, eng::Vector3 position) {
    MovementController* movement = world.FindObjectOfType<MovementController>();
    if (!movement) return false;
    movement->transform().SetPosition(position);
    // Cleared so that the direction the player was moving in doesn't outlast the jump.
    movement->m_MovementDirection = eng::Vector3{0.f};
    return true;
}

bool AimPlayerAt(eng::World& world, eng::Vector3 target) {
    CameraLook* look = world.FindObjectOfType<CameraLook>();
    if (!look) return false;
    eng::Transform* cam = look->m_CameraTransform.Get();
    // The look component's own camera transform comes first; the transform of its camera is used
    // only when that is unset.
    if (!cam && look->camera) cam = &look->camera.Get()->transform();
    if (!cam) return false;
    eng::Vector3 d = target - cam->position();
    // A target at the camera itself gives no direction, and normalising it would divide by zero.
    // The view stays as it is and the call counts as done.
    if (glm::length(d) < 1e-4f) return true;
    d = glm::normalize(d);
    // Yaw is measured from +Z towards +X: a direction of (0, 0, 1) gives 0 degrees and (1, 0, 0)
    // gives 90.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    // Looking up is a negative pitch: a direction with y = 0.5 gives -30 degrees. The clamp
    // catches rounding that takes y just past 1, where asin would return NaN.
    const float pitch = -glm::degrees(std::asin(eng::Mathf::Clamp(d.y, -1.f, 1.f)));
    look->transform().SetRotation(eng::Euler({0.f, yaw, 0.f}));
    // Kept equal to the tilt put on the camera below, so the stored angle and the visible one
    // agree.
    look->m_VerticalRot = pitch;
    cam->SetLocalRotation(eng::Euler({pitch, 0.f, 0.f}));
    return true;
}

namespace {

bool ParseVector(const eng::ScenarioScript::Command& cmd, const char* name, eng::Vector3& p,
                 std::string& error) {
    if (cmd.args.size() != 3) {
        error = std::string(name) + " needs X Y Z";
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (!eng::ScenarioScript::ParseNumber(cmd.args[i], p[i])) {
            error = std::string(name) + ": X Y Z must be numbers, got \"" + cmd.rest + "\"";
            return false;
        }
    return true;
}

}  // namespace

void RegisterPlayerScenarioCommands() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::ScenarioScript::RegisterCommand(
        "teleport", [](eng::World& world, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            eng::Vector3 p;
            // The teleport is tried only after the numbers parse, so a parse error isn't
            // overwritten by the missing-player message.
            if (ParseVector(cmd, "teleport", p, error) && !TeleportPlayer(world, p))
                error = "teleport: no player in the scene";
            return true;
        });
    // Turns the body and tilts the camera so the centre of the view lies on a world point.
    eng::ScenarioScript::RegisterCommand(
        "look-at", [](eng::World& world, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            eng::Vector3 p;
            if (ParseVector(cmd, "look-at", p, error) && !AimPlayerAt(world, p))
                error = "look-at: no player camera in the scene";
            return true;
        });
}

}  // namespace game
