/*
 * Connects the SDK's ad events to the provider's state and callbacks. The attach methods run on
 * the main thread and give each event a handler that posts a step back to the main thread. Those
 * steps set shared flags such as isAdOpen, isAdClosed and rewardedCallbackCalled, write log lines
 * and ask for the next ad. Closes and earned rewards are only marked there, and Update hands the
 * stored callbacks to StepFullScreenAd each frame. Failed shows go to the failover through HandOn,
 * and paid events become records for the analytics manager.
 */
#include "engine/time/Time.h"
#include "game/services/AdmobMediationProvider.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

namespace {

const char* PaidLogLine(ZelkAdType type, bool onMainThread) {
    switch (type) {
        case ZelkAdType::Banner:
            return onMainThread ? "OnBannerPaidEventThreadSafe" : "OnBannerPaidEventThreadUnSafe";
        case ZelkAdType::Interstitial:
            return onMainThread ? "InterstitialAd_OnPaidEventThreadSafe"
                                : "InterstitialAd_OnPaidEventThreadUnsafe";
        case ZelkAdType::RewardedVideo:
            return onMainThread ? "RewardedAd_OnPaidEventThreadSafe" : "RewardedAd_OnPaidEventThreadUnSafe";
        case ZelkAdType::AppOpen:
            return onMainThread ? "HandleAppOpenPaidEventThreadSafe" : "HandleAppOpenPaidEventThreadUnSafe";
        // Native shares this branch with every type not named above.
        default:
            return onMainThread ? "OnNativePaidEventThreadSafe" : "OnNativePaidEventThreadUnSafe";
    }
}

/// Safe on either thread: reads only the paid value and the ad that earned it.
CustomAdPaidEventArgs PaidRecord(ZelkAdType type, const eng::sdk::AdValue& value,
                                 const std::weak_ptr<eng::sdk::Ad>& weakAd, bool onMainThread) {
    ZelkCoreLog::Log(AdmobMediationProvider::TAG, PaidLogLine(type, onMainThread), true);
    // Revenue is in whole currency units while the SDK reports millionths: 2500000 micros become
    // 2.5.
    CustomAdPaidEventArgs args;
    args.Precision = eng::sdk::ToString(value.precision);
    // The division is made in single precision, as the analytics totals have always been.
    args.Revenue = static_cast<double>(static_cast<float>(value.valueMicros) / 1000000.f);
    args.CurrencyCode = value.currencyCode;
    args.Mediation = SupportedMediations::GoogleMobileAds;
    args.Adtype = type;
    args.NetworkName = "admob";
    // The ad may be gone by the time the record is made. The unit id then keeps its default and
    // the network stays "admob", which is also the name used when the adapter name is empty.
    if (auto ad = weakAd.lock()) {
        args.AdUnitId = ad->adUnitId();
        const std::string adapter = ad->responseInfo().mediationAdapterClassName;
        if (!adapter.empty()) args.NetworkName = adapter;
    }
    return args;
}

}  // namespace

// ---- Handlers of the SDK's events. Each runs on the SDK thread and only hops to the main thread.

void AdmobMediationProvider::AttachPaidEvent(eng::sdk::Ad& ad, ZelkAdType type) {
    // Read once, when the handler is attached: a later change of the setting affects only ads
    // attached after it.
    const bool onMainThread = canInvokeCallbacksOnMainThread;
    // The handler is stored inside the ad, so a shared pointer here would make the ad keep itself
    // alive. shared_from_this also requires that a shared pointer already owns the ad, which is
    // why the load code stores the ad before attaching.
    std::weak_ptr<eng::sdk::Ad> weakAd = ad.shared_from_this();
    ad.events.paid.Add([hop = Hop(), weakAd, type, onMainThread](eng::sdk::AdValue value) {
        auto handOver = [](const CustomAdPaidEventArgs& args) {
            // The analytics manager keeps its totals in the preferences store: main thread only.
            ZelkAnalyticsManager::Instance().LogAdPaidEvent(&args);
        };
        // Here the whole record is built in the later frame, so an ad destroyed in between loses
        // its unit id and adapter name. The other branch reads them at once on the SDK thread and
        // posts only the finished record.
        if (onMainThread)
            return hop([=](AdmobMediationProvider&) { handOver(PaidRecord(type, value, weakAd, true)); });
        CustomAdPaidEventArgs args = PaidRecord(type, value, weakAd, false);
        hop([=](AdmobMediationProvider&) { handOver(args); });
    });
}

// Hop() in each capture list is evaluated now, on the main thread; the handler later uses only
// that copy. The error of a failed show is dropped, since the step doesn't need it.
void AdmobMediationProvider::AttachInterstitialEvents(eng::sdk::InterstitialAd& ad) {
    ad.events.shown.Add([hop = Hop()] {
        hop([](AdmobMediationProvider& p) {
            ZelkCoreLog::Log(TAG, "OnAdOpeningEvent:iAD");
            LogAdEvent(ZelkAdType::Interstitial, ZelkAdAction::Displaying);
            p.currentiAdPlacement = "";
        });
    });
    ad.events.closed.Add([hop = Hop()] { hop([](AdmobMediationProvider& p) { p.OnInterstitialClosed(); }); });
    ad.events.failedToShow.Add([hop = Hop()](eng::sdk::AdError) {
        hop([](AdmobMediationProvider& p) { p.OnInterstitialFailedToShow(); });
    });
}

