/*
 * Lets a scenario script place the player: the registered handler parses three coordinates and
 * passes them to TeleportPlayer, which looks up the movement component in the world. Malformed
 * input and a missing player both come back through the error string.
 */
#include "game/player/PlayerScenarioCommands.h"

#include <string>

#include "engine/backend/ScenarioScript.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/MovementController.h"

namespace game {

bool TeleportPlayer(eng::World& world, eng::Vector3 position) {
    MovementController* movement = world.FindObjectOfType<MovementController>();
    if (!movement) return false;
    movement->transform().SetPosition(position);
    // Position alone is not enough: the direction held before the jump would otherwise survive it.
    movement->m_MovementDirection = eng::Vector3{0.f};
    return true;
}

void RegisterPlayerScenarioCommands() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::ScenarioScript::RegisterCommand(
        "teleport", [](eng::World& world, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            if (cmd.args.size() != 3) {
                error = "teleport needs X Y Z";
                return true;
            }
            eng::Vector3 p;
            // std::stof throws for text that is no number and for values beyond float range; both
            // exceptions derive from std::exception.
            try {
                p = {std::stof(cmd.args[0]), std::stof(cmd.args[1]), std::stof(cmd.args[2])};
            } catch (const std::exception&) {
                error = "teleport: X Y Z must be numbers, got \"" + cmd.rest + "\"";
                return true;
            }
            if (!TeleportPlayer(world, p)) error = "teleport: no player in the scene";
            return true;
        });
}

}  // namespace game
