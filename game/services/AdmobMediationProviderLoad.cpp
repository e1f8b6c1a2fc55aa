/*
 * Requests and loads the ads of each type and prepares the loaded objects for showing. A request
 * passes to the shared request logic, and LoadAd then finds the ad unit and starts the load for
 * its type. Each load first destroys the old ad of that type, so the member is null or still
 * loading until the answer comes. Answers are posted from the SDK thread to the main thread, where
 * a success stores the ad and attaches its event handlers, and a failure clears the pending flag
 * and requests again.
 */
#include "engine/render/Screen.h"
#include "engine/sdk/AdsSdk.h"
#include "game/services/AdmobMediationProvider.h"
#include "game/services/Invoker.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

eng::sdk::AdPosition ToSdkAdPosition(ZelkAdPosition position) {
    using P = eng::sdk::AdPosition;
    switch (position) {
        case ZelkAdPosition::BottomCenter:
            return P::Bottom;
        case ZelkAdPosition::BottomLeft:
            return P::BottomLeft;
        case ZelkAdPosition::BottomRight:
            return P::BottomRight;
        case ZelkAdPosition::TopCenter:
            return P::Top;
        case ZelkAdPosition::TopLeft:
            return P::TopLeft;
        case ZelkAdPosition::TopRight:
            return P::TopRight;
    }
    return P::Bottom;
}

namespace {

std::string Describe(const eng::sdk::ResponseInfo& info) {
    return "{responseId: " + info.responseId + ", adapter: " + info.mediationAdapterClassName + "}";
}

/// A rewarded load that failed has never had a line of its own.
const char* FailedToLoadLog(ZelkAdType type) {
    switch (type) {
        case ZelkAdType::Interstitial:
            return "OnInterstitialFailedToLoad";
        case ZelkAdType::AppOpen:
            return "OnAdFailedToLoadEvent:AppOpenAd";
        case ZelkAdType::Native:
            return "OnNativeAdFailedToLoad";
        case ZelkAdType::Banner:
            return "OnBannerAdFailedToLoad";
        // Null tells OnLoadFailed to write no log line.
        default:
            return nullptr;
    }
}

}  // namespace

void AdmobMediationProvider::RequestAdInternal(ZelkAdType adType, bool isFirstLoad) {
    // The check is repeated on each delayed call with the same arguments, so a first load is still
    // a first load when the network returns.
    if (ZelkCoreSDK::IsNetworkConnectivity()) return RequestAd(adType, isFirstLoad);
    // Offline: ask again later without counting an attempt.
    Invoker::Invoke(
        this, [this, adType, isFirstLoad] { RequestAdInternal(adType, isFirstLoad); },
        LoadCall_InitWaitDelay);
}

// This and the four overrides below go straight to Request; the wait for a network belongs to
// RequestAdInternal, which the retry after a failed load uses.
void AdmobMediationProvider::RequestBannerAd(bool isFirstCall) {
    Request(ZelkAdType::Banner, isFirstCall);
}
void AdmobMediationProvider::RequestInterstitialAd(bool isFirstCall) {
    Request(ZelkAdType::Interstitial, isFirstCall);
}
void AdmobMediationProvider::RequestRewardedAd(bool isFirstCall) {
    Request(ZelkAdType::RewardedVideo, isFirstCall);
}
void AdmobMediationProvider::RequestAppOpenAd(bool isFirstCall) {
    Request(ZelkAdType::AppOpen, isFirstCall);
}
void AdmobMediationProvider::RequestNativeAd(bool isFirstCall) {
    Request(ZelkAdType::Native, isFirstCall);
}

void AdmobMediationProvider::LoadAd(ZelkAdType adType) {
    // An empty id means GetPlacementId has already logged the reason, so the branch below adds no
    // line of its own.
    const std::string unitId = GetPlacementId(adType);
    if (unitId.empty()) {
        // A load without an ad unit can never fill; retrying it would only repeat the error forever.
        if (bool* requested = PendingFlag(adType)) *requested = false;
        return;
    }
    switch (adType) {
        case ZelkAdType::Banner:
            return LoadBanner(unitId);
        case ZelkAdType::Interstitial:
            return LoadInterstitial(unitId);
        case ZelkAdType::RewardedVideo:
            return LoadRewarded(unitId);
        case ZelkAdType::AppOpen:
            return LoadAppOpen(unitId);
        case ZelkAdType::Native:
            return LoadNative(unitId);
        default:
            return;
    }
}

