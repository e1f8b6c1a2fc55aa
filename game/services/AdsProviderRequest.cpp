/*
 * Decides whether a load request is dropped, put off or scheduled. RulesOf gives the points where
 * the formats differ, and Request runs one sequence of checks over them: format active, SDK ready,
 * set-up present, not loaded or pending, no ad open. A put-off request comes back through Invoker
 * and meets the checks again. One that passes marks the format as pending, counts the attempt and
 * has LoadAd called after the delay.
 */
#include "game/services/AdsProvider.h"
#include "game/services/Invoker.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

namespace {

/// How one format's request differs from the others.
struct RequestRules {
    /// The initialisation check runs even for an inactive format.
    bool checkInitFirst = false;
    /// The loaded and requested tests also stop a first call.
    bool testsOnFirstCall = false;
    const char* notStartedLog = "init not completed, delaying call";
    const char* adOpenLog = "An Ad is open, delaying call";
    // Has no default: a table that leaves out this or requestedLog would hand a null text to the
    // log.
    const char* loadedLog;
    const char* requestedLog;
    // Set for banner and native alone, the two formats that can fail the set-up test.
    const char* missingSetupLog = nullptr;
    // KeepFirstCall brings a deferred request back with its first-call flag unchanged, AsLaterCall
    // brings it back as a later call, and OwnRequest calls RequestInterstitialAd directly, past
    // RequestAdInternal.
    enum class Retry { KeepFirstCall, AsLaterCall, OwnRequest } retry = Retry::KeepFirstCall;
};

const RequestRules* RulesOf(ZelkAdType type) {
    using R = RequestRules::Retry;
    // testsOnFirstCall stays false so that a first call, such as InitializeBannerAd makes after a
    // change of set-up, loads again over a banner already there.
    static const RequestRules banner{
        .loadedLog = "Banner is already loaded, returning now",
        .requestedLog = "RequestBannerAd, already requested, returning now!",
        .missingSetupLog =
            "RequestBannerAd, BannerAdUtils not defined, call InitializeBannerAd() first, returning now"};
    static const RequestRules interstitial{
        .checkInitFirst = true,
        .testsOnFirstCall = true,
        .notStartedLog = "RequestInterstitialAd, init not completed, delaying call",
        .adOpenLog = "RequestInterstitialAd, An Ad is open, delaying call",
        .loadedLog = "RequestInterstitialAd , iAd already loaded, ignoring call",
        .requestedLog = "RequestInterstitialAd , iAd already requested, ignoring call",
        .retry = R::OwnRequest};
    static const RequestRules rewarded{
        .testsOnFirstCall = true,
        .loadedLog = "RequestRewardedAd , rAd already loaded, ignoring call",
        .requestedLog = "RequestRewardedAd , rAd already requested, ignoring call"};
    static const RequestRules appOpen{.testsOnFirstCall = true,
                                      .loadedLog = "AppOpen is already loaded, returning now",
                                      .requestedLog = "RequestAppOpenAd, already requested, returning now!",
                                      .retry = R::AsLaterCall};
    static const RequestRules native{
        .loadedLog = "Native is already loaded, returning now",
        .requestedLog = "RequestNativeAd, already requested, returning now!",
        .missingSetupLog =
            "RequestNativeAd, NativeAdUtils not defined, call InitializeNativeAd() first, returning now"};
    switch (type) {
        case ZelkAdType::Banner:
            return &banner;
        case ZelkAdType::Interstitial:
            return &interstitial;
        case ZelkAdType::RewardedVideo:
            return &rewarded;
        case ZelkAdType::AppOpen:
            return &appOpen;
        case ZelkAdType::Native:
            return &native;
        default:
            return nullptr;
    }
}

}  // namespace

AdsProvider::RequestDecision AdsProvider::Request(ZelkAdType adType, bool isFirstCall) {
    const RequestRules* rules = RulesOf(adType);
    if (!rules) return {};
    if (rules->checkInitFirst) CheckInitAfterDelay();
    if (!IsActive(adType)) return {};
    if (!rules->checkInitFirst) CheckInitAfterDelay();

    // A load made while the SDK is not ready or a full-screen ad is up would be wasted; ask again later.
    auto retryLater = [this, adType, isFirstCall, rules]() -> RequestDecision {
        switch (rules->retry) {
            case RequestRules::Retry::KeepFirstCall:
                Invoker::Invoke(
                    this, [this, adType, isFirstCall] { RequestAdInternal(adType, isFirstCall); },
                    LoadCall_InitWaitDelay);
                break;
            case RequestRules::Retry::AsLaterCall:
                Invoker::Invoke(
                    this, [this, adType] { RequestAdInternal(adType, false); }, LoadCall_InitWaitDelay);
                break;
            case RequestRules::Retry::OwnRequest:
                Invoker::Invoke(
                    this, [this] { RequestInterstitialAd(false); }, LoadCall_InitWaitDelay);
                break;
        }
        // A deferral leaves the pending flag and the attempt count alone, so waiting does not
        // lengthen later retry delays.
        return {RequestPlan::Deferred, LoadCall_InitWaitDelay};
    };

    if (!isInitialized) {
        ZelkCoreLog::Log(LogTag(), rules->notStartedLog);
        return retryLater();
    }
    const bool missingSetup =
        (adType == ZelkAdType::Banner && !bannerAdUtils) || (adType == ZelkAdType::Native && !nativeAdUtils);
    // No retry is scheduled: the SDK is initialised by now, so InitializeBannerAd or
    // InitializeNativeAd makes its own request when it stores a set-up.
    if (missingSetup) {
        ZelkCoreLog::LogWarning(LogTag(), rules->missingSetupLog);
        return {};
    }
    bool& requested = *PendingFlag(adType);
    const bool tested = rules->testsOnFirstCall || !isFirstCall;
    if (tested && IsAdLoaded(adType, false)) {
        ZelkCoreLog::Log(LogTag(), rules->loadedLog);
        return {};
    }
    if (tested && requested) {
        ZelkCoreLog::Log(LogTag(), rules->requestedLog);
        return {};
    }
    // Comes after the tests above, so a later call for a format already loaded or pending does not
    // queue a retry behind the open ad.
    if (AnyAdOpen()) {
        ZelkCoreLog::Log(LogTag(), rules->adOpenLog);
        return retryLater();
    }
    // Raised before the wait, so that later calls made during the delay are ignored and do not
    // schedule a second load.
    requested = true;
    int& attempts = *RetryCounter(adType);
    // First calls count too. With a retry delay of 3 s, a first call waits 1 s and leaves the
    // count at 1; if it fails, the next attempt waits 2 * 3 = 6 s and the one after 9 s, until
    // OnAdLoadSucceeded sets the count back to 0.
    ++attempts;
    // Each failure since the last success adds one retry delay to the wait.
    const float delay = isFirstCall ? 1.f : RetryDelay(adType) * static_cast<float>(attempts);
    Invoker::Invoke(
        this, [this, adType] { LoadAd(adType); }, delay);
    return {RequestPlan::Loading, delay};
}

}  // namespace game
