/*
 * Sets up saved progress for a scenario by writing preferences, without touching the world that is
 * passed in. `returning-player` applies several marks together, while the other commands each set
 * a single one. Each handler checks its arguments before it writes, so a rejected command leaves
 * the saved values alone.
 */
#include "app/setup/ProgressScenarioCommands.h"

#include <sstream>
#include <string>

#include "engine/backend/ScenarioScript.h"
#include "engine/platform/Preferences.h"
#include "game/framework/Constants.h"
#include "game/progression/DayManager.h"
#include "game/progression/TutorialOnboarding.h"
#include "game/progression/UI_DailyRewards.h"
#include "game/rewards/UI_TutorialCustomization.h"

namespace app {

void SeedReturningPlayer() {
    eng::Preferences::SetInt(game::TutorialOnboarding::kDoneKey, 1);
    // The customisation tutorial is switched off as well, so `returning-player` already covers
    // what `customization-tutorial-done` does.
    game::UI_TutorialCustomization::SetCanShow(false);
    // The claim date is stored as text holding the current local time in ticks, so the mark stands
    // for the day on which this runs.
    eng::Preferences::SetString(game::CONSTANTS::REWARD_CLAIM_DATE,
                                std::to_string(game::UI_DailyRewards::LocalNowTicks()));
}

void RegisterProgressScenarioCommands() {
    eng::ScenarioScript::RegisterCommand(
        "returning-player",
        [](eng::World&, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            if (!cmd.args.empty()) {
                error = "returning-player takes no arguments";
                return true;
            }
            SeedReturningPlayer();
            return true;
        });
    eng::ScenarioScript::RegisterCommand(
        "customization-tutorial-done",
        [](eng::World&, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            if (!cmd.args.empty()) {
                error = "customization-tutorial-done takes no arguments";
                return true;
            }
            game::UI_TutorialCustomization::SetCanShow(false);
            return true;
        });
    eng::ScenarioScript::RegisterCommand(
        "saved-day", [](eng::World&, const eng::ScenarioScript::Command& cmd, int, std::string& error) {
            int day = 0;
            // The count is tested first, so args[0] is read only when it exists. Text that doesn't
            // start with a number fails the extraction, and 0 or a negative day is refused.
            if (cmd.args.size() != 1 || !(std::istringstream(cmd.args[0]) >> day) || day < 1) {
                error = "saved-day takes one day number, 1 or more";
                return true;
            }
            // The saved value counts from zero: `saved-day 1` stores 0 and `saved-day 5` stores 4.
            eng::Preferences::SetInt(game::DayManager::kCurrentDayKey, day - 1);
            return true;
        });
}

}  // namespace app