void AdmobMediationProvider::LoadBanner(const std::string& unitId) {
    LogAdEvent(ZelkAdType::Banner, ZelkAdAction::Request);
    ZelkCoreLog::Log(TAG, "RequestBannerAd");
    // The old view is destroyed before the pointer is dropped. From then on its late load answers
    // no longer match bannerView and are ignored.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    // Without banner settings the defaults of BannerAdUtils apply; unlike the native settings,
    // they are not stored.
    const BannerAdUtils setup = bannerAdUtils.value_or(BannerAdUtils{});
    // An adaptive banner takes the width of the safe area, otherwise the configured width is used.
    // Fractions are cut off, so 1080.5 becomes 1080. Both widths end up in an anchored adaptive
    // size, which leaves the height to the SDK.
    const int width = setup.IsAdaptive ? static_cast<int>(eng::Screen::safeArea().width)
                                       : static_cast<int>(setup.BannerWidth);
    bannerView = eng::sdk::BannerView::Create(unitId, eng::sdk::AdSize::AnchoredAdaptive(width),
                                              ToSdkAdPosition(setup.BannerPosition));
    // The handlers go on before LoadAd, since a banner reports its load result only through its
    // events and an early answer would otherwise be missed. AttachPaidEvent also needs the view to
    // be owned by a shared pointer already.
    AttachPaidEvent(*bannerView, ZelkAdType::Banner);
    AttachBannerEvents(*bannerView);
    bannerView->LoadAd();
}

void AdmobMediationProvider::LoadInterstitial(const std::string& unitId) {
    ZelkCoreLog::Log(TAG, "LoadInterstitialAd");
    // No interstitial is held while the next one loads, and a failed load leaves the member null.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
    LogAdEvent(ZelkAdType::Interstitial, ZelkAdAction::Request);
    // The poster is made here on the main thread and moves into the callback, which the SDK runs
    // on its own thread.
    eng::sdk::InterstitialAd::Load(unitId, [hop = Hop()](std::shared_ptr<eng::sdk::InterstitialAd> ad,
                                                         std::optional<eng::sdk::AdError> error) {
        // The step is mutable so that it can move the ad out of its capture and pass ownership on.
        hop([ad = std::move(ad), error](AdmobMediationProvider& p) mutable {
            // A missing ad counts as a failure even when no error came with it, so the loaded step
            // can use the pointer without a check.
            if (error || !ad) return p.OnLoadFailed(ZelkAdType::Interstitial);
            p.OnInterstitialLoaded(std::move(ad));
        });
    });
}

void AdmobMediationProvider::LoadRewarded(const std::string& unitId) {
    LogAdEvent(ZelkAdType::RewardedVideo, ZelkAdAction::Request);
    ZelkCoreLog::Log(TAG, "RequestRewardedAd");
    // As with the interstitial, the old ad goes first, so rewardedAd is null until a load
    // succeeds.
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    eng::sdk::RewardedAd::Load(unitId, [hop = Hop()](std::shared_ptr<eng::sdk::RewardedAd> ad,
                                                     std::optional<eng::sdk::AdError> error) {
        hop([ad = std::move(ad), error](AdmobMediationProvider& p) mutable {
            if (error || !ad) return p.OnLoadFailed(ZelkAdType::RewardedVideo);
            p.OnRewardedLoaded(std::move(ad));
        });
    });
}

void AdmobMediationProvider::LoadAppOpen(const std::string& unitId) {
    ZelkCoreLog::Log(TAG, "LoadAppOpenAdRoutine");
    LogAdEvent(ZelkAdType::AppOpen, ZelkAdAction::Request);
    // The old ad is released before the new load starts; OnAppOpenLoaded fills the member again.
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
    eng::sdk::AppOpenAd::Load(unitId, [hop = Hop()](std::shared_ptr<eng::sdk::AppOpenAd> ad,
                                                    std::optional<eng::sdk::AdError> error) {
        hop([ad = std::move(ad), error](AdmobMediationProvider& p) mutable {
            if (error || !ad) return p.OnLoadFailed(ZelkAdType::AppOpen);
            p.OnAppOpenLoaded(std::move(ad));
        });
    });
}

void AdmobMediationProvider::LoadNative(const std::string& unitId) {
    LogAdEvent(ZelkAdType::Native, ZelkAdAction::Request);
    ZelkCoreLog::Log(TAG, "RequestNativeAd");
    if (nativeAd) nativeAd->Destroy();
    nativeAd.reset();
    // The defaults are stored, so code that reads the settings after the load finds a value, and
    // the next load doesn't repeat the warning.
    if (!nativeAdUtils) {
        nativeAdUtils = NativeAdUtils{};
        ZelkCoreLog::LogWarning(TAG, "RequestNativeAd, size settings not found, going with default");
    }
    eng::sdk::NativeOverlayAd::Load(unitId, [hop = Hop()](std::shared_ptr<eng::sdk::NativeOverlayAd> ad,
                                                          std::optional<eng::sdk::AdError> error) {
        hop([ad = std::move(ad), error](AdmobMediationProvider& p) mutable {
            if (error || !ad) return p.OnLoadFailed(ZelkAdType::Native);
            p.OnNativeLoaded(std::move(ad));
        });
    });
}

// Load results reach the main thread before they touch anything: the ad objects and counters are
// read every frame there, and a write from the SDK thread would race those reads.

