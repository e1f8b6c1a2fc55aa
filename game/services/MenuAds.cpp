#include "game/services/MenuAds.h"

#include "game/services/ZelkCoreSDK.h"

namespace game {

void MenuAds::ShowInterstitial(std::function<void()> action, const std::string& placement) {
    if (showInterstitial) {
        showInterstitial(std::move(action), placement);
        return;
    }
    // The kit answers exactly once, false when no ad could be shown; the game goes on either way.
    ZelkCoreSDK::ShowInterstitialAd(
        [action = std::move(action)](bool) {
            if (action) action();
        },
        placement);
}

}  // namespace game
