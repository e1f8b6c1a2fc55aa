/*
 * Puts ads of the five AdMob formats on screen, or passes a show on through HandOn when it cannot
 * happen. The full-screen shows check that the format is active, the SDK initialised, the ad
 * loaded and no other ad open, and some add a time limit. A show that clears its checks stores its
 * callbacks, raises isAdOpen and calls the SDK object; one stopped for want of initialisation or a
 * loaded ad asks for a load. Banner and native shows record a wish in canShowBanner or
 * canShowNative, which the DisplayLoaded methods read.
 */
#include "engine/time/Time.h"
#include "game/services/AdmobMediationProvider.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkCoreLog.h"

namespace game {

namespace {

/// The shortest wait between two app-open ads, in real seconds.
constexpr double kAppOpenGapSeconds = 10.0;

// A true result also proves the pointer is set, which is why the show methods can call Show()
// without a null test of their own.
bool CanShow(const std::shared_ptr<eng::sdk::FullScreenAd>& ad) {
    return ad && ad->CanShowAd();
}

}  // namespace

// An inactive adType gives false before any fallback is looked at: with RewardedVideo off, a ready
// interstitial does not help even when canFallback is true.
bool AdmobMediationProvider::IsAdLoaded(ZelkAdType adType, bool canFallback) const {
    if (!IsActive(adType) || !isInitialized) return false;
    // The test above covered only adType, so the interstitial's own switch is tested here;
    // otherwise a rewarded query could fall back on a format that is off.
    const bool interstitialReady = IsActive(ZelkAdType::Interstitial) && CanShow(interstitialAd);
    switch (adType) {
        case ZelkAdType::RewardedVideo:
            return CanShow(rewardedAd) || (canFallback && interstitialReady);
        case ZelkAdType::Interstitial:
            return interstitialReady;
        case ZelkAdType::AppOpen:
            return CanShow(appOpenAd);
        case ZelkAdType::Banner:
            return bannerView && !bannerView->destroyed();
        case ZelkAdType::Native:
            return nativeAd != nullptr;
        default:
            return false;
    }
}

// Settles the previous show's callbacks before taking new ones. Each member is emptied before its
// callback runs, so a later step does not find it again. Example: a reward earned but not yet paid
// has left rewardedCallbackCalled true, so the old reward callback hears true; with the flag false
// it hears false.
void AdmobMediationProvider::StoreShowCallbacks(ResponseCallback<bool> closedCallback,
                                                ResponseCallback<bool> rewardCallbackToStore) {
    // Whatever an earlier show left is answered now, so it is neither lost nor paid by this show.
    if (auto earlier = std::exchange(rewardCallback, {}))
        earlier(std::exchange(rewardedCallbackCalled, false));
    // Needed when no reward callback was left over: the exchange above is then skipped, and an old
    // true flag would pay this show's reward before it is earned.
    rewardedCallbackCalled = false;
    if (auto earlier = std::exchange(adClosedCallback, {})) earlier(true);
    adClosedCallback = std::move(closedCallback);
    rewardCallback = std::move(rewardCallbackToStore);
    ++_showId;
}

void AdmobMediationProvider::ShowInterstitialAd(ResponseCallback<bool> closed, const std::string& placement,
                                                ResponseCallback<bool> reward) {
    constexpr ZelkAdType type = ZelkAdType::Interstitial;
    if (!IsActive(type)) return HandOn(type, std::move(closed), std::move(reward));
    ZelkCoreLog::Log(TAG, "ShowInterstitialAd:Show");
    LogAdEvent(type, ZelkAdAction::Show, placement);
    CheckInitAfterDelay();
    if (!isInitialized) {
        LogAdEvent(type, ZelkAdAction::AwaitingInit, placement);
        HandOn(type, std::move(closed), std::move(reward));
        // The false marks a later call, which in the request protocol means the growing retry
        // delay instead of the fixed 1 s of a first call.
        return RequestAdInternal(type, false);
    }
    if (!IsAdLoaded(type, false)) {
        ZelkCoreLog::Log(TAG, "iAd:Not Loaded");
        LogAdEvent(type, ZelkAdAction::AwaitingLoad, placement);
        HandOn(type, std::move(closed), std::move(reward));
        return RequestAdInternal(type, false);
    }
    // The manager caps interstitials without a reward callback itself.
    if (reward && !handler().ValidateInterstitialTimeCap()) {
        ZelkCoreLog::Log(TAG, "ShowInterstitialAd, time cap, returning call");
        LogAdEvent(type, ZelkAdAction::TimeCapped, placement);
        return HandOn(type, std::move(closed), std::move(reward));
    }
    // A second full-screen ad would share isAdOpen and the one stored pair of callbacks with the
    // first, so it is turned away.
    if (AnyAdOpen()) {
        ZelkCoreLog::Log(TAG, "ShowInterstitialAd, An Ad is open, returning call");
        LogAdEvent(type, ZelkAdAction::FailShowAdOpen, placement);
        return HandOn(type, std::move(closed), std::move(reward));
    }
    StoreShowCallbacks(std::move(closed), std::move(reward));
    ZelkCoreLog::Log(TAG, "ShowInterstitialAd:Shown");
    LogAdEvent(type, ZelkAdAction::WillShow, placement);
    isAdOpen = true;
    currentiAdPlacement = placement;
    interstitialAd->Show();
    // With the pending flag down, the next interstitial request is not dropped as already
    // requested.
    isIAdRequested = false;
}

void AdmobMediationProvider::ShowRewardedAd(ResponseCallback<bool> reward, ResponseCallback<bool> closed,
                                            const std::string& placement) {
    constexpr ZelkAdType type = ZelkAdType::RewardedVideo;
    if (!IsActive(type)) return HandOn(type, std::move(closed), std::move(reward));
    CheckInitAfterDelay();
    ZelkCoreLog::Log(TAG, "ShowRewardedAd");
    LogAdEvent(type, ZelkAdAction::Show, placement);
    if (!isInitialized) {
        ZelkCoreLog::Log(TAG, "ShowRewardedAd:, wont show iAD, Init not done");
        LogAdEvent(type, ZelkAdAction::AwaitingInit, placement);
        HandOn(type, std::move(closed), std::move(reward));
        return RequestAdInternal(type, false);
    }
    // No fallback here: an interstitial that stands in for a rewarded ad goes through
    // ShowInterstitialAd with a reward callback.
    if (!IsAdLoaded(type, false)) {
        LogAdEvent(type, ZelkAdAction::AwaitingLoad, placement);
        HandOn(type, std::move(closed), std::move(reward));
        return RequestAdInternal(type, false);
    }
    if (AnyAdOpen()) {
        ZelkCoreLog::Log(TAG, "ShowRewardedAd, An Ad is open, returning call");
        LogAdEvent(type, ZelkAdAction::FailShowAdOpen, placement);
        return HandOn(type, std::move(closed), std::move(reward));
    }
    ZelkCoreLog::Log(TAG, "ShowRewardedAd : Showing");
    StoreShowCallbacks(std::move(closed), std::move(reward));
    LogAdEvent(type, ZelkAdAction::WillShow, placement);
    isAdOpen = true;
    currentrAdPlacement = placement;
    // The handler captures only the hop, not this, and OnRewardEarned gets the provider as an
    // argument. The SDK's callback so stays off the provider's state, in line with the main-thread
    // rule of AdsProvider.
    rewardedAd->Show(
        [hop = Hop()](eng::sdk::Reward) { hop([](AdmobMediationProvider& p) { p.OnRewardEarned(); }); });
}

void AdmobMediationProvider::ShowAppOpenAd(ResponseCallback<bool> closed) {
    constexpr ZelkAdType type = ZelkAdType::AppOpen;
    if (!IsActive(type)) return;
    LogAdEvent(type, ZelkAdAction::Show);
    CheckInitAfterDelay();
    if (!isInitialized) {
        ZelkCoreLog::Log(TAG, "ShowAppOpenAd, AppOpenAd not loaded or Adsmanager not init, returning now");
        LogAdEvent(type, ZelkAdAction::AwaitingInit);
        HandOn(type);
        return RequestAdInternal(type, false);
    }
    if (!IsAdLoaded(type, false)) {
        ZelkCoreLog::Log(TAG, "ShowAppOpenAd, AppOpenAd not loaded, returning now");
        LogAdEvent(type, ZelkAdAction::AwaitingLoad);
        HandOn(type);
        return RequestAdInternal(type, false);
    }
    if (AnyAdOpen()) {
        ZelkCoreLog::Log(TAG, "ShowAppOpenAd, An Ad is open, returning call");
        LogAdEvent(type, ZelkAdAction::FailShowAdOpen);
        return HandOn(type);
    }
    // Real time runs on while a full-screen ad holds game time at 0, so the gap is measured on it.
    // With the last ad at 100 s, a call at 109.9 s is refused, as 9.9 is below 10; one at 110 s
    // goes on to the second rule, which refuses while openAd_otherAds_delay is above 1.
    const double now = eng::Time::realtimeSinceStartup();
    const char* gapRule = nullptr;
    if (now - lastOpenAdShowTime < kAppOpenGapSeconds)
        gapRule = "ShowAppOpenAd, Cant show AppOpenAd, 10 seconds delay";
    else if (openAd_otherAds_delay > 1.f)
        gapRule = "ShowAppOpenAd, Cant show AppOpenAd, due to OpenAd-otherAds time delay";
    if (gapRule) {
        ZelkCoreLog::Log(TAG, gapRule);
        LogAdEvent(type, ZelkAdAction::TimeCapped);
        return HandOn(type);
    }
    isAppOpenAdRequested = false;
    isAdOpen = true;
    // Taken at the start of the show, so the seconds the ad stays on screen count towards the gap.
    lastOpenAdShowTime = now;
    LogAdEvent(type, ZelkAdAction::WillShow);
    StoreShowCallbacks(std::move(closed), {});
    ZelkCoreLog::Log(TAG, "ShowAppOpenAd");
    appOpenAd->Show();
}

void AdmobMediationProvider::ShowBannerAd() {
    constexpr ZelkAdType type = ZelkAdType::Banner;
    if (!IsActive(type)) return HandOn(type);
    CheckInitAfterDelay();
    // Set before the checks below, so the wish outlives a show that comes too early and a later
    // DisplayLoadedBanner() shows the view instead of hiding it.
    canShowBanner = true;
    if (!isInitialized) {
        LogAdEvent(type, ZelkAdAction::AwaitingInit);
        HandOn(type);
        return RequestAdInternal(type, false);
    }
    if (IsAdLoaded(type, false)) return DisplayLoadedBanner();
    LogAdEvent(type, ZelkAdAction::AwaitingLoad);
    HandOn(type);
    if (bannerDisplayedCallback) bannerDisplayedCallback(false);
    RequestAdInternal(type, false);
}

void AdmobMediationProvider::DisplayLoadedBanner() {
    // Proves that bannerView exists and is not destroyed, which both Show() and Hide() below rely
    // on.
    if (!IsAdLoaded(ZelkAdType::Banner, false)) return HandOn(ZelkAdType::Banner);
    if (canShowBanner) {
        LogAdEvent(ZelkAdType::Banner, ZelkAdAction::WillShow);
        ZelkCoreLog::Log(TAG, "ShowBanner");
        bannerView->Show();
        if (bannerDisplayedCallback) bannerDisplayedCallback(true);
        return;
    }
    // A banner nobody asked for is hidden but stays loaded, so a later ShowBannerAd() can bring it
    // up without a new load.
    bannerView->Hide();
    if (bannerDisplayedCallback) bannerDisplayedCallback(false);
    ZelkCoreLog::LogWarning(TAG, "ShowBanner, BannerAd is hidden, call ShowBannerAd() first.");
}

void AdmobMediationProvider::HideBannerAd() {
    // Cleared even when there is no view yet, so that DisplayLoadedBanner() keeps a banner that
    // arrives later hidden.
    canShowBanner = false;
    if (bannerDisplayedCallback) bannerDisplayedCallback(false);
    if (IsActive(ZelkAdType::Banner) && isInitialized && bannerView) bannerView->Hide();
}

void AdmobMediationProvider::ShowNativeAd() {
    constexpr ZelkAdType type = ZelkAdType::Native;
    if (!IsActive(type)) return HandOn(type);
    CheckInitAfterDelay();
    canShowNative = true;
    if (!isInitialized) {
        LogAdEvent(type, ZelkAdAction::AwaitingInit);
        HandOn(type);
        return RequestAdInternal(type, false);
    }
    if (IsAdLoaded(type, false)) return DisplayLoadedNative();
    LogAdEvent(type, ZelkAdAction::AwaitingLoad);
    HandOn(type);
    if (nativeDisplayedCallback) nativeDisplayedCallback(false);
    RequestAdInternal(type, false);
}

void AdmobMediationProvider::DisplayLoadedNative() {
    // Tested before the ad itself, so a native ad nobody asked for is neither drawn nor handed on,
    // and the display callback stays silent.
    if (!canShowNative) {
        ZelkCoreLog::LogWarning(TAG, "DisplayLoadedNative, NativeAd is hidden, call ShowNativeAd() first.");
        return;
    }
    if (!IsActive(ZelkAdType::Native) || !nativeAd) return HandOn(ZelkAdType::Native);
    LogAdEvent(ZelkAdType::Native, ZelkAdAction::WillShow);
    ZelkCoreLog::Log(TAG, "DisplayLoadedNative");
    // The stand-in draws one template at the asked position; style and size have no effect on it.
    const NativeAdUtils setup = nativeAdUtils.value_or(NativeAdUtils{});
    nativeAd->RenderTemplate(ToSdkAdPosition(setup.NativeAdPosition));
    if (nativeDisplayedCallback) nativeDisplayedCallback(true);
}

void AdmobMediationProvider::HideNativeAd() {
    canShowNative = false;
    // Unlike HideBannerAd(), the display callback hears false only when there is an ad object to
    // hide.
    if (!IsActive(ZelkAdType::Native) || !isInitialized || !nativeAd) return;
    nativeAd->Hide();
    if (nativeDisplayedCallback) nativeDisplayedCallback(false);
}

}  // namespace game
