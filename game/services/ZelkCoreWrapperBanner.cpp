/*
 * Connects the ads facade to the remote switches and the ad SDK's ready signal, starts the kit's
 * banner, and runs the loading side of the fallback interstitial. Remote values and the ready
 * signal can come in either order: each leads to LoadFallBackiAd, whose gates turn away a call
 * that comes too early. An accepted request waits in a routine, and its answer hops from the SDK's
 * thread to the main thread before it touches any state. The pending and loaded flags then decide
 * whether another request may start. Subscriptions and the banner routine run only on the object
 * with _isInstance set.
 */
#include "engine/core/Format.h"
#include "engine/platform/Device.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/Routine.h"
#include "game/framework/EventManager.h"
#include "game/framework/RemoteValue.h"
#include "game/framework/UserPrefs.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

namespace sdk = eng::sdk;

constexpr const char* kFallBackEvents = "ZelkCore:GoogleMobileAds:FallBackInterstitial:";

void FallBackAdEvent(sdk::AdAction action) {
    sdk::GameAnalyticsSdk::AddAdEvent(action, sdk::AdType::Interstitial, "GoogleMobileAds", "fallback");
}

}  // namespace

void ZelkCoreWrapper::FallBackDesignEvent(const std::string& step) {
    sdk::GameAnalyticsSdk::AddDesignEvent(kFallBackEvents + step);
}

void ZelkCoreWrapper::OnEnable() {
    // An object without the instance mark subscribes to nothing. OnDisable returns on the same
    // test, so attaching and detaching stay paired.
    if (!_isInstance) return;
    ZelkCoreSDK::SubscribeGoogleMobileAdsInitializedEvent(this,
                                                          &ZelkCoreWrapper::OnGoogleMobileAdsInitialized);
    auto& ads = EventManager::AdEvents::ShowSquareBanner;
    ads.Attach(this, [this](BannerPosition position) {
        // The hub's positions carry the ad SDK's numbers.
        ShowSquareBannerAd(static_cast<sdk::AdPosition>(static_cast<int>(position)));
    });
    EventManager::AdEvents::HideSquareBanner.Attach(this, &ZelkCoreWrapper::HideSquareBannerAd);
    EventManager::AdEvents::DestroySquareBanner.Attach(this, &ZelkCoreWrapper::DestroySquareBanner);
    EventManager::AdEvents::IsSquareBannerLoaded.Attach(this, &ZelkCoreWrapper::IsSquareBannerLoaded);
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &ZelkCoreWrapper::OnRemoteConfigUpdated);
    // The subscription has read the switches already when the kit's analytics had its values; the SDK
    // can have them before the kit's analytics reported.
    if (!ZelkAnalyticsManager::Instance().IsRemoteConfigsReady() &&
        sdk::GameAnalyticsSdk::IsRemoteConfigsReady())
        OnRemoteConfigUpdated();
    eng::Device::onLowMemory.Attach(this, &ZelkCoreWrapper::OnLowMemoryCalled);
}

void ZelkCoreWrapper::OnDisable() {
    if (!_isInstance) return;
    ZelkCoreSDK::UnSubscribeGoogleMobileAdsInitializedEvent(this,
                                                            &ZelkCoreWrapper::OnGoogleMobileAdsInitialized);
    // The show handler was attached as a lambda, so there is no method pointer to detach it by; it
    // is removed by owner instead.
    EventManager::AdEvents::ShowSquareBanner.DetachOwner(this);
    EventManager::AdEvents::HideSquareBanner.Detach(this, &ZelkCoreWrapper::HideSquareBannerAd);
    EventManager::AdEvents::DestroySquareBanner.Detach(this, &ZelkCoreWrapper::DestroySquareBanner);
    EventManager::AdEvents::IsSquareBannerLoaded.Detach(this, &ZelkCoreWrapper::IsSquareBannerLoaded);
    ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(this, &ZelkCoreWrapper::OnRemoteConfigUpdated);
    eng::Device::onLowMemory.Detach(this, &ZelkCoreWrapper::OnLowMemoryCalled);
}

