#pragma once

namespace game {

/// Registers the mediation provider's component type and makes it the ads manager's provider for
/// GoogleMobileAds. Idempotent.
void RegisterAdmobMediationProvider();

}  // namespace game
