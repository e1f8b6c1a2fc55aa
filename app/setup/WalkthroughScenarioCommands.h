#pragma once

namespace app {

/// Adds `walkthrough-day [SECONDS]`: plays the day in progress to its end through the player's input,
/// presses Next on its end-of-day panel and fails naming the step it got stuck on (SECONDS per step);
/// `walkthrough-task TASK [SECONDS]`: the same until the named task has been active and completed;
/// and `walkthrough-campaign [SECONDS]`: plays day after day the same way until the saved day is past
/// the last of the campaign's days.
void RegisterWalkthroughScenarioCommands();

}  // namespace app
