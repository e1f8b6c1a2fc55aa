/*
 * Shows full-screen ads for the game and makes sure the caller goes on afterwards, whether or not
 * an ad appeared. ShowInterstitial and ShowRewardedVideo put up the spinner, hide the banner when
 * an ad is ready and ask ZelkCoreSDK; a refused interstitial may go on to ShowFallBackiAd. That
 * path runs one attempt at a time, holding the caller's callback in _fallBackiAdCallback until
 * Update sees _callbackReady and finishes it. The single live instance also serves the
 * interstitial requests that menus make through MenuAds.
 */
#include "game/services/ZelkCoreWrapper.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/PlacedAd.h"
#include "engine/time/Time.h"
#include "game/framework/EventManager.h"
#include "game/framework/Toast.h"
#include "game/framework/UserPrefs.h"
#include "game/services/FullScreenAdTime.h"
#include "game/services/MenuAds.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {

constexpr float kToastSeconds = 1.5f;

void Run(const std::function<void()>& fn) {
    if (fn) fn();
}

void ShowToast(const std::string& text) {
    if (Toast* toast = Toast::current()) toast->Show(text, kToastSeconds, false);
}

}  // namespace

// May be null, for instance after OnDestroy has cleared the reference, so callers check it as the
// MenuAds hook does.
ZelkCoreWrapper* ZelkCoreWrapper::Instance() {
    return s_instance.Get();
}

void ZelkCoreWrapper::Reflect(eng::FieldTable<ZelkCoreWrapper>& f) {
    f.Add("adSpinner", &ZelkCoreWrapper::adSpinner);
    f.Add("allowedTimeCap", &ZelkCoreWrapper::allowedTimeCap, 3);
}

void ZelkCoreWrapper::Awake() {
    if (ZelkCoreWrapper* live = s_instance.Get(); live && live != this) {
        // A second facade removes itself before _isInstance is set, so its OnDestroy returns early
        // and leaves the live facade's reference and MenuAds hook alone.
        SetEnabled(false);
        world().Destroy(&gameObject());
        return;
    }
    s_instance = eng::Ref<ZelkCoreWrapper>(this);
    _isInstance = true;
    world().DontDestroyOnLoad(&gameObject());
    // Menus and option panels ask for their interstitials through MenuAds; while the facade lives
    // those go through its spinner, banner and fallback too.
    MenuAds::showInterstitial = [](std::function<void()> action, const std::string& placement) {
        // The facade is looked up at each call instead of being captured, so the hook holds no
        // pointer that could outlive it; without a facade the action runs directly.
        if (ZelkCoreWrapper* facade = Instance())
            facade->ShowInterstitial(std::move(action), placement);
        else
            Run(action);
    };
}

void ZelkCoreWrapper::OnDestroy() {
    if (!_isInstance) return;
    _isInstance = false;
    s_instance = {};
    MenuAds::showInterstitial = nullptr;
    if (_fallBackiAd) _fallBackiAd->Destroy();
    // The open flag is mirrored in a static of ZelkAdsManager that outlives this object. Left set,
    // it would go on reporting an open ad after the facade is gone.
    if (_isFallBackAdOpen) SetFallBackAdOpen(false);
    FullScreenAdTime::Release(_isFallBackTimeHeld);
    if (_squareBannerView) _squareBannerView->Destroy();
}

void ZelkCoreWrapper::Update() {
    // The list is emptied before its callbacks run. A callback that asks for an ad and is refused
    // again lands in the new list and waits for the next Update, instead of changing the list
    // being walked.
    for (auto& refused : std::exchange(_refusedFallBackCallbacks, {}))
        Run(refused);
    FullScreenAdTime::Step(_isFallBackAdOpen, _isFallBackTimeHeld);
    if (_callbackReady) FinishFallBackAttempt();
}

void ZelkCoreWrapper::SetFallBackAdOpen(bool open) {
    _isFallBackAdOpen = open;
    ZelkAdsManager::isFallBackAdOpen = open;
}

