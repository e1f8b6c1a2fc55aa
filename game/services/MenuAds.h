#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace game {

/// The interstitial and forced-interstitial calls of the menus and option panels, in one place so the
/// game-side ads facade can take them over and tests can watch them.
struct MenuAds {
    using Show = std::function<void(std::function<void()> action, const std::string& placement)>;

    /// When set, every interstitial goes here instead of the services kit (the ads facade, tests).
    static inline Show showInterstitial;

    /// Asks for an interstitial and runs `action` exactly once afterwards, shown or not.
    static void ShowInterstitial(std::function<void()> action, const std::string& placement);

    /// The forced-interstitial gate; answered by the forced-interstitial manager while it is active.
    static inline eng::Query<bool()> IsAggressiveAdReady{"AggressiveAdsManager.IsAggressiveAdReady"};
};

}  // namespace game