// The shown step leaves currentrAdPlacement alone because OnRewardEarned still reports it;
// OnRewardedClosed clears it.
void AdmobMediationProvider::AttachRewardedEvents(eng::sdk::RewardedAd& ad) {
    ad.events.shown.Add([hop = Hop()] {
        hop([](AdmobMediationProvider&) {
            ZelkCoreLog::Log(TAG, "OnRewardedAdOpening");
            LogAdEvent(ZelkAdType::RewardedVideo, ZelkAdAction::Displaying);
        });
    });
    ad.events.closed.Add([hop = Hop()] { hop([](AdmobMediationProvider& p) { p.OnRewardedClosed(); }); });
    ad.events.failedToShow.Add([hop = Hop()](eng::sdk::AdError) {
        hop([](AdmobMediationProvider& p) { p.OnRewardedFailedToShow(); });
    });
}

void AdmobMediationProvider::AttachAppOpenEvents(eng::sdk::AppOpenAd& ad) {
    ad.events.shown.Add([hop = Hop()] {
        hop([](AdmobMediationProvider& p) {
            ZelkCoreLog::Log(TAG, "HandleAdDidPresentFullScreenContent:appOpenAd");
            // The request flag is dropped as soon as the ad is on screen, and again on dismissal
            // or failure.
            p.isAppOpenAdRequested = false;
            LogAdEvent(ZelkAdType::AppOpen, ZelkAdAction::Displaying);
        });
    });
    ad.events.closed.Add([hop = Hop()] { hop([](AdmobMediationProvider& p) { p.OnAppOpenDismissed(); }); });
    ad.events.failedToShow.Add([hop = Hop()](eng::sdk::AdError) {
        hop([](AdmobMediationProvider& p) { p.OnAppOpenFailedToPresent(); });
    });
}

void AdmobMediationProvider::AttachBannerEvents(eng::sdk::BannerView& view) {
    // Compared, never followed: a replaced view's late answers are dropped.
    const eng::sdk::BannerView* self = &view;
    view.events.loaded.Add([hop = Hop(), self] {
        hop([self](AdmobMediationProvider& p) {
            // If LoadBanner has replaced view A with view B, an answer from A finds B here and
            // stops. After DestroyBannerAd the pointer is null, so a late answer is dropped as
            // well.
            if (p.bannerView.get() != self) return;
            p.OnAdLoadSucceeded(ZelkAdType::Banner);
            ZelkCoreLog::Log(TAG, "OnBannerAdLoaded");
            LogAdEvent(ZelkAdType::Banner, ZelkAdAction::Loaded);
            p.DisplayLoadedBanner();
        });
    });
    view.events.failedToLoad.Add([hop = Hop(), self](eng::sdk::AdError) {
        hop([self](AdmobMediationProvider& p) {
            // A failure of a replaced view must not count against the current one: OnLoadFailed
            // would destroy the new view and request another.
            if (p.bannerView.get() == self) p.OnLoadFailed(ZelkAdType::Banner);
        });
    });
    view.events.clicked.Add([hop = Hop()] {
        hop([](AdmobMediationProvider& p) {
            ZelkCoreLog::Log(TAG, "OnBannerAdOpening");
            p.handler().OnBannerAdClicked();
        });
    });
}

// Load results are not handled here, unlike the banner's: a native ad's result comes through the
// callback given to Load, and the handlers are attached only after it succeeded.
void AdmobMediationProvider::AttachNativeEvents(eng::sdk::NativeOverlayAd& ad) {
    ad.events.clicked.Add([hop = Hop()] {
        hop([](AdmobMediationProvider& p) {
            ZelkCoreLog::Log(TAG, "OnNativeAdClicked");
            p.handler().OnNativeAdClicked();
        });
    });
    ad.events.shown.Add([hop = Hop()] {
        hop([](AdmobMediationProvider&) {
            ZelkCoreLog::Log(TAG, "OnNativeAdOpening");
            LogAdEvent(ZelkAdType::Native, ZelkAdAction::Displaying);
        });
    });
    ad.events.closed.Add(
        [hop = Hop()] { hop([](AdmobMediationProvider&) { ZelkCoreLog::Log(TAG, "OnNativeAdClosed"); }); });
}

// ---- The steps of those events, on the main thread.

void AdmobMediationProvider::OnInterstitialClosed() {
    ZelkCoreLog::Log(TAG, "OnAdClosedEvent:iAD");
    isAdOpen = false;
    // An interstitial shown in place of a rewarded ad pays its reward on close.
    if (rewardCallback) rewardedCallbackCalled = true;
    // Only marks the close; the stored callbacks are answered from Update, not from this step.
    isAdClosed = true;
    // Starts the pause for app-open ads. With the default of 3 seconds and a limit of 1, they wait
    // about 2 seconds after the close.
    openAd_otherAds_delay = openAds_delay;
    RequestInterstitialAd(false);
    LogAdEvent(ZelkAdType::Interstitial, ZelkAdAction::Closed);
}

