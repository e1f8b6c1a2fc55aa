/*
 * Plays the part of an ad network, so that the ads code can be tested without one. A show first
 * records itself in `calls`, then either opens a full-screen ad through the base class or passes
 * the caller's callbacks to the failover. That failover arrives through Initialize, so Initialize
 * has to run before a show can be refused. An opened ad uses up its entry in `loaded`, and Close()
 * later ends it with the reward decision made at the show.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/services/AdsProvider.h"
#include "game/services/ZelkAdsManager.h"

namespace game::test {

/// A provider whose loaded formats the test sets by hand; shows open until Close().
class FakeAdsProvider : public AdsProvider {
public:
    SupportedMediations mediation = SupportedMediations::GoogleMobileAds;
    std::set<ZelkAdType> loaded;
    /// Every show goes to the failover, whatever is loaded.
    bool refuse = false;
    // Shows are recorded before their outcome is decided, so a refused one is in the list too.
    // Interstitial and rewarded entries carry the placement: a placement "menu" gives "I:menu" or
    // "R:menu". Initialize is counted in initCalls instead.
    std::vector<std::string> calls;
    int initCalls = 0;
    OnAdFailedToShow failed;

    SupportedMediations Mediation() const override { return mediation; }
    void Initialize(bool hasConsent, bool tracking, ProviderInitCallback initCallback,
                    OnAdFailedToShow failedToShow) override {
        ++initCalls;
        hasUserConsent = hasConsent;
        isTrackingAllowed = tracking;
        failed = std::move(failedToShow);
        // Set before the callback runs, so a callback that asks IsAdLoaded is answered from
        // `loaded` instead of getting false.
        isInitialized = true;
        if (initCallback) initCallback(this);
    }
    void UpdateConsentAfterInitialize(bool hasConsent, bool tracking) override {
        hasUserConsent = hasConsent;
        isTrackingAllowed = tracking;
        calls.push_back("UpdateConsent");
    }
    void StartAds(ResponseCallback<bool>, ResponseCallback<bool>) override { calls.push_back("StartAds"); }
    void RequestBannerAd(bool first) override { Request(ZelkAdType::Banner, first); }
    void ShowBannerAd() override { calls.push_back("ShowBanner"); }
    void HideBannerAd() override { calls.push_back("HideBanner"); }
    void DestroyBannerAd() override { calls.push_back("DestroyBanner"); }
    void RequestInterstitialAd(bool first) override { Request(ZelkAdType::Interstitial, first); }
    void ShowInterstitialAd(ResponseCallback<bool> closed, const std::string& placement,
                            ResponseCallback<bool> reward) override {
        calls.push_back("I:" + placement);
        // A reward callback marks an interstitial that stands in for a rewarded ad, and the time
        // cap is asked for that case alone. A plain interstitial doesn't reach the handler here.
        const bool capped = reward && !handler().ValidateInterstitialTimeCap();
        if (refuse || !loaded.count(ZelkAdType::Interstitial) || capped)
            return failed(ZelkAdType::Interstitial, this, closed, reward);
        // One load serves one show; the test must insert the format again before the next show can
        // open.
        loaded.erase(ZelkAdType::Interstitial);
        _rewardOnClose = static_cast<bool>(reward);
        BeginFullScreenAd(closed, reward);
    }
    void RequestRewardedAd(bool first) override { Request(ZelkAdType::RewardedVideo, first); }
    void ShowRewardedAd(ResponseCallback<bool> reward, ResponseCallback<bool> closed,
                        const std::string& placement) override {
        calls.push_back("R:" + placement);
        if (refuse || !loaded.count(ZelkAdType::RewardedVideo))
            return failed(ZelkAdType::RewardedVideo, this, closed, reward);
        loaded.erase(ZelkAdType::RewardedVideo);
        _rewardOnClose = true;
        BeginFullScreenAd(closed, reward);
    }
    void RequestAppOpenAd(bool first) override { Request(ZelkAdType::AppOpen, first); }
    void ShowAppOpenAd(ResponseCallback<bool> closed) override {
        calls.push_back("AO");
        if (refuse || !loaded.count(ZelkAdType::AppOpen))
            return failed(ZelkAdType::AppOpen, this, closed, {});
        loaded.erase(ZelkAdType::AppOpen);
        BeginFullScreenAd(closed, {});
    }
    void RequestNativeAd(bool first) override { Request(ZelkAdType::Native, first); }
    void ShowNativeAd() override { calls.push_back("ShowNative"); }
    void HideNativeAd() override { calls.push_back("HideNative"); }
    void DestroyNativeAd() override { calls.push_back("DestroyNative"); }
    // With just an interstitial loaded, asking for RewardedVideo gives true when canFallback is
    // set and false when it isn't. The fallback doesn't work the other way round. Before
    // Initialize the answer is false, whatever `loaded` holds.
    bool IsAdLoaded(ZelkAdType type, bool canFallback) const override {
        if (!isInitialized) return false;
        if (loaded.count(type)) return true;
        return type == ZelkAdType::RewardedVideo && canFallback && loaded.count(ZelkAdType::Interstitial);
    }

    /// The open ad closes; a rewarded ad (or an interstitial standing in for one) pays.
    void Close() { EndFullScreenAd(_rewardOnClose); }
    using AdsProvider::Request;

private:
    bool _rewardOnClose = false;
};

// These two add nothing to the base; they give a pair of providers with the same behaviour
// distinct types.
class FakePrimary : public FakeAdsProvider {};
class FakeBackfill : public FakeAdsProvider {};

}  // namespace game::test