void ZelkCoreWrapper::ShowSpinner() {
    if (eng::SceneObject* spinner = adSpinner.Get()) spinner->SetActive(true);
}

void ZelkCoreWrapper::HideSpinner() {
    if (eng::SceneObject* spinner = adSpinner.Get()) spinner->SetActive(false);
}

void ZelkCoreWrapper::RaiseOnAdShown() {
    if (EventManager::AdEvents::OnAdShown.HasHandlers()) EventManager::AdEvents::OnAdShown.Raise();
}

void ZelkCoreWrapper::ShowInterstitial(std::function<void()> action, const std::string& placement) {
    ShowSpinner();
    // The banner is hidden only when an ad is ready to cover the screen, so a request that cannot
    // be met does not make it flicker.
    if (ZelkCoreSDK::IsInterstitalAdReady()) HideBannerBeforeAd();
    // The kit answers once; should the facade be gone by then the caller still goes on.
    ZelkCoreSDK::ShowInterstitialAd(
        [life = LifeToken(), self = this, action = std::move(action), placement](bool shown) {
            if (life.expired()) return Run(action);
            if (shown) {
                RaiseOnAdShown();
                Run(action);
                // Despite the name this is a point in time, not a duration; ShowFallBackiAd
                // subtracts it from the current time for its cap.
                self->timeSinceLastiAdShow = eng::Time::time();
                self->UnHideBannerAfterAd();
                self->HideSpinner();
            } else if (UserPrefs::canShowFallBackiAd) {
                // The banner is not restored here, since FinishFallBackAttempt does that once the
                // attempt is over.
                self->ShowFallBackiAd(action, placement);
                self->HideSpinner();
            } else {
                Run(action);
                self->UnHideBannerAfterAd();
                self->HideSpinner();
            }
        },
        placement);
}

void ZelkCoreWrapper::ShowRewardedVideo(std::function<void()> onReward, std::function<void()> onShown,
                                        const std::string& placement) {
    ShowSpinner();
    if (ZelkCoreSDK::IsRewardedAdReady()) HideBannerBeforeAd();
    ZelkCoreSDK::ShowRewardedAd(
        [life = LifeToken(), self = this, onReward = std::move(onReward)](bool rewarded) {
            if (life.expired()) {
                // A reward already earned is granted even when the facade has been destroyed; only
                // the toast is given up.
                if (rewarded) Run(onReward);
                return;
            }
            self->RewardReceivedCallBack(rewarded, onReward);
        },
        [life = LifeToken(), self = this, onShown = std::move(onShown)](bool shown) {
            if (life.expired()) return Run(onShown);
            self->HideSpinner();
            self->RewardAdShownCallBack(shown, onShown);
            if (shown) RaiseOnAdShown();
            self->UnHideBannerAfterAd();
        },
        placement);
}

