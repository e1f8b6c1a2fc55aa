#include "app/setup/WalkthroughScenarioCommands.h"

#include <memory>
#include <string>

#include "app/setup/Walkthrough.h"
#include "engine/backend/ScenarioScript.h"
#include "engine/backend/SimulatedInput.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace app {

void RegisterWalkthroughScenarioCommands() {
    // One walkthrough at a time: a script runs its commands one after another.
    static std::unique_ptr<Walkthrough> current;
    eng::ScenarioScript::RegisterCommand(
        "walkthrough-day",
        [](eng::World& world, const eng::ScenarioScript::Command& cmd, int frame, std::string& error) {
            if (frame == 0) {
                float seconds = 180.f;
                if (cmd.args.size() > 1 ||
                    (cmd.args.size() == 1 &&
                     (!eng::ScenarioScript::ParseDuration(cmd.args[0], seconds) || seconds <= 0.f))) {
                    error = "walkthrough-day takes at most one number of seconds per step, above 0";
                    return true;
                }
                current = std::make_unique<Walkthrough>(seconds);
            }
            // Real time: popups and panels stop game time, and the step's time-out must still run.
            const Walkthrough::Status status = current->Frame(
                world, world.System<eng::SimulatedInput>().simulator(), eng::Time::unscaledDeltaTime());
            if (status == Walkthrough::Status::Running) return false;
            if (status == Walkthrough::Status::Failed) error = current->failure();
            current.reset();
            return true;
        });
}

}  // namespace app