void AdmobMediationProvider::OnInterstitialLoaded(std::shared_ptr<eng::sdk::InterstitialAd> ad) {
    // Logged before the move below, after which the local pointer is empty.
    ZelkCoreLog::Log(TAG, "Interstitial ad loaded with response : " + Describe(ad->responseInfo()));
    interstitialAd = std::move(ad);
    // The handlers can be attached only once the member owns the ad. This step runs on the main
    // thread, as Hop() requires.
    AttachPaidEvent(*interstitialAd, ZelkAdType::Interstitial);
    AttachInterstitialEvents(*interstitialAd);
    OnAdLoadSucceeded(ZelkAdType::Interstitial);
    ZelkCoreLog::Log(TAG, "OnAdLoadedEvent:iAD");
    LogAdEvent(ZelkAdType::Interstitial, ZelkAdAction::Loaded);
}

void AdmobMediationProvider::OnRewardedLoaded(std::shared_ptr<eng::sdk::RewardedAd> ad) {
    rewardedAd = std::move(ad);
    // Attached once for each loaded ad: each load brings a new object, so handlers don't pile up
    // on an old one.
    AttachPaidEvent(*rewardedAd, ZelkAdType::RewardedVideo);
    AttachRewardedEvents(*rewardedAd);
    ZelkCoreLog::Log(TAG, "OnRewardedAdLoadedEvent");
    OnAdLoadSucceeded(ZelkAdType::RewardedVideo);
    LogAdEvent(ZelkAdType::RewardedVideo, ZelkAdAction::Loaded);
}

void AdmobMediationProvider::OnAppOpenLoaded(std::shared_ptr<eng::sdk::AppOpenAd> ad) {
    // The success is recorded before the ad is stored, but both happen in the same main-thread
    // step, so no frame sees one without the other.
    OnAdLoadSucceeded(ZelkAdType::AppOpen);
    appOpenAd = std::move(ad);
    AttachPaidEvent(*appOpenAd, ZelkAdType::AppOpen);
    AttachAppOpenEvents(*appOpenAd);
    ZelkCoreLog::Log(TAG, "OnAdLoadedEvent:AppOpenAd");
    LogAdEvent(ZelkAdType::AppOpen, ZelkAdAction::Loaded);
}

void AdmobMediationProvider::OnNativeLoaded(std::shared_ptr<eng::sdk::NativeOverlayAd> ad) {
    OnAdLoadSucceeded(ZelkAdType::Native);
    nativeAd = std::move(ad);
    AttachPaidEvent(*nativeAd, ZelkAdType::Native);
    AttachNativeEvents(*nativeAd);
    ZelkCoreLog::Log(TAG, "OnNativeAdLoaded");
    LogAdEvent(ZelkAdType::Native, ZelkAdAction::Loaded);
    // A native ad goes on to the display step as soon as it has loaded, as a banner does from its
    // loaded event. The full-screen types are only stored here.
    DisplayLoadedNative();
}

void AdmobMediationProvider::OnLoadFailed(ZelkAdType adType) {
    // A type without a pending flag has no request to end, so its failure is ignored: no log, no
    // event and no retry.
    bool* requested = PendingFlag(adType);
    if (!requested) return;
    *requested = false;
    if (const char* line = FailedToLoadLog(adType)) ZelkCoreLog::Log(TAG, line);
    LogAdEvent(adType, ZelkAdAction::NoInventory);
    // For the two overlay types a failed load also clears the object and tells the displayed
    // callback false. This comes before the retry, so the cleanup can't hit an ad of the new
    // request.
    if (adType == ZelkAdType::Native) DestroyNativeAd();
    if (adType == ZelkAdType::Banner) DestroyBannerAd();
    // The retry is not a first load, and it waits for a network if the failure came from being
    // offline.
    RequestAdInternal(adType, false);
}

void AdmobMediationProvider::DestroyBannerAd() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    // The callback stays stored, so it can hear about later banners too. It hears false even when
    // there was no banner to destroy.
    if (bannerDisplayedCallback) bannerDisplayedCallback(false);
}

void AdmobMediationProvider::DestroyNativeAd() {
    if (nativeAd) nativeAd->Destroy();
    nativeAd.reset();
    // Runs for a failed load as well, where nativeAd is already null and only the callback has
    // something to do.
    if (nativeDisplayedCallback) nativeDisplayedCallback(false);
}

// Each way to an empty result logs its own error: no settings, no store chosen, or no id for this
// store and type. LoadAd takes the empty string as the sign to give up without a retry.
std::string AdmobMediationProvider::GetPlacementId(ZelkAdType adType) const {
    auto settings = ZelkCoreSDK::coreSettings();
    if (!settings) {
        ZelkCoreLog::LogError(TAG, "providerSettings is null");
        return "";
    }
    const PublishingStores store = settings->currentStore;
    if (store == PublishingStores::None) {
        ZelkCoreLog::LogError(TAG, "current store is set to none");
        return "";
    }
    std::string id = settings->admobSettings.GetAdPlacementIds(store, adType);
    if (id.empty())
        ZelkCoreLog::LogError(TAG, "Ad placement ID is null or empty for store : " + game::ToString(store) +
                                       ", adType: " + game::ToString(adType));
    return id;
}

}  // namespace game
