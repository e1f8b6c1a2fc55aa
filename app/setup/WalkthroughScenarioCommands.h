#pragma once

namespace app {

/// Adds `walkthrough-day [SECONDS]`: plays the day in progress to its end through the player's input,
/// presses Next on its end-of-day panel and fails naming the step it got stuck on (SECONDS per step).
void RegisterWalkthroughScenarioCommands();

}  // namespace app