void ZelkCoreWrapper::Start() {
    if (!_isInstance) return;
    StartRoutine(InitBannerRoutine());
}

// The layout is chosen after the one second wait, so a fullBanner value that arrives in that
// second still counts. Once isBannerInitDone is set, OnRemoteConfigUpdated no longer touches
// isFullScreenBanner.
eng::Routine ZelkCoreWrapper::InitBannerRoutine() {
    co_await eng::Seconds(1.f);
    ZelkCoreSDK::InitializeBannerAd(
        isFullScreenBanner, isFullScreenBanner ? ZelkAdPosition::TopCenter : ZelkAdPosition::TopRight, 320.f);
    isBannerInitDone = true;
    canShowBanner = true;
    if (!isBannerAdHiddenBeforeAd) ZelkCoreSDK::ShowBannerAd();
}

void ZelkCoreWrapper::HideBannerAd() {
    canShowBanner = false;
    ZelkCoreSDK::HideBannerAd();
}

// While isBannerAdHiddenBeforeAd is set, the call only records in canShowBanner that the banner
// may be up; it does not bring it back during the full-screen ad.
void ZelkCoreWrapper::UnHideBannerAd() {
    canShowBanner = true;
    if (!isBannerAdHiddenBeforeAd) ZelkCoreSDK::ShowBannerAd();
}

// The default is passed on as text and does not replace unreadable values: a remote "abc" gives 0
// even when defaultValue is "5".
int ZelkCoreWrapper::GetRemoteConfigValueAsInt(const std::string& key,
                                               const std::string& defaultValue) const {
    return RemoteValue::IntOr(sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString(key, defaultValue), 0);
}

void ZelkCoreWrapper::OnRemoteConfigUpdated() {
    if (!isBannerInitDone) {
        isFullScreenBanner = GetRemoteConfigValueAsInt("fullBanner", "0") == 1;
        ZelkCoreLog::Log(RemoteTag,
                         std::string("Update : IsFullScreenBanner : ") + eng::ToString(isFullScreenBanner),
                         true);
    }
    canShowSquareBanner = GetRemoteConfigValueAsInt("squareBanner", "0") == 1;
    ZelkCoreLog::Log(
        RemoteTag, std::string("Update : enableSquareBanner : ") + eng::ToString(canShowSquareBanner), true);
    // canShowSquareBanner has to be set before this call, because LoadSquareBannerAd tests it.
    // Later updates may come here again; InitSquareBannerAd acts on the first one only.
    if (canShowSquareBanner) InitSquareBannerAd();

    // Text that is not a whole number leaves the switch as it is.
    const int fallback =
        RemoteValue::IntOr(sdk::GameAnalyticsSdk::GetRemoteConfigsValueAsString("fallbackiAd", "0"),
                           UserPrefs::canShowFallBackiAd ? 1 : 0);
    // Only 1 counts as on. With the switch on, a remote "0" or "2" turns it off, while "abc" falls
    // back to 1 and leaves it on.
    UserPrefs::canShowFallBackiAd = fallback == 1;
    ZelkCoreLog::Log(
        RemoteTag,
        std::string("Update : FallbackInterstitial : ") + eng::ToString(UserPrefs::canShowFallBackiAd), true);

    const std::string current = disableAdsOnLowMemory ? "1" : "0";
    // The present state serves both as the default text and as the answer for unreadable text. Any
    // non-zero number turns this switch on, so "2" means on here, unlike the switches above.
    disableAdsOnLowMemory = RemoteValue::IntOr(ZelkAnalyticsManager::Instance().GetRemoteConfigsValueAsString(
                                                   "zelkcShwLowMem", current),
                                               disableAdsOnLowMemory ? 1 : 0) != 0;
    ZelkCoreLog::Log(
        RemoteTag,
        std::string("RemoteConfigsValue: disableAdsOnLowMemory: ") + eng::ToString(disableAdsOnLowMemory),
        true);

    // Only the first update asks for the fallback ad. If the ad SDK is not ready by then, the
    // request is refused at the gate and OnGoogleMobileAdsInitialized makes it later.
    if (!_isInitFallBackCallSent) {
        LoadFallBackiAd(45.f);
        _isInitFallBackCallSent = true;
    }
}

