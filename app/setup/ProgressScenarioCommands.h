#pragma once

namespace app {

/// Adds `returning-player`: marks the onboarding done and today's calendar gift claimed, so a scenario
/// that is about neither starts straight in the day; and `saved-day N`: the saved day is day N. Put
/// them first, before the gameplay scene loads.
void RegisterProgressScenarioCommands();

/// What `returning-player` does, for tests that load the gameplay scene: the onboarding done and
/// today's calendar gift already claimed.
void SeedReturningPlayer();

}  // namespace app
