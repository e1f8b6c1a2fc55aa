#include "app/setup/WalkthroughScenarioCommands.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/setup/Walkthrough.h"
#include "engine/backend/ScenarioScript.h"
#include "engine/backend/SimulatedInput.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/progression/DayManager.h"
#include "game/progression/Task.h"
#include "game/progression/TaskManager.h"

namespace app {

namespace {

// One walkthrough at a time: a script runs its commands one after another.
std::unique_ptr<Walkthrough> s_current;
float s_stepSeconds = 180.f;

// The task `walkthrough-task` plays, and whether it has been seen among the active tasks yet.
std::string s_task;
bool s_taskSeen = false;

// Reads the optional seconds per step after `skip` leading arguments; false with `error` when it is
// not a time above 0.
bool StartWalkthrough(const eng::ScenarioScript::Command& cmd, std::string& error, size_t skip = 0) {
    float seconds = 180.f;
    const size_t given = cmd.args.size() - skip;
    if (given > 1 ||
        (given == 1 && (!eng::ScenarioScript::ParseDuration(cmd.args[skip], seconds) || seconds <= 0.f))) {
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

// Whether the named task is among the active ones.
bool TaskActive(eng::World& world, const std::string& name) {
    const auto* tasks = world.FindObjectOfType<game::TaskManager>();
    if (!tasks) return false;
    return std::ranges::any_of(tasks->activeTasks, [&](const auto& t) { return t && t->name() == name; });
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
        "walkthrough-task",
        [](eng::World& world, const eng::ScenarioScript::Command& cmd, int frame, std::string& error) {
            if (frame == 0) {
                if (cmd.args.empty()) return error = "walkthrough-task takes the name of a task", true;
                if (!StartWalkthrough(cmd, error, 1)) return true;
                s_task = cmd.args[0];
                s_taskSeen = false;
            }
            // Done once the task has come and gone: the script goes on from its completion.
            const bool active = TaskActive(world, s_task);
            s_taskSeen |= active;
            if (s_taskSeen && !active) return s_current.reset(), true;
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
