/*
 * Holds what the ad providers share: the banner and native set-ups, the routing of load requests
 * by format, the bookkeeping per format and the frame step of a full-screen ad. RequestAd tests
 * the settings switch and lets CallRequest pick the format's virtual request. The start and end of
 * a full-screen ad only store callbacks and set flags; the next Update acts on them, paying a
 * reward, giving game time back and answering the close, in that order.
 */
#include "game/services/AdsProvider.h"

#include "game/services/FullScreenAdTime.h"
#include "game/services/Invoker.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

// Before initialisation only the set-up is kept, for the banner request to find later. Once
// initialised, a new set-up restarts the retry count and loads as a first call, which skips the
// loaded and pending tests, so a banner already there does not block the new one.
void AdsProvider::InitializeBannerAd(bool isAdaptive, ZelkAdPosition position, float width) {
    if (bannerAdUtils && bannerAdUtils->BannerPosition == position && bannerAdUtils->BannerWidth == width) {
        ZelkCoreLog::Log(TAG, "InitializeBannerAd, already Init with same settings.", true);
        return;
    }
    bannerAdUtils = BannerAdUtils{width, position, isAdaptive};
    ZelkCoreLog::Log(TAG, "InitializeBannerAd", true);
    if (!isInitialized) return;
    bannerAdRetryAttempts = 0;
    RequestAd(ZelkAdType::Banner, true);
}

void AdsProvider::InitializeNativeAd(ZelkAdPosition position, ZelkNativeMediaAspectRatio aspectRatio,
                                     ZelkNativeTemplateStyle templateStyle, int width, int height) {
    if (nativeAdUtils && nativeAdUtils->NativeAdPosition == position && nativeAdUtils->Width == width &&
        nativeAdUtils->Height == height) {
        ZelkCoreLog::Log(TAG, "InitializeNativeAd, already Init with same settings.", true);
        return;
    }
    nativeAdUtils = NativeAdUtils{position, aspectRatio, templateStyle, width, height};
    ZelkCoreLog::Log(TAG, "InitializeNativeAd", true);
    if (!isInitialized) return;
    nativeAdRetryAttempts = 0;
    RequestAd(ZelkAdType::Native, true);
}

void AdsProvider::RequestAd(ZelkAdType adType, bool isFirstLoad) {
    auto settings = ZelkCoreSDK::coreSettings();
    if (!settings) return;
    switch (adType) {
        case ZelkAdType::Interstitial:
        case ZelkAdType::RewardedVideo:
        case ZelkAdType::Banner:
        case ZelkAdType::AppOpen:
        case ZelkAdType::Native:
            if (settings->IsFormatActive(adType)) CallRequest(adType, isFirstLoad);
            return;
        default:
            return;
    }
}

void AdsProvider::CallRequest(ZelkAdType adType, bool isFirstCall) {
    switch (adType) {
        case ZelkAdType::Interstitial:
            return RequestInterstitialAd(isFirstCall);
        case ZelkAdType::RewardedVideo:
            return RequestRewardedAd(isFirstCall);
        case ZelkAdType::Banner:
            return RequestBannerAd(isFirstCall);
        case ZelkAdType::AppOpen:
            return RequestAppOpenAd(isFirstCall);
        case ZelkAdType::Native:
            return RequestNativeAd(isFirstCall);
        default:
            return;
    }
}

PublishingStores AdsProvider::currentStore() const {
    auto s = ZelkCoreSDK::coreSettings();
    return s ? s->currentStore : PublishingStores::None;
}

ZelkAdsManager& AdsProvider::handler() const {
    return ZelkAdsManager::Instance();
}

// The pointer leads into this object, so callers change the flag itself. Request dereferences it
// and RetryCounter's result unchecked, so a format given request rules needs a case in both.
bool* AdsProvider::PendingFlag(ZelkAdType adType) {
    switch (adType) {
        case ZelkAdType::Interstitial:
            return &isIAdRequested;
        case ZelkAdType::RewardedVideo:
            return &isRAdRequested;
        case ZelkAdType::Banner:
            return &isBannerAdRequested;
        case ZelkAdType::AppOpen:
            return &isAppOpenAdRequested;
        case ZelkAdType::Native:
            return &isNativeAdRequested;
        default:
            return nullptr;
    }
}