// The flag is stored before the two loads because both refuse while it is false. Each load still
// checks its own switch, so a format that is turned off requests nothing here.
void ZelkCoreWrapper::OnGoogleMobileAdsInitialized(bool ready) {
    isMediatorInitialized = ready;
    if (!ready) return;
    LoadFallBackiAd(45.f);
    LoadSquareBannerAd(35.f);
}

// Every fallback request passes these gates, so callers may ask at any time and as often as they
// like. The pending flag goes up before the routine starts, which makes a second call during the
// delay a no-op. It has to come down again in an answer handler, or no later request gets through.
void ZelkCoreWrapper::LoadFallBackiAd(float delay) {
    if (!isMediatorInitialized)
        return ZelkCoreLog::Log(TAG, "FallbackInterstitial/isMediatorInitialized:False", true);
    if (!UserPrefs::canShowFallBackiAd) return ZelkCoreLog::Log(TAG, "FallbackInterstitial/cantShowFallBack");
    if (ZelkCLowMemoryHandler::Instance().IsLowMemory())
        return ZelkCoreLog::Log(TAG, "FallbackInterstitial/Low Memory");
    if (_isFallBackiAdRequestedPending) return ZelkCoreLog::Log(TAG, "FallbackInterstitial/AlreadyRequested");
    if (_isFallBackiAdLoaded) return ZelkCoreLog::Log(TAG, "FallbackInterstitial/AlreadyLoaded");
    _isFallBackiAdRequestedPending = true;
    StartRoutine(LoadFallBackRoutine(delay));
}

// The request leaves one second after the given delay, so 45 means 46 seconds after the call. The
// previous ad is destroyed before that extra second, so the old and the new one are not held
// together.
eng::Routine ZelkCoreWrapper::LoadFallBackRoutine(float delay) {
    co_await eng::Seconds(delay);
    ZelkCoreLog::Log(TAG, "FallbackInterstitial/Request");
    if (_fallBackiAd) {
        _fallBackiAd->Destroy();
        _fallBackiAd.reset();
    }
    co_await eng::Seconds(1.f);
    FallBackDesignEvent("Request");
    FallBackAdEvent(sdk::AdAction::Request);
    // The answer comes on the ad SDK's thread; it only hops here, where the facade's state lives.
    sdk::InterstitialAd::Load(_fallBackadUnitId, [post = Hop()](std::shared_ptr<sdk::InterstitialAd> ad,
                                                                std::optional<sdk::AdError> error) {
        // An answer without an error but with a null ad also counts as failed.
        // OnFallBackLoadAnswer relies on this when it uses the ad without a null check.
        const bool failed = error.has_value() || !ad;
        post([ad = std::move(ad), failed](ZelkCoreWrapper& w) { w.OnFallBackLoadAnswer(ad, failed); });
    });
}

void ZelkCoreWrapper::OnFallBackLoadAnswer(std::shared_ptr<sdk::InterstitialAd> ad, bool failed) {
    if (failed) return OnFallBackFailedToLoad();
    _fallBackiAd = ad;
    // The paid handler is stored in the ad's own events. A shared pointer captured there would
    // make the ad keep itself alive, so the handler holds a weak one.
    std::weak_ptr<sdk::InterstitialAd> weak = ad;
    auto post = Hop();
    ad->events.shown.Add([post] { post([](ZelkCoreWrapper& w) { w.OnFallBackOpened(); }); });
    ad->events.closed.Add([post] { post([](ZelkCoreWrapper& w) { w.OnFallBackClosed(); }); });
    ad->events.failedToShow.Add(
        [post](sdk::AdError) { post([](ZelkCoreWrapper& w) { w.OnFallBackFailedToShow(); }); });
    ad->events.paid.Add([post, weak](sdk::AdValue value) {
        post([weak, value](ZelkCoreWrapper& w) { w.OnFallBackPaid(weak, value); });
    });
    // This comes last so that an ad marked as loaded already has all its handlers.
    OnFallBackLoaded();
}

