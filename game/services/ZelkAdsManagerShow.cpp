/*
 * Decides whether an ad may be shown, which provider shows it and what happens when that fails. A
 * show call checks start-up and the format's switch, picks a provider and passes the callbacks on;
 * a provider's failure returns through the two failed-to-show handlers, which try the backfill, a
 * rewarded interstitial or a cross promotion. Interstitial and rewarded callbacks are wrapped by
 * AnswerOnce where they enter, so passing one along the chain cannot answer it twice.
 * Interstitials share a countdown that restarts after a shown ad, and app-open ads share a
 * one-time skip flag.
 */
#include <typeindex>
#include <typeinfo>

#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCrosspromotionsManager.h"

namespace game {

namespace {

// Used for log text. Prefers the name from the type registry and falls back to the typeid name,
// whose form depends on the platform's compiler.
std::string ClassName(const AdsProvider* p) {
    if (!p) return "None";
    if (const eng::TypeInfo* info = eng::TypeRegistry::Instance().Find(std::type_index(typeid(*p))))
        return info->name;
    return typeid(*p).name();
}

std::string AppStateName(eng::sdk::AppState s) {
    return s == eng::sdk::AppState::Foreground ? "Foreground" : "Background";
}

// Callbacks are optional, so an empty one is passed over here instead of at every call.
void Answer(const ResponseCallback<bool>& cb, bool value) {
    if (cb) cb(value);
}

}  // namespace

// The first two groups may return a provider that has nothing loaded, while the default group
// returns only one with a loaded ad. A null result therefore means "no provider" in one case and
// "nothing loaded" in the other.
AdsProvider* ZelkAdsManager::GetPreferredAdProvider(ZelkAdType adType, SupportedMediations preferred) const {
    AdsProvider* primary = primaryAdsProvider.Get();
    AdsProvider* backfill = backfillAdsProvider.Get();
    switch (preferred) {
        case SupportedMediations::None:
        case SupportedMediations::ApplovinMax:
            // The primary handles "not loaded" itself through the failover; a lone backfill stands in for it.
            return primary ? primary : backfill;
        // Looks for a provider of this very mediation before settling for the primary. With an
        // ApplovinMax primary and a GoogleMobileAds backfill, the backfill is returned even if it
        // has no ad loaded.
        case SupportedMediations::GoogleMobileAds:
            if (primary && primary->Mediation() == SupportedMediations::GoogleMobileAds) return primary;
            if (backfill && backfill->Mediation() == SupportedMediations::GoogleMobileAds) return backfill;
            return primary;
        default:
            if (primary && primary->IsAdLoaded(adType, false)) return primary;
            if (backfill && backfill->IsAdLoaded(adType, false)) return backfill;
            return nullptr;
    }
}

bool ZelkAdsManager::GetPrimaryAdStatus(ZelkAdType adType) const {
    const AdsProvider* p = primaryAdsProvider.Get();
    return p && p->IsAdLoaded(adType, false);
}

bool ZelkAdsManager::GetBackfillAdStatus(ZelkAdType adType) const {
    const AdsProvider* p = backfillAdsProvider.Get();
    return p && p->IsAdLoaded(adType, false);
}

// Looks at loading alone. A true result does not promise a show, because ShowInterstitialAd still
// applies the switch and the time cap.
bool ZelkAdsManager::IsInterstitalAdReady() const {
    return GetPrimaryAdStatus(ZelkAdType::Interstitial) || GetBackfillAdStatus(ZelkAdType::Interstitial);
}

// Counts real rewarded ads only. ShowRewardedAd may still pay a reward when this is false, through
// an interstitial that stands in.
bool ZelkAdsManager::IsRewardedAdReady() const {
    return GetPrimaryAdStatus(ZelkAdType::RewardedVideo) || GetBackfillAdStatus(ZelkAdType::RewardedVideo);
}

bool ZelkAdsManager::IsAnyAdOpen() const {
    if (isFallBackAdOpen) return true;
    for (AdsProvider* p : LiveProviders())
        if (p->isAdOpen) return true;
    return false;
}

void ZelkAdsManager::ShowInterstitialAd(ResponseCallback<bool> closedCallback, const std::string& placement,
                                        ResponseCallback<bool> rewardCallback,
                                        SupportedMediations preferred) {
    // The test of rewardCallback further down depends on an empty callback staying empty through
    // AnswerOnce.
    closedCallback = AnswerOnce(std::move(closedCallback));
    rewardCallback = AnswerOnce(std::move(rewardCallback));
    auto settings = coreSettings();
    // Used only to label the analytics events; it names the configured primary even if the
    // backfill would show the ad.
    const SupportedMediations source = settings ? settings->primaryAdSource : SupportedMediations::None;
    if (!_isInitialized) {
        ZelkCoreLog::LogWarning(TAG, "ShowInterstitialAd, plugin not initialized, returning now");
        Answer(rewardCallback, false);
        return Answer(closedCallback, false);
    }
    if (!settings || !settings->isInterstitialAdActive) {
        ZelkCoreLog::LogWarning(TAG, "ShowInterstitialAd, isInterstitialAdActive=false, returning now");
        Answer(rewardCallback, false);
        return Answer(closedCallback, false);
    }
    // A reward callback lifts the cap, since such a call stands in for a rewarded ad that the
    // player asked for. With 12 seconds left, a plain call is logged as time capped and answered
    // false, while one with a reward callback goes on.
    if (!rewardCallback && interstitialShowDelay > 0.f) {
        ZelkCoreLog::Log(TAG, "ShowInterstitialAd, time cap, returning call");
        ZelkAnalyticsManager::LogAdEvent(source, ZelkAdType::Interstitial, ZelkAdAction::TimeCapped,
                                         placement, "");
        return Answer(closedCallback, false);
    }
    if (AdsProvider* provider = GetPreferredAdProvider(ZelkAdType::Interstitial, preferred)) {
        // The provider may answer after this manager is gone. The lambda checks the token before
        // it touches any member, and the caller gets its answer in either case.
        std::weak_ptr<void> life = LifeToken();
        // The cap restarts when the closed answer arrives, not when the ad appears, so time spent
        // in the ad does not count. With a setting of 30 the countdown becomes 30 seconds; an
        // answer of false leaves it unchanged.
        auto wrapped = [this, life, closedCallback](bool shown) {
            // A shown interstitial (or whatever stood in for it) starts the cap again.
            if (shown && !life.expired())
                if (auto s = coreSettings())
                    interstitialShowDelay = static_cast<float>(s->interstitialShowDelay);
            Answer(closedCallback, shown);
        };
        return provider->ShowInterstitialAd(AnswerOnce<bool>(wrapped), placement, rewardCallback);
    }
    // No provider could be picked. The event is logged under the format the caller was after:
    // rewarded when there is a reward callback, otherwise interstitial.
    if (rewardCallback) {
        ZelkAnalyticsManager::LogAdEvent(source, ZelkAdType::RewardedVideo, ZelkAdAction::InternalError, "",
                                         "");
        Answer(rewardCallback, false);
    } else {
        ZelkAnalyticsManager::LogAdEvent(source, ZelkAdType::Interstitial, ZelkAdAction::InternalError,
                                         placement, "");
    }
    Answer(closedCallback, false);
}

void ZelkAdsManager::ShowRewardedAd(ResponseCallback<bool> rewardCallback,
                                    ResponseCallback<bool> closedCallback, const std::string& placement,
                                    SupportedMediations preferred) {
    closedCallback = AnswerOnce(std::move(closedCallback));
    rewardCallback = AnswerOnce(std::move(rewardCallback));
    auto settings = coreSettings();
    if (!_isInitialized) {
        ZelkCoreLog::LogWarning(TAG, "ShowRewardedAd, plugin not initialized, returning now");
        Answer(closedCallback, false);
        return Answer(rewardCallback, false);
    }
    if (!settings || !settings->isRewardedAdActive) {
        ZelkCoreLog::LogWarning(TAG, "ShowRewardedAd, isRewardedAdActive=false, returning now");
        Answer(closedCallback, false);
        return Answer(rewardCallback, false);
    }
    if (currentAppstate != eng::sdk::AppState::Foreground)
        ZelkCoreLog::LogWarning(TAG, "Dont show rAd, App in background");
    if (AdsProvider* provider = GetPreferredAdProvider(ZelkAdType::RewardedVideo, preferred))
        return provider->ShowRewardedAd(rewardCallback, closedCallback, placement);
    // Reached when no provider was picked. Loading is requested and the callbacks move into a
    // routine that looks again after a short wait, so the caller's answer comes later.
    RequestRewardedAd();
    StartRoutine(WaitForRewardedAd(rewardCallback, closedCallback, placement));
}

// The parameters are taken by value because the routine outlives the call that started it; a
// reference to the caller's placement string could dangle after the wait.
eng::Routine ZelkAdsManager::WaitForRewardedAd(ResponseCallback<bool> rewardCallback,
                                               ResponseCallback<bool> closedCallback, std::string placement) {
    // Real time: a rewarded request often comes from a panel that holds the game paused, and the caller
    // must still hear back.
    co_await eng::RealSeconds(2.f);
    // The status methods return false for a missing provider, and nothing suspends between the
    // test and the call, so Get() cannot be null here. If neither has a rewarded ad, an
    // interstitial carries the reward callback and so passes the time cap.
    if (GetPrimaryAdStatus(ZelkAdType::RewardedVideo))
        primaryAdsProvider.Get()->ShowRewardedAd(rewardCallback, closedCallback, placement);
    else if (GetBackfillAdStatus(ZelkAdType::RewardedVideo))
        backfillAdsProvider.Get()->ShowRewardedAd(rewardCallback, closedCallback, placement);
    else
        ShowInterstitialAd(closedCallback, placement, rewardCallback, SupportedMediations::None);
}

// Both providers are asked, not just the primary, so the backfill can have an ad ready when the
// primary fails.
void ZelkAdsManager::RequestInterstitialAd() {
    auto settings = coreSettings();
    if (!settings || !settings->isInterstitialAdActive) {
        ZelkCoreLog::LogWarning(TAG, "RequestInterstitialAd, isInterstitialAdActive=false, returning now");
        return;
    }
    if (AdsProvider* p = primaryAdsProvider.Get()) p->RequestAd(ZelkAdType::Interstitial, false);
    if (AdsProvider* b = backfillAdsProvider.Get()) b->RequestAd(ZelkAdType::Interstitial, false);
}

void ZelkAdsManager::RequestRewardedAd() {
    auto settings = coreSettings();
    if (!settings || !settings->isRewardedAdActive) {
        ZelkCoreLog::LogWarning(TAG, "RequestRewardedAd, isRewardedAdActive=false, returning now");
        return;
    }
    if (AdsProvider* p = primaryAdsProvider.Get()) p->RequestAd(ZelkAdType::RewardedVideo, false);
    if (AdsProvider* b = backfillAdsProvider.Get()) b->RequestAd(ZelkAdType::RewardedVideo, false);
}

// Called by the primary when it could not show an ad. The chain cannot loop, because a rewarded
// request may turn into an interstitial but an interstitial never turns back into a rewarded one.
void ZelkAdsManager::HandlePrimaryMediatorAdFailedToShow(ZelkAdType adType, AdsProvider* provider,
                                                         ResponseCallback<bool> closedCallback,
                                                         ResponseCallback<bool> rewardCallback) {
    closedCallback = AnswerOnce(std::move(closedCallback));
    rewardCallback = AnswerOnce(std::move(rewardCallback));
    ZelkCoreLog::Log(TAG, "HandlePrimaryMediatorAdFailedToShow: provider : " + ClassName(provider) +
                              ", type : " + game::ToString(adType));
    // A loaded backfill ad of the same type comes before any substitute. The placement is not
    // among this handler's parameters, so the backfill gets an empty one.
    if (GetBackfillAdStatus(adType)) return ShowBackfillAd(adType, closedCallback, rewardCallback, "");
    switch (adType) {
        case ZelkAdType::Interstitial:
            // Only a plain interstitial may become a cross promotion, which has no way to report a
            // reward. With a reward callback waiting, both callbacks are answered false instead.
            if (!rewardCallback) return ShowCrossPromotionAdAsBackfill(closedCallback);
            Answer(rewardCallback, false);
            return Answer(closedCallback, false);
        // Suppose the backfill has no rewarded ad. The interstitial goes to the primary first; if
        // that fails too, this handler runs again with type Interstitial and the reward callback,
        // tries the backfill's interstitial and otherwise answers false.
        case ZelkAdType::RewardedVideo:
            // An interstitial that pays the reward when it closes.
            return ShowInterstitialAd(closedCallback, "RewardedFallback", rewardCallback,
                                      SupportedMediations::None);
        default:
            Answer(rewardCallback, false);
            return Answer(closedCallback, false);
    }
}

// The backfill is the last provider in the chain, so the primary is not tried again; otherwise two
// failing providers could hand a request back and forth. A plain interstitial still gets a cross
// promotion, and other requests end with false.
void ZelkAdsManager::HandleBackfillMediatorAdFailedToShow(ZelkAdType adType, AdsProvider* provider,
                                                          ResponseCallback<bool> closedCallback,
                                                          ResponseCallback<bool> rewardCallback) {
    closedCallback = AnswerOnce(std::move(closedCallback));
    rewardCallback = AnswerOnce(std::move(rewardCallback));
    ZelkCoreLog::Log(TAG, "HandleBackfillMediatorAdFailedToShow: provider : " + ClassName(provider) +
                              ", type : " + game::ToString(adType));
    if (adType == ZelkAdType::Interstitial && !rewardCallback)
        return ShowCrossPromotionAdAsBackfill(closedCallback);
    Answer(rewardCallback, false);
    Answer(closedCallback, false);
}

void ZelkAdsManager::ShowBackfillAd(ZelkAdType adType, ResponseCallback<bool> closedCallback,
                                    ResponseCallback<bool> rewardCallback, const std::string& placement) {
    AdsProvider* backfill = backfillAdsProvider.Get();
    // App-open ads take a single callback. If the caller gave none, the outcome goes to the
    // AppOpenAdDisplayed event instead.
    if (backfill && adType == ZelkAdType::AppOpen) {
        // The caller's own callback when there is one, so it hears the outcome too.
        if (!closedCallback) closedCallback = [this](bool shown) { AppOpenAdDisplayedCallback(shown); };
        return backfill->ShowAppOpenAd(closedCallback);
    }
    if (backfill && adType == ZelkAdType::RewardedVideo)
        return backfill->ShowRewardedAd(rewardCallback, closedCallback, placement);
    if (backfill && adType == ZelkAdType::Interstitial)
        return backfill->ShowInterstitialAd(closedCallback, placement, rewardCallback);
    // Nothing to show this on: whoever asked still hears no.
    Answer(rewardCallback, false);
    Answer(closedCallback, false);
}

void ZelkAdsManager::ShowCrossPromotionAdAsBackfill(ResponseCallback<bool> closedCallback) {
    closedCallback = AnswerOnce(std::move(closedCallback));
    ZelkCrosspromotionsManager::Instance().ShowCrossPromotionAd(
        [closedCallback](bool displayed) {
            // Only a failure is answered here. When the promotion is displayed the request stays
            // open, and the next callback answers it with true.
            if (!displayed) Answer(closedCallback, false);
        },
        [closedCallback] { Answer(closedCallback, true); }, [this] { SkipAppOpenAdForOneTime(); });
}

void ZelkAdsManager::InitializeBannerAd(bool isAdaptive, ZelkAdPosition position, float width) {
    // Kept because a provider that becomes ready later gets the setup from StartAdsRoutine. One
    // that is in the list but not ready yet hears it twice: now and when it starts. The fields are
    // filled in the struct's order, width first, unlike the parameters.
    bannerAdUtils = BannerAdUtils{width, position, isAdaptive};
    ZelkCoreLog::Log(TAG,
                     "InitializeBannerAd, adProvidersList.Count : " + std::to_string(adProvidersList.size()));
    for (AdsProvider* p : LiveProviders())
        p->InitializeBannerAd(isAdaptive, position, width);
}

void ZelkAdsManager::ShowBannerAd() {
    auto settings = coreSettings();
    if (!_isInitialized)
        return ZelkCoreLog::LogWarning(TAG, "ShowBannerAd, plugin not initialized, returning now");
    if (!settings)
        return ZelkCoreLog::LogWarning(TAG, "ShowBannerAd, settings not initialized, returning now");
    if (!settings->isBannerAdActive)
        return ZelkCoreLog::LogWarning(TAG, "ShowBannerAd, isBannerAdActive=false, returning now");
    if (!_hasProviderList)
        return ZelkCoreLog::LogWarning(TAG, "ShowBannerAd, providers not initialized, returning now");
    // The first provider with a loaded banner shows it and ends the loop; those before it are
    // asked to load. With an empty primary and a loaded backfill, the primary gets a request and
    // the backfill shows. With a loaded primary, the backfill is not touched.
    for (AdsProvider* p : LiveProviders()) {
        p->canShowBanner = true;
        if (p->IsAdLoaded(ZelkAdType::Banner, false)) return p->ShowBannerAd();
        p->RequestAd(ZelkAdType::Banner, false);
    }
}

// Goes to both providers, since either of them may be the one that showed the banner.
void ZelkAdsManager::HideBannerAd() {
    for (AdsProvider* p : LiveProviders())
        p->HideBannerAd();
}

void ZelkAdsManager::DestroyBannerAd() {
    for (AdsProvider* p : LiveProviders())
        p->DestroyBannerAd();
}

void ZelkAdsManager::InitializeNativeAd(ZelkAdPosition position, ZelkNativeMediaAspectRatio aspect,
                                        ZelkNativeTemplateStyle style, int width, int height) {
    // Stored for the same reason as the banner setup: StartAdsRoutine hands it to providers that
    // become ready later.
    nativeAdUtils = NativeAdUtils{position, aspect, style, width, height};
    ZelkCoreLog::Log(TAG,
                     "InitializeNativeAd, adProvidersList.Count : " + std::to_string(adProvidersList.size()));
    for (AdsProvider* p : LiveProviders())
        p->InitializeNativeAd(position, aspect, style, width, height);
}

void ZelkAdsManager::ShowNativeAd() {
    auto settings = coreSettings();
    if (!_isInitialized)
        return ZelkCoreLog::LogWarning(TAG, "ShowNativeAd, plugin not initialized, returning now");
    if (!settings)
        return ZelkCoreLog::LogWarning(TAG, "ShowNativeAd, settings not initialized, returning now");
    if (!settings->isNativeAdActive)
        return ZelkCoreLog::LogWarning(TAG, "ShowNativeAd, isNativeAdActive=false, returning now");
    if (!_hasProviderList)
        return ZelkCoreLog::LogWarning(TAG, "ShowNativeAd, providers not initialized, returning now");
    // Same choice as for banners: the first loaded provider shows, and those passed over on the
    // way start loading for a later call. If none is loaded, nothing appears now and the caller
    // has to ask again.
    for (AdsProvider* p : LiveProviders()) {
        if (p->IsAdLoaded(ZelkAdType::Native, false)) return p->ShowNativeAd();
        p->RequestAd(ZelkAdType::Native, false);
    }
}

void ZelkAdsManager::HideNativeAd() {
    for (AdsProvider* p : LiveProviders())
        p->HideNativeAd();
}

void ZelkAdsManager::DestroyNativeAd() {
    for (AdsProvider* p : LiveProviders())
        p->DestroyNativeAd();
}

// Follows the app between foreground and background and schedules an app-open ad on return. The
// recorded state begins as Foreground, so a foreground notice at launch is no change and brings no
// ad.
void ZelkAdsManager::OnAppStateChanged(eng::sdk::AppState state) {
    ZelkCoreLog::Log(TAG,
                     "OnAppStateChanged, currentState" + AppStateName(state) +
                         ", lastState: " + AppStateName(currentAppstate),
                     true);
    auto settings = coreSettings();
    // Changes that arrive before start-up are not recorded. A repeated state is dropped, so one
    // return to the foreground schedules one ad.
    if (!_isInitialized || !settings || state == currentAppstate) return;
    currentAppstate = state;
    // Going to the background is only recorded, which lets the next foreground notice count as a
    // change.
    if (state != eng::sdk::AppState::Foreground || !settings->isAppOpenAdActive) return;
    if (IsAnyAdOpen()) return ZelkCoreLog::Log(TAG, "Zelk >> ShowAppOpenAd, AdOpen is true, returning now");
    // A call still pending from an earlier return is dropped first, so quick switching does not
    // queue two ads. ShowAppOpenAd repeats the checks when it runs, because another ad may open or
    // a switch may change during the delay.
    CancelInvoke(&ZelkAdsManager::ShowAppOpenAd);
    Invoke(&ZelkAdsManager::ShowAppOpenAd, 0.12f);
}

void ZelkAdsManager::ShowAppOpenAd() {
    auto settings = coreSettings();
    if (!_isInitialized)
        return ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, plugin not initialized, returning now");
    if (!settings) return ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, coreSettings is null, returning now");
    if (!settings->isAppOpenAdActive)
        return ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, canShowAppOpenAd=false, returning now");
    if (!_hasProviderList)
        return ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, adProvidersList is null, returning now");
    // The skip is used up only after the checks above have passed, so a call refused because the
    // format is off does not spend it. It comes before the open-ad check, so it is spent even if
    // another ad is open at that moment.
    if (skipAppOpenForOnce) {
        skipAppOpenForOnce = false;
        return ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd,skipping AppOpen for one time, returning now");
    }
    if (IsAnyAdOpen()) return ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd,an Ad is open, returning now");
    // The primary is tried first. Having no loaded ad is not an error: loading is requested and
    // this return to the app passes without one.
    for (AdsProvider* p : LiveProviders()) {
        if (p->IsAdLoaded(ZelkAdType::AppOpen, false))
            return p->ShowAppOpenAd([this](bool shown) { AppOpenAdDisplayedCallback(shown); });
        p->RequestAd(ZelkAdType::AppOpen, false);
    }
}

// The callback tells the caller that it may go on, so each way out has to reach done, including
// the refusals. Unlike ShowAppOpenAd, this neither reads nor spends the one-time skip.
void ZelkAdsManager::ShowAppOpenAdOnSplash(std::function<void()> closedCallback) {
    auto done = [closedCallback] {
        if (closedCallback) closedCallback();
    };
    auto settings = coreSettings();
    if (!_isInitialized) {
        ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, plugin not initialized, returning now");
        return done();
    }
    if (!settings) {
        ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, coreSettings is null, returning now");
        return done();
    }
    if (!settings->isAppOpenAdActive) {
        ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, canShowAppOpenAd=false, returning now");
        return done();
    }
    if (!_hasProviderList) {
        ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, adProvidersList is null, returning now");
        return done();
    }
    // Off unless the remote value "aoAdSplash" turns it on, so a splash that comes before the
    // remote values arrive goes on without an ad.
    if (!canShowAppOpenAdOnSplash) {
        ZelkCoreLog::LogWarning(TAG, "ShowAppOpenAd, canShowAppOpenAdOnSplash=false");
        return done();
    }
    for (AdsProvider* p : LiveProviders()) {
        if (p->IsAdLoaded(ZelkAdType::AppOpen, false))
            return p->ShowAppOpenAd([this, done](bool shown) {
                // The event is raised before done, so its listeners hear the outcome before the
                // caller moves on.
                AppOpenAdDisplayedCallback(shown);
                done();
            });
        p->RequestAd(ZelkAdType::AppOpen, false);
    }
    // Reached when no provider had a loaded ad. The caller is released at once and does not wait
    // for the loads just requested, which can serve a later app-open show.
    done();
}

void ZelkAdsManager::RequestAppOpenAd(float /*delay*/) {
    auto settings = coreSettings();
    if (!settings || !settings->isAppOpenAdActive)
        return ZelkCoreLog::LogWarning(TAG, "LoadAppOpenAd, canShowAppOpenAd=false, returning now");
    for (AdsProvider* p : LiveProviders())
        p->RequestAd(ZelkAdType::AppOpen, false);
}

void ZelkAdsManager::SkipAppOpenAdForOneTime() {
    // A flag and not a counter: setting it twice before the next show still skips one ad. Being
    // static, it also holds if the manager is replaced.
    skipAppOpenForOnce = true;
    ZelkCoreLog::Log(TAG, "AppOpenAd, will skip AppOpen for next Show()");
}

}  // namespace game