void AdmobMediationProvider::OnInterstitialFailedToShow() {
    ZelkCoreLog::Log(TAG, "OnInterstitialFailedToShowEvent");
    isAdOpen = false;
    isIAdRequested = false;
    isAdClosed = true;
    LogAdEvent(ZelkAdType::Interstitial, ZelkAdAction::FailedToOpen);
    // The failover answers them now; kept, they would be answered a second time in the next frame.
    HandOn(ZelkAdType::Interstitial, std::exchange(adClosedCallback, {}), std::exchange(rewardCallback, {}));
}

void AdmobMediationProvider::OnRewardEarned() {
    ZelkCoreLog::Log(TAG, "OnRewardedUserEarnedRewardEvent");
    // The caller isn't paid here: the mark is left for Update to act on. Without a stored callback
    // there is nobody to pay, so no mark is set.
    if (rewardCallback) rewardedCallbackCalled = true;
    LogAdEvent(ZelkAdType::RewardedVideo, ZelkAdAction::UserRewarded, currentrAdPlacement);
}

void AdmobMediationProvider::OnRewardedClosed() {
    ZelkCoreLog::Log(TAG, "OnRewardedAdClosedEvent");
    isAdOpen = false;
    isRAdRequested = false;
    isAdClosed = true;
    currentrAdPlacement = "";
    openAd_otherAds_delay = openAds_delay;
    LogAdEvent(ZelkAdType::RewardedVideo, ZelkAdAction::Closed);
    RequestAdInternal(ZelkAdType::RewardedVideo, false);
    // The current show id goes along so that the delayed check can tell whether another show has
    // stored its callbacks since.
    StartRoutine(RewardNotEarnedAfter(_showId));
}

eng::Routine AdmobMediationProvider::RewardNotEarnedAfter(uint64_t showId) {
    // Real time: a game that was paused before the ad stays paused after it, and the caller must still
    // hear that no reward came.
    co_await eng::RealSeconds(1.1f);
    // If show 7 closed and show 8 stored its callbacks within the 1.1 seconds, 7 no longer equals
    // 8 and the new show's reward callback is left alone.
    if (showId == _showId) RewardNotEarnedCallback();
}

void AdmobMediationProvider::RewardNotEarnedCallback() {
    rewardedCallbackCalled = false;
    // The member is emptied before the call, so the caller hears false at most once, and a
    // callback that starts another show can store a new one without losing it. With no callback
    // left this does nothing.
    if (auto reward = std::exchange(rewardCallback, {})) reward(false);
}

void AdmobMediationProvider::OnRewardedFailedToShow() {
    ZelkCoreLog::Log(TAG, "OnRewardedAdFailedToShowEvent");
    isAdOpen = false;
    isRAdRequested = false;
    LogAdEvent(ZelkAdType::RewardedVideo, ZelkAdAction::FailedToOpen);
    // Both callbacks are taken out of the members before HandOn runs, so the failover alone holds
    // them.
    HandOn(ZelkAdType::RewardedVideo, std::exchange(adClosedCallback, {}), std::exchange(rewardCallback, {}));
}

void AdmobMediationProvider::OnAppOpenDismissed() {
    ZelkCoreLog::Log(TAG, "HandleAdDidDismissFullScreenContent:appOpenAd");
    isAdOpen = false;
    isAppOpenAdRequested = false;
    openAd_otherAds_delay = openAds_delay;
    // The close callback stays stored and is answered from Update.
    isAdClosed = true;
    LogAdEvent(ZelkAdType::AppOpen, ZelkAdAction::Closed);
    RequestAdInternal(ZelkAdType::AppOpen, false);
}

void AdmobMediationProvider::OnAppOpenFailedToPresent() {
    ZelkCoreLog::Log(TAG, "HandleAdFailedToPresentFullScreenContent:appOpenAd");
    isAdOpen = false;
    isAppOpenAdRequested = false;
    isAdClosed = true;
    LogAdEvent(ZelkAdType::AppOpen, ZelkAdAction::FailedToOpen);
    // No callbacks go along, so the failover has none to answer; the stored close callback is
    // answered right below.
    HandOn(ZelkAdType::AppOpen);
    // Nothing was shown: the caller hears that now instead of a "shown" in the next frame.
    if (auto closed = std::exchange(adClosedCallback, {})) closed(false);
}

// ---- Per frame.

void AdmobMediationProvider::Update() {
    // A rewarded ad answers a lost reward itself, 1.1 s after its close.
    StepFullScreenAd(rewardCallback, adClosedCallback, false);
    // Unscaled time keeps the countdown running while the game is held still. It stops just below
    // zero: 0.01 left and a frame of 0.016 give -0.006, and later frames leave it there.
    if (openAd_otherAds_delay >= 0.f) openAd_otherAds_delay -= eng::Time::unscaledDeltaTime();
}

}  // namespace game
