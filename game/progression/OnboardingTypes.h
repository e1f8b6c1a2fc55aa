#pragma once

namespace game {

/// Registers experience and its HUD bar, the onboarding, the tutorial pointer and the daily reward
/// calendar. Idempotent.
void RegisterOnboardingTypes();

}  // namespace game
