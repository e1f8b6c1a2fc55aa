#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

/// The game-side ads facade, kept across scenes: full-screen ads with their spinner, banner and
/// toasts, the fallback interstitial and the square banner.
class ZelkCoreWrapper : public eng::Behaviour {
public:
    /// The live facade, or null when none exists (tests, scenes started on their own).
    static ZelkCoreWrapper* Instance();

    /// Runs `action` exactly once afterwards, shown or not.
    void ShowInterstitial(std::function<void()> action, const std::string& placement);
    /// Runs `onReward` once per earned reward and never otherwise; `onShown` when the ad closes.
    void ShowRewardedVideo(std::function<void()> onReward, std::function<void()> onShown,
                           const std::string& placement);

    void HideBannerAd();
    void UnHideBannerAd();
    void DestroyFallBackInterstitialAd();

    bool canShowBanner = true;
    bool isBannerAdHiddenBeforeAd = false;
    bool isFullScreenBanner = true;
    static inline bool canShowSquareBanner = false;
};

}  // namespace game
