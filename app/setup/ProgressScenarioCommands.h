#pragma once

namespace app {

/// Adds `saved-day INDEX`, the saved day a later gameplay scene starts on, and `returning-player`: marks the
/// onboarding done and today's calendar gift claimed, so a scenario that is about neither starts straight in
/// the day. Put it first, before the gameplay scene loads.
void RegisterProgressScenarioCommands();

/// What `returning-player` does, for tests that load the gameplay scene: the onboarding done and
/// today's calendar gift already claimed.
void SeedReturningPlayer();

}  // namespace app