int* AdsProvider::RetryCounter(ZelkAdType adType) {
    switch (adType) {
        case ZelkAdType::Interstitial:
            return &interstitialAdRetryAttempts;
        case ZelkAdType::RewardedVideo:
            return &rewardedAdRetryAttempts;
        case ZelkAdType::Banner:
            return &bannerAdRetryAttempts;
        case ZelkAdType::AppOpen:
            return &appOpenAdRetryAttempts;
        case ZelkAdType::Native:
            return &nativeAdRetryAttempts;
        default:
            return nullptr;
    }
}

float AdsProvider::RetryDelay(ZelkAdType adType) const {
    // The pointer to member only names the settings field, so the settings are fetched and tested
    // for null once, after the switch. Without settings the wait is 5 s for native and 3 s for the
    // other formats; Request multiplies it by the attempt count.
    int ZelkCoreSettings::*field = nullptr;
    float fallback = 3.f;
    switch (adType) {
        case ZelkAdType::Interstitial:
            field = &ZelkCoreSettings::interstitialRetryDelay;
            break;
        case ZelkAdType::RewardedVideo:
            field = &ZelkCoreSettings::rewardedRetryDelay;
            break;
        case ZelkAdType::Banner:
            field = &ZelkCoreSettings::bannerRetryDelay;
            break;
        case ZelkAdType::AppOpen:
            field = &ZelkCoreSettings::appOpenRetryDelay;
            break;
        case ZelkAdType::Native:
            field = &ZelkCoreSettings::nativeRetryDelay;
            fallback = 5.f;
            break;
        default:
            return 0.f;
    }
    auto s = ZelkCoreSDK::coreSettings();
    return s ? static_cast<float>((*s).*field) : fallback;
}

bool AdsProvider::AnyAdOpen() const {
    // Also this provider's own ad, for a run where the manager does not list it.
    return isAdOpen || handler().IsAnyAdOpen();
}

void AdsProvider::OnAdLoadSucceeded(ZelkAdType adType) {
    if (bool* pending = PendingFlag(adType)) *pending = false;
    // From 0 the next later call waits one retry delay; with the count left at 3 it would wait
    // four.
    if (int* counter = RetryCounter(adType)) *counter = 0;
}

void AdsProvider::BeginFullScreenAd(ResponseCallback<bool> closedCallback,
                                    ResponseCallback<bool> rewardCallback) {
    _pendingClosed = std::move(closedCallback);
    _pendingReward = std::move(rewardCallback);
    isAdOpen = true;
}

void AdsProvider::EndFullScreenAd(bool rewardEarned) {
    isAdOpen = false;
    // isAdOpen alone cannot tell an ad just closed from no ad at all, so this flag marks the close
    // until the step has handled it.
    isAdClosed = true;
    // Raised but not lowered here: a reward reported earlier has to survive a close that passes
    // false.
    if (rewardEarned) rewardedCallbackCalled = true;
}

void AdsProvider::StepFullScreenAd(ResponseCallback<bool>& reward, ResponseCallback<bool>& closed,
                                   bool rewardLostOnClose) {
    // Paid before the close is handled, so an ad both earned and closed by this frame answers
    // reward(true), then closed(true). The exchange empties the caller's callback, so the
    // lost-reward branch below finds nothing to answer with false.
    if (rewardedCallbackCalled) {
        rewardedCallbackCalled = false;
        if (auto earned = std::exchange(reward, {})) earned(true);
    }
    FullScreenAdTime::Step(isAdOpen, isTimeScaleChanged);
    if (!isAdClosed) return;
    isAdClosed = false;
    // Time is given back before the callbacks below, so the game code they start does not run
    // while time is still held.
    FullScreenAdTime::Release(isTimeScaleChanged);
    if (rewardLostOnClose)
        if (auto lost = std::exchange(reward, {})) lost(false);
    if (auto done = std::exchange(closed, {})) done(true);
}

void AdsProvider::Update() {
    StepFullScreenAd(_pendingReward, _pendingClosed, true);
}

}  // namespace game
