/*
 * Runs one full-screen ad from Begin through Tick to Close on a shared static state. A non-null
 * s.ad marks an ad as showing, and without it Tick, Click and Close do nothing. When the countdown
 * ends, a rewarded ad pays before any automatic close.
 */
#include "engine/sdk/AdOverlay.h"

#include "engine/core/Log.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/SdkOverlaySystem.h"

namespace eng::sdk {

void AdOverlay::Begin(std::shared_ptr<FullScreenAd> ad, float length, bool rewarded) {
    s = {};
    s.format = ad->format();
    s.adUnitId = ad->adUnitId();
    s.ad = std::move(ad);
    s.length = length;
    s.secondsLeft = length;
    s.rewarded = rewarded;
    s.personalised = s.ad->responseInfo().personalised;
    SdkOverlaySystem::EnsureInCurrentWorld();
    Log::Info("Ads: showing {} {} for {}s ({})", ToString(s.format), s.adUnitId, length,
              s.personalised ? "personalised" : "non-personalised");
    onOpened.Raise();
}

void AdOverlay::Tick(float unscaledSeconds) {
    if (!s.ad) return;
    s.secondsLeft = std::max(0.f, s.secondsLeft - unscaledSeconds);
    if (s.secondsLeft > 0.f) return;
    // With auto-close off, Tick gets here again on later frames; rewardPaid keeps the reward to
    // one payment.
    if (s.rewarded && !s.rewardPaid) {
        s.rewardPaid = true;
        Log::Info("Ads: reward moment for {}", s.adUnitId);
        s.ad->PayReward();
    }
    if (s_autoClose) Close();
}

void AdOverlay::Close() {
    if (!s.ad) return;
    // Taking the ad out first makes showing() false and a nested Close a no-op before
    // OverlayClosed and the handlers run.
    auto ad = std::move(s.ad);
    if (s.rewarded && !s.rewardPaid) Log::Info("Ads: rewarded ad {} closed early; no reward", s.adUnitId);
    Log::Info("Ads: closed {} {}", ToString(s.format), s.adUnitId);
    ad->OverlayClosed();
    onClosed.Raise();
}

void AdOverlay::Click() {
    if (s.ad) s.ad->Click();
}

}  // namespace eng::sdk
