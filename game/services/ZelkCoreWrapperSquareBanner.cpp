/*
 * Runs the square banner from request to release through one view held in _squareBannerView. A
 * load passes the gates in LoadSquareBannerAd, waits in a routine, then replaces the view and
 * registers its events before asking for an ad. Answers hop to the main thread with a weak pointer
 * to their view, so load results of a replaced view can be ignored. A loaded ad stays hidden until
 * ShowSquareBannerAd is called, and a failed one is destroyed and requested again.
 */
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/PlacedAd.h"
#include "engine/time/Routine.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreWrapper.h"

namespace game {

namespace {

namespace sdk = eng::sdk;

void NativeDesignEvent(const std::string& step) {
    sdk::GameAnalyticsSdk::AddDesignEvent("ZelkCore:GoogleMobileAds:Native:" + step);
}

}  // namespace

// The flag is set even when the load below is refused, for instance because the ad SDK is not
// ready. OnGoogleMobileAdsInitialized then makes the request, and IsSquareBannerLoaded can report
// true from here on.
void ZelkCoreWrapper::InitSquareBannerAd() {
    if (_isSquareInitCallSent) return;
    ZelkCoreLog::Log(TAG, "InitSquareBannerAd", true);
    _isSquareInitCallSent = true;
    LoadSquareBannerAd(25.f);
}

void ZelkCoreWrapper::LoadSquareBannerAd(float delay) {
    if (!isMediatorInitialized)
        return ZelkCoreLog::Log(TAG, "RequestSquareBannerAd/isMediatorInitialized:False", true);
    if (!canShowSquareBanner) return ZelkCoreLog::Log(TAG, "RequestSquareBannerAd/NotAllowed");
    if (ZelkCLowMemoryHandler::Instance().IsLowMemory())
        return ZelkCoreLog::Log(TAG, "RequestSquareBannerAd/NotAllowed_Low Mem");
    if (IsSquareBannerLoaded()) return ZelkCoreLog::Log(TAG, "RequestSquareBannerAd/AlreadyLoaded");
    if (_isSquareBannerAdRequestPending)
        return ZelkCoreLog::Log(TAG, "RequestSquareBannerAd/AlreadyRequested");
    // Raised before the delay begins, so calls made during the wait are refused instead of
    // starting a second routine.
    _isSquareBannerAdRequestPending = true;
    StartRoutine(LoadSquareBannerRoutine(delay));
}

eng::Routine ZelkCoreWrapper::LoadSquareBannerRoutine(float delay) {
    co_await eng::Seconds(delay);
    NativeDesignEvent("Request");
    ZelkCoreLog::Log(TAG, "RequestSquareBannerAd");
    // The old view goes without touching this request's pending flag.
    if (auto old = std::exchange(_squareBannerView, {})) old->Destroy();
    _squareBannerView =
        sdk::BannerView::Create(squareBannerAdMobID, sdk::AdSize::MediumRectangle(), sdk::AdPosition::Bottom);
    // Handlers go on before LoadAd, so no answer can arrive unheard.
    RegisterSquareBannerEvents(_squareBannerView);
    _squareBannerView->LoadAd();
}

void ZelkCoreWrapper::RegisterSquareBannerEvents(const std::shared_ptr<sdk::BannerView>& view) {
    auto post = Hop();
    // The handlers live in the view's own events, so they hold it weakly; a shared pointer would
    // keep the view alive through itself.
    std::weak_ptr<sdk::BannerView> weak = view;
    view->events.loaded.Add(
        [post, weak] { post([weak](ZelkCoreWrapper& w) { w.OnSquareBannerAdLoaded(weak); }); });
    view->events.failedToLoad.Add([post, weak](sdk::AdError error) {
        // The error is turned into text before the hop, so only a string travels to the main
        // thread.
        post([weak, text = sdk::ToString(error)](ZelkCoreWrapper& w) {
            w.OnSquareBannerAdFailedToLoad(weak, text);
        });
    });
    view->events.clicked.Add([post] { post([](ZelkCoreWrapper& w) { w.OnSquareBannerAdOpening(); }); });
    view->events.paid.Add([post, weak](sdk::AdValue value) {
        post([weak, value](ZelkCoreWrapper& w) { w.OnSquareBannerPaidEvent(weak, value); });
    });
}

// False for a freed view and for one that is still alive but has been replaced. The locked pointer
// keeps the view in existence during the comparison.
bool ZelkCoreWrapper::IsCurrentSquareBanner(const std::weak_ptr<sdk::BannerView>& view) const {
    auto live = view.lock();
    return live && live == _squareBannerView;
}

void ZelkCoreWrapper::OnSquareBannerAdLoaded(const std::weak_ptr<sdk::BannerView>& view) {
    // A view replaced since its request no longer speaks for the square banner.
    if (!IsCurrentSquareBanner(view)) return;
    ZelkCoreLog::Log(TAG, "OnSquareBannerAdLoaded");
    NativeDesignEvent("Loaded");
    _isSquareBannerAdRequestPending = false;
    // A fresh ad must not appear unasked; ShowSquareBannerAd makes it visible.
    _squareBannerView->Hide();
}

void ZelkCoreWrapper::OnSquareBannerAdFailedToLoad(const std::weak_ptr<sdk::BannerView>& view,
                                                   const std::string& error) {
    if (!IsCurrentSquareBanner(view)) return;
    ZelkCoreLog::Log(TAG, "OnSquareBannerAdFailedToLoad" + error);
    NativeDesignEvent("NoInventory");
    _isSquareBannerAdRequestPending = false;
    // The failed view has to go before the new request: while it exists, IsSquareBannerLoaded is
    // true and LoadSquareBannerAd would refuse with AlreadyLoaded.
    DestroySquareBanner();
    LoadSquareBannerAd(25.f);
}

// Raised by the view's clicked event, not by a successful load or a call to Show.
void ZelkCoreWrapper::OnSquareBannerAdOpening() {
    ZelkCoreLog::Log(TAG, "OnSquareBannerAdOpening");
    ZelkCoreSDK::SkipAppOpenAdForOneTime();
}

// There is no check for the current view here, unlike in the load answers: revenue of a replaced
// view still counts. A view that is gone or destroyed is not asked for its response info, and the
// default network name stands.
void ZelkCoreWrapper::OnSquareBannerPaidEvent(const std::weak_ptr<sdk::BannerView>& view,
                                              const sdk::AdValue& value) {
    ZelkCoreLog::Log(TAG, "OnSquareBannerPaidEvent");
    std::string network = "AdMob";
    if (auto live = view.lock()) {
        if (live->destroyed())
            ZelkCoreLog::LogError(TAG, "Cannot get MediationAdapterClassName");
        else if (auto name = live->responseInfo().mediationAdapterClassName; !name.empty())
            network = name;
    }
    LogOwnAdPaidEvent(ZelkAdType::Native, value, squareBannerAdMobID, network);
}

// Without a live view the call only requests one. The ad does not appear by itself once loaded, so
// the caller has to ask again. Repeated calls do not pile up requests, because LoadSquareBannerAd
// refuses while one is pending.
void ZelkCoreWrapper::ShowSquareBannerAd(sdk::AdPosition position) {
    if (!IsSquareBannerLoaded()) {
        NativeDesignEvent("AwaitingLoad");
        return LoadSquareBannerAd(25.f);
    }
    _squareBannerView->SetPosition(position);
    ZelkCoreLog::Log(TAG, "ShowSquareBannerAd");
    NativeDesignEvent("WillShow");
    _squareBannerView->Show();
}

void ZelkCoreWrapper::HideSquareBannerAd() {
    if (!_squareBannerView) return;
    ZelkCoreLog::Log(TAG, "HideSquareBannerAd");
    _squareBannerView->Hide();
}

void ZelkCoreWrapper::DestroySquareBanner() {
    if (!_squareBannerView) return;
    _squareBannerView->Destroy();
    _squareBannerView.reset();
    // A load in flight dies with its view and never answers; the next request must not wait for it.
    _isSquareBannerAdRequestPending = false;
}

// True as soon as the routine has created a view, before its load has been answered. A destroyed
// view counts as none, even while the pointer is still set.
bool ZelkCoreWrapper::IsSquareBannerLoaded() const {
    return _isSquareInitCallSent && _squareBannerView && !_squareBannerView->destroyed();
}

void ZelkCoreWrapper::SetSquareBannerPosition(sdk::AdPosition position) {
    if (_squareBannerView) _squareBannerView->SetPosition(position);
}

// The switch is tested when the warning comes, not when the view is destroyed a second later. The
// fallback interstitial is not touched here.
void ZelkCoreWrapper::OnLowMemoryCalled() {
    if (disableAdsOnLowMemory) Invoke(&ZelkCoreWrapper::DestroySquareBanner, 1.f);
}

}  // namespace game
