#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/AdSetups.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ResponseCallback.h"
#include "game/services/ZelkEnums.h"

namespace game {

class ZelkAdsManager;

/// Base of an ad provider: the loading and showing of the five formats of one mediation layer. The
/// manager talks to providers only through this class. Main thread only: a provider hands its SDK's
/// events to the main thread before it calls anything here.
class AdsProvider : public eng::Behaviour {
public:
    static constexpr const char* TAG = "AdsProvider";

    float LoadCall_InitWaitDelay = 10.f;
    int LoadCall_InitCallsCount = 0;
    bool hasUserConsent = false;
    bool isTrackingAllowed = false;
    int bannerAdRetryAttempts = 0;
    int interstitialAdRetryAttempts = 0;
    int rewardedAdRetryAttempts = 0;
    int appOpenAdRetryAttempts = 0;
    int nativeAdRetryAttempts = 0;
    bool isInitialized = false;
    bool isInitCallSent = false;
    bool isAdOpen = false;
    bool canInvokeCallbacksOnMainThread = true;
    bool canShowBanner = false;
    std::optional<BannerAdUtils> bannerAdUtils;
    bool isBannerAdRequested = false;
    bool canShowNative = false;
    std::optional<NativeAdUtils> nativeAdUtils;
    bool isNativeAdRequested = false;
    bool isAdClosed = false;
    bool isTimeScaleChanged = false;
    bool rewardedCallbackCalled = false;
    bool isIAdRequested = false;
    bool isAppOpenAdRequested = false;
    bool isRAdRequested = false;

    /// The mediation layer this provider drives.
    virtual SupportedMediations Mediation() const = 0;

    virtual void Initialize(bool hasConsent, bool isTrackingAllowed, ProviderInitCallback initCallback,
                            OnAdFailedToShow failedToShow) = 0;
    virtual void UpdateConsentAfterInitialize(bool hasConsent, bool isTrackingAllowed) = 0;
    virtual void StartAds(ResponseCallback<bool> bannerDisplayed, ResponseCallback<bool> nativeDisplayed) = 0;
    virtual void RequestBannerAd(bool isFirstCall) = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
    virtual void RequestInterstitialAd(bool isFirstCall) = 0;
    /// A given rewardCallback makes the interstitial stand in for a rewarded ad.
    virtual void ShowInterstitialAd(ResponseCallback<bool> closedCallback, const std::string& placement,
                                    ResponseCallback<bool> rewardCallback) = 0;
    virtual void RequestRewardedAd(bool isFirstCall) = 0;
    virtual void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                                const std::string& placement) = 0;
    virtual void RequestAppOpenAd(bool isFirstCall) = 0;
    virtual void ShowAppOpenAd(ResponseCallback<bool> closedCallback) = 0;
    virtual void RequestNativeAd(bool isFirstCall) = 0;
    virtual void ShowNativeAd() = 0;
    virtual void HideNativeAd() = 0;
    virtual void DestroyNativeAd() = 0;
    /// Loaded, on for the store and initialised; for RewardedVideo with canFallback an interstitial counts.
    virtual bool IsAdLoaded(ZelkAdType adType, bool canFallback) const = 0;

    /// Stores a new set-up unless position and width match the one in force; reloads when started.
    void InitializeBannerAd(bool isAdaptive, ZelkAdPosition position, float width);
    /// Same as the banner, comparing position, width and height.
    void InitializeNativeAd(ZelkAdPosition position, ZelkNativeMediaAspectRatio aspectRatio,
                            ZelkNativeTemplateStyle templateStyle, int width, int height);
    /// The one entry for loads: passes on to the format's request while its settings switch is on.
    void RequestAd(ZelkAdType adType, bool isFirstLoad);
    void UnHideBanner() { canShowBanner = true; }
    void UpdateThreadSafeCallbacksStatus(bool status) { canInvokeCallbacksOnMainThread = status; }
    bool IsAdOpen() const { return isAdOpen; }

    PublishingStores currentStore() const;
    ZelkAdsManager& handler() const;

    /// What a request operation decided to do.
    enum class RequestPlan { Ignored, Deferred, Loading };
    struct RequestDecision {
        RequestPlan plan = RequestPlan::Ignored;
        /// Seconds until the retry (Deferred) or the load (Loading).
        float delay = 0.f;
    };

protected:
    /// The one request protocol of every format and provider: checks the set-up, defers while the SDK
    /// is not ready or a full-screen ad is up, ignores a format already loaded or pending, and otherwise
    /// records the pending load and schedules `LoadAd` with the growing retry delay.
    RequestDecision Request(ZelkAdType adType, bool isFirstCall);
    /// Starts the SDK load of one format; called by the request protocol when its delay has passed.
    virtual void LoadAd(ZelkAdType /*adType*/) {}
    /// The way back into the protocol for a deferred request; a provider may wait for a network first.
    virtual void RequestAdInternal(ZelkAdType adType, bool isFirstLoad) { RequestAd(adType, isFirstLoad); }
    /// Made at every request; a provider that starts its SDK lazily checks on it here.
    virtual void CheckInitAfterDelay() {}
    /// The provider's own switch of the format for the current store, beyond the kit's.
    virtual bool IsActive(ZelkAdType /*adType*/) const { return true; }
    /// A full-screen ad of any provider covers the screen.
    bool AnyAdOpen() const;
    /// The tag of the protocol's log lines.
    virtual const char* LogTag() const { return TAG; }
    /// Clears the pending flag and the retry counter of the format.
    void OnAdLoadSucceeded(ZelkAdType adType);
    /// The format's request flag, attempt counter and retry delay; null (0 s) for other types.
    bool* PendingFlag(ZelkAdType adType);
    int* RetryCounter(ZelkAdType adType);
    float RetryDelay(ZelkAdType adType) const;

    /// A full-screen ad goes up: keeps its callbacks until the close.
    void BeginFullScreenAd(ResponseCallback<bool> closedCallback, ResponseCallback<bool> rewardCallback);
    /// The full-screen ad went away; the answers follow in the next frame.
    void EndFullScreenAd(bool rewardEarned);

    /// The per-frame step of a full-screen ad, shared by every provider: a reward due is paid, the
    /// game's time is held at 0 while the ad is up, and in the frame after the close time goes back to
    /// the game's pause bookkeeping before `closed` hears true. With `rewardLostOnClose` a reward still
    /// owed at the close is answered false then; otherwise the provider answers it itself.
    void StepFullScreenAd(ResponseCallback<bool>& reward, ResponseCallback<bool>& closed,
                          bool rewardLostOnClose);

    void Update() override;

    ResponseCallback<bool> _pendingClosed;
    ResponseCallback<bool> _pendingReward;

private:
    void CallRequest(ZelkAdType adType, bool isFirstCall);
};

}  // namespace game