void ZelkCoreWrapper::OnFallBackLoaded() {
    ZelkCoreLog::Log(TAG, "FallbackInterstitial/ LoadedEvent");
    _isFallBackiAdRequestedPending = false;
    _isFallBackiAdLoaded = true;
    FallBackDesignEvent("Loaded");
    FallBackAdEvent(sdk::AdAction::Loaded);
}

// The pending flag has to drop before LoadFallBackiAd, which would otherwise answer
// AlreadyRequested. Each failure queues the next try, so requests repeat about 21 seconds after
// each failed answer until one loads or a gate refuses.
void ZelkCoreWrapper::OnFallBackFailedToLoad() {
    ZelkCoreLog::Log(TAG, "FallbackInterstitial/ FailedToLoad");
    _isFallBackiAdRequestedPending = false;
    _isFallBackiAdLoaded = false;
    LoadFallBackiAd(20.f);
    FallBackDesignEvent("NoInventory");
}

void ZelkCoreWrapper::OnFallBackOpened() {
    FallBackDesignEvent("Displaying");
    FallBackAdEvent(sdk::AdAction::Show);
    ZelkCoreLog::Log(TAG, "FallbackInterstitial OpeningEvent");
}

// Both flags drop before the reload, since a shown ad is used up and either flag would block the
// next request. The waiting callback is not run here: EndFallBackAttempt only raises
// _callbackReady.
void ZelkCoreWrapper::OnFallBackClosed() {
    SetFallBackAdOpen(false);
    _isFallBackiAdRequestedPending = false;
    _isFallBackiAdLoaded = false;
    EndFallBackAttempt();
    LoadFallBackiAd(20.f);
    ZelkCoreLog::Log(TAG, "FallbackInterstitial/ ClosedEvent");
}

// Ends the attempt like a close does, so the caller's callback is still released. No new ad is
// requested here; with both flags down, a later LoadFallBackiAd call can pass.
void ZelkCoreWrapper::OnFallBackFailedToShow() {
    ZelkCoreLog::Log(TAG, "FallbackInterstitial/ FailedToShow ");
    SetFallBackAdOpen(false);
    _isFallBackiAdRequestedPending = false;
    _isFallBackiAdLoaded = false;
    EndFallBackAttempt();
    FallBackDesignEvent("FailedToOpen");
}

void ZelkCoreWrapper::OnFallBackPaid(const std::weak_ptr<sdk::InterstitialAd>& ad,
                                     const sdk::AdValue& value) {
    ZelkCoreLog::Log(TAG, "FallbackInterstitial PaidEvent");
    std::string network = "Admob";
    // The notification can arrive after the ad was replaced and freed. The revenue is still
    // reported then, under the default network name.
    if (auto live = ad.lock()) {
        network = live->responseInfo().mediationAdapterClassName;
        if (network.empty()) network = "AdMob";
    }
    LogOwnAdPaidEvent(ZelkAdType::Interstitial, value, _fallBackadUnitId, network);
}

void ZelkCoreWrapper::LogOwnAdPaidEvent(ZelkAdType type, const sdk::AdValue& value,
                                        const std::string& adUnitId, const std::string& network) {
    CustomAdPaidEventArgs args;
    args.Mediation = SupportedMediations::GoogleMobileAds;
    // The SDK reports millionths of a currency unit: 2500 micros become 0.0025.
    args.Revenue = static_cast<double>(value.valueMicros) / 1'000'000.0;
    args.AdUnitId = adUnitId;
    args.CurrencyCode = value.currencyCode;
    args.Precision = sdk::ToString(value.precision);
    args.NetworkName = network;
    args.Adtype = type;
    ZelkCoreLog::Log(TAG, "LogPaidEvent, " + game::ToString(type));
    ZelkAnalyticsManager::Instance().LogAdPaidEvent(&args);
}

// The pointer and _isFallBackiAdLoaded stay as they are, so LoadFallBackiAd called directly
// afterwards still answers AlreadyLoaded if the ad had loaded.
void ZelkCoreWrapper::DestroyFallBackInterstitialAd() {
    if (_fallBackiAd) _fallBackiAd->Destroy();
}

}  // namespace game
