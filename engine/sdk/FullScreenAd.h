#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/sdk/Ad.h"

namespace eng::sdk {

/// An ad that covers the screen (interstitial, rewarded, app-open). Shown once, from the game thread.
class FullScreenAd : public Ad {
public:
    /// Loaded, not shown yet, not destroyed.
    bool CanShowAd() const { return !_shown && !_destroyed; }
    /// Puts up the overlay (game thread); a second show, or one over another ad, fails to show.
    void Show();
    void Destroy() { _destroyed = true; }

    /// The overlay's countdown finished on a rewarded ad (game thread).
    void PayReward();
    /// The overlay went away (game thread).
    void OverlayClosed();

protected:
    using Ad::Ad;
    void ShowOverlay(bool rewarded);

    template <class T>
    static void LoadAs(AdFormat format, const std::string& adUnitId,
                       std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done);

    std::atomic<bool> _shown{false};
    std::function<void(Reward)> _userRewardEarned;
};

/// A full-screen ad between moments of play.
class InterstitialAd : public FullScreenAd {
public:
    /// `done` runs on the SDK thread with the ad, or with the reason nothing filled.
    static void Load(const std::string& adUnitId,
                     std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> done);
    explicit InterstitialAd(std::string adUnitId)
        : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}
};

/// A full-screen ad that pays a reward when watched to the end.
class RewardedAd : public FullScreenAd {
public:
    static void Load(const std::string& adUnitId,
                     std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> done);
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}
    /// What watching to the end pays.
    Reward GetRewardItem() const;
    /// `userRewardEarned` runs on the SDK thread at the reward moment, before the ad closes.
    void Show(std::function<void(Reward)> userRewardEarned);
};

/// A full-screen ad shown when the app comes to the foreground.
class AppOpenAd : public FullScreenAd {
public:
    static void Load(const std::string& adUnitId,
                     std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> done);
    explicit AppOpenAd(std::string adUnitId) : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId)) {}
};

}  // namespace eng::sdk