void ZelkCoreWrapper::ShowFallBackiAd(std::function<void()> adClosedCallback,
                                      const std::string& iAdPlacement) {
    const bool canShow = UserPrefs::canShowFallBackiAd && !ZelkCLowMemoryHandler::Instance().IsLowMemory();
    if (_fallBackiAdCallback) {
        // One attempt at a time: a second request must not take the first caller's slot, or that
        // caller would never go on.
        ZelkCoreLog::Log(TAG, "FallbackInterstitial/AttemptPending");
        _refusedFallBackCallbacks.push_back(std::move(adClosedCallback));
        return;
    }
    // Never empty while an attempt runs, so a caller without a callback still holds the slot.
    _fallBackiAdCallback = adClosedCallback ? std::move(adClosedCallback) : [] {};
    ZelkCoreLog::Log(TAG, std::string("FallbackInterstitial/CanShow ") + eng::ToString(canShow));
    // The slot is taken by now, so every exit below must end the attempt or leave that to the ad's
    // own report. A slot left filled would send each later request to the refused list.
    if (ZelkCoreSDK::IsAnyAdOpen()) {
        eng::Log::Info("Zelk >> Ad Already Open, Skipping Fallback");
        return EndFallBackAttempt();
    }
    if (!canShow) return EndFallBackAttempt();

    FallBackDesignEvent("Show:" + iAdPlacement);
    // With the default cap of 3, an interstitial stamped at 10.0 blocks a fallback at 12.5,
    // because 2.5 is below 3, and permits one at 13.0.
    if (eng::Time::time() - timeSinceLastiAdShow < static_cast<float>(allowedTimeCap)) {
        FallBackDesignEvent("TimeCapped:" + iAdPlacement);
        return EndFallBackAttempt();
    }
    if (_isFallBackiAdLoaded && _fallBackiAd && _fallBackiAd->CanShowAd()) {
        ZelkCoreSDK::SkipAppOpenAdForOneTime();
        RaiseOnAdShown();
        HideBannerBeforeAd();
        _isFallBackiAdRequestedPending = false;
        // Cleared before showing, so a loaded ad is used for one show only and the next request
        // has to find a new one.
        _isFallBackiAdLoaded = false;
        FallBackDesignEvent("WillShow:" + iAdPlacement);
        // The attempt ends when the ad reports closed or failed to show; until then it holds the game
        // like any other full-screen ad.
        SetFallBackAdOpen(true);
        _fallBackiAd->Show();
        return;
    }
    // With nothing ready to show, the caller is not kept waiting for the load; its attempt ends
    // now and the loaded ad can serve a later request.
    _isFallBackiAdLoaded = false;
    UnHideBannerAfterAd();
    LoadFallBackiAd(20.f);
    EndFallBackAttempt();
    FallBackDesignEvent("AwaitingLoad:" + iAdPlacement);
}

void ZelkCoreWrapper::FinishFallBackAttempt() {
    HideSpinner();
    UnHideBannerAfterAd();
    // The slot and the ready flag are cleared before the callback runs, so it may start a new
    // attempt at once. Clearing them afterwards would wipe out that attempt's state.
    auto callback = std::exchange(_fallBackiAdCallback, {});
    _callbackReady = false;
    Run(callback);
}

// The banner returns after a 0.5 second delay, and ShowBannerAd tests the flag again then. If this
// runs at 10.0 and another ad hides the banner at 10.2, the call at 10.5 finds the flag set and
// leaves it hidden.
void ZelkCoreWrapper::UnHideBannerAfterAd() {
    isBannerAdHiddenBeforeAd = false;
    Invoke(&ZelkCoreWrapper::ShowBannerAd, 0.5f);
}

void ZelkCoreWrapper::ShowBannerAd() {
    if (canShowBanner && !isBannerAdHiddenBeforeAd) ZelkCoreSDK::ShowBannerAd();
}

void ZelkCoreWrapper::HideBannerBeforeAd() {
    isBannerAdHiddenBeforeAd = true;
    ZelkCoreSDK::HideBannerAd();
}

bool ZelkCoreWrapper::IsInterstitialAdReady() const {
    return ZelkCoreSDK::IsInterstitalAdReady();
}

bool ZelkCoreWrapper::IsRewardedAdReady() const {
    return ZelkCoreSDK::IsRewardedAdReady();
}

void ZelkCoreWrapper::OnAdShownCallBack(bool /*adShown*/, const std::function<void()>& showAction) {
    Run(showAction);
}

void ZelkCoreWrapper::RewardReceivedCallBack(bool hasReward, const std::function<void()>& rewardAction) {
    if (hasReward)
        Run(rewardAction);
    else
        ShowToast("Reward Not Available");
}

// The action runs for both outcomes because the caller's flow depends on it; only
// RewardReceivedCallBack makes its action conditional on success.
void ZelkCoreWrapper::RewardAdShownCallBack(bool adShowStatus, const std::function<void()>& rewardAction) {
    Run(rewardAction);
    if (!adShowStatus) ShowToast("Ad Not Available");
}

}  // namespace game
