#include "app/setup/WalkthroughScenarioCommands.h"

#include <memory>
#include <string>

#include "app/setup/Walkthrough.h"
#include "engine/backend/ScenarioScript.h"
#include "engine/backend/SimulatedInput.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/progression/DayManager.h"

namespace app {

namespace {

// One walkthrough at a time: a script runs its commands one after another.
std::unique_ptr<Walkthrough> s_current;
float s_stepSeconds = 180.f;

// Reads the optional seconds per step; false with `error` when it is not a time above 0.
bool StartWalkthrough(const eng::ScenarioScript::Command& cmd, std::string& error) {
    float seconds = 180.f;
    if (cmd.args.size() > 1 ||
        (cmd.args.size() == 1 &&
         (!eng::ScenarioScript::ParseDuration(cmd.args[0], seconds) || seconds <= 0.f))) {
        error = cmd.name + " takes at most one number of seconds per step, above 0";
        return false;
    }
    s_stepSeconds = seconds;
    s_current = std::make_unique<Walkthrough>(seconds);
    return true;
}

// Plays a frame of the walkthrough in progress: Running, or Done/Failed with it dropped.
Walkthrough::Status PlayFrame(eng::World& world, std::string& error) {
    // Real time: popups and panels stop game time, and the step's time-out must still run.
    const Walkthrough::Status status = s_current->Frame(
        world, world.System<eng::SimulatedInput>().simulator(), eng::Time::unscaledDeltaTime());
    if (status == Walkthrough::Status::Running) return status;
    if (status == Walkthrough::Status::Failed) error = s_current->failure();
    s_current.reset();
    return status;
}

// True once the saved day is past the campaign's last one; with no day manager to count the days, an
// error rather than a campaign that passes unplayed.
bool CampaignPlayed(eng::World& world, std::string& error) {
    const auto* days = world.FindObjectOfType<game::DayManager>();
    if (!days) return error = "no day manager to count the campaign's days", true;
    return game::DayManager::GetCurrentDay() >= static_cast<int>(days->daysData.size());
}

}  // namespace

void RegisterWalkthroughScenarioCommands() {
    eng::ScenarioScript::RegisterCommand(
        "walkthrough-day",
        [](eng::World& world, const eng::ScenarioScript::Command& cmd, int frame, std::string& error) {
            if (frame == 0 && !StartWalkthrough(cmd, error)) return true;
            return PlayFrame(world, error) != Walkthrough::Status::Running;
        });
    eng::ScenarioScript::RegisterCommand(
        "walkthrough-campaign",
        [](eng::World& world, const eng::ScenarioScript::Command& cmd, int frame, std::string& error) {
            if (frame == 0 && !StartWalkthrough(cmd, error)) return true;
            const Walkthrough::Status status = PlayFrame(world, error);
            if (status == Walkthrough::Status::Running) return false;
            if (status == Walkthrough::Status::Failed || CampaignPlayed(world, error)) return true;
            // One process goes on from day to day, so each day starts from the state the last one saved.
            s_current = std::make_unique<Walkthrough>(s_stepSeconds);
            return false;
        });
}

}  // namespace app
