#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MainThreadPost.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/sdk/AdTypes.h"
#include "engine/time/Routine.h"
#include "game/services/ZelkEnums.h"

namespace eng {
template <class C>
class FieldTable;
}
namespace eng::sdk {
class InterstitialAd;
class BannerView;
}  // namespace eng::sdk

namespace game {

/// The game-side ads facade, kept across scenes: full-screen ads with their spinner, banner and
/// toasts, the fallback interstitial and the square banner.
class ZelkCoreWrapper : public eng::Behaviour {
public:
    static constexpr const char* TAG = "ZelkCoreWrapper";
    static constexpr const char* RemoteTag = "RemoteConfigs";
    /// The build's own ad units of the facade's two own ads.
    static constexpr const char* FallBackAdUnitId = "zelk-pub-4086215790312458/7301945628";
    static constexpr const char* squareBannerAdMobID = "zelk-pub-4086215790312458/2958103746";

    /// The live facade, or null when none exists (tests, scenes started on their own).
    static ZelkCoreWrapper* Instance();

    // Full-screen ads.
    /// Runs `action` exactly once afterwards, shown or not.
    void ShowInterstitial(std::function<void()> action, const std::string& placement);
    /// Runs `onReward` once per earned reward and never otherwise; `onShown` when the ad closes.
    void ShowRewardedVideo(std::function<void()> onReward, std::function<void()> onShown,
                           const std::string& placement);
    /// The facade's own interstitial when the kit showed none; `adClosedCallback` runs once when the
    /// attempt ends, in a later frame.
    void ShowFallBackiAd(std::function<void()> adClosedCallback, const std::string& iAdPlacement);
    /// The banner comes back 0.5 s of game time later unless something hides it meanwhile.
    void UnHideBannerAfterAd();
    void ShowBannerAd();
    void HideBannerBeforeAd();
    bool IsInterstitialAdReady() const;
    bool IsRewardedAdReady() const;
    void OnAdShownCallBack(bool adShown, const std::function<void()>& showAction);
    void RewardReceivedCallBack(bool hasReward, const std::function<void()>& rewardAction);
    void RewardAdShownCallBack(bool adShowStatus, const std::function<void()>& rewardAction);

    // Banner, remote switches and the fallback interstitial.
    /// Full-screen panels hide the banner while they are up.
    void HideBannerAd();
    void UnHideBannerAd();
    void OnRemoteConfigUpdated();
    void OnGoogleMobileAdsInitialized(bool ready);
    void LoadFallBackiAd(float delay);
    /// Frees the fallback ad; the next show attempt finds it unable to show and loads again.
    void DestroyFallBackInterstitialAd();
    /// The game analytics service's remote value as a whole number, 0 when it is not one.
    int GetRemoteConfigValueAsInt(const std::string& key, const std::string& defaultValue) const;

    // Square banner.
    void InitSquareBannerAd();
    void LoadSquareBannerAd(float delay);
    void ShowSquareBannerAd(eng::sdk::AdPosition position);
    void HideSquareBannerAd();
    void DestroySquareBanner();
    bool IsSquareBannerLoaded() const;
    void SetSquareBannerPosition(eng::sdk::AdPosition position);
    void OnLowMemoryCalled();

    eng::Ref<eng::SceneObject> adSpinner;
    int allowedTimeCap = 3;
    float timeSinceLastiAdShow = 0.f;
    bool canShowBanner = true;
    bool isBannerAdHiddenBeforeAd = false;
    bool isMediatorInitialized = false;
    bool isFullScreenBanner = true;
    bool isBannerInitDone = false;
    bool disableAdsOnLowMemory = false;
    static inline bool canShowSquareBanner = false;

    // Read by tests and the debug overlay.
    bool isFallBackiAdLoaded() const { return _isFallBackiAdLoaded; }
    bool isFallBackiAdRequestedPending() const { return _isFallBackiAdRequestedPending; }
    const std::shared_ptr<eng::sdk::InterstitialAd>& fallBackiAd() const { return _fallBackiAd; }
    const std::shared_ptr<eng::sdk::BannerView>& squareBannerView() const { return _squareBannerView; }
    bool isSquareBannerAdRequestPending() const { return _isSquareBannerAdRequestPending; }

    static void Reflect(eng::FieldTable<ZelkCoreWrapper>& f);
    /// Tests: the static switch back to its start value.
    static void ResetStatics() { canShowSquareBanner = false; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::Routine InitBannerRoutine();
    eng::Routine LoadFallBackRoutine(float delay);
    eng::Routine LoadSquareBannerRoutine(float delay);
    void ShowSpinner();
    void HideSpinner();
    void EndFallBackAttempt() { _callbackReady = true; }
    /// The fallback interstitial went up or away; it counts as an open ad meanwhile.
    void SetFallBackAdOpen(bool open);
    void FinishFallBackAttempt();
    /// A design event under the fallback interstitial's path.
    static void FallBackDesignEvent(const std::string& step);

    // Fallback interstitial answers; every one runs on the main thread.
    void OnFallBackLoadAnswer(std::shared_ptr<eng::sdk::InterstitialAd> ad, bool failed);
    void OnFallBackLoaded();
    void OnFallBackFailedToLoad();
    void OnFallBackOpened();
    void OnFallBackClosed();
    void OnFallBackFailedToShow();
    void OnFallBackPaid(const std::weak_ptr<eng::sdk::InterstitialAd>& ad, const eng::sdk::AdValue& value);

    // Square banner answers, on the main thread; `view` is the view that raised them.
    void RegisterSquareBannerEvents(const std::shared_ptr<eng::sdk::BannerView>& view);
    bool IsCurrentSquareBanner(const std::weak_ptr<eng::sdk::BannerView>& view) const;
    void OnSquareBannerAdLoaded(const std::weak_ptr<eng::sdk::BannerView>& view);
    void OnSquareBannerAdFailedToLoad(const std::weak_ptr<eng::sdk::BannerView>& view,
                                      const std::string& error);
    void OnSquareBannerAdOpening();
    void OnSquareBannerPaidEvent(const std::weak_ptr<eng::sdk::BannerView>& view,
                                 const eng::sdk::AdValue& value);
    /// Hands a paid notification of one of the facade's own ads to analytics.
    static void LogOwnAdPaidEvent(ZelkAdType type, const eng::sdk::AdValue& value,
                                  const std::string& adUnitId, const std::string& network);

    /// Made on the main thread; the poster it gives may be called from the ad SDK's thread and runs
    /// its work on the main thread while this facade lives.
    eng::MainThreadPoster<ZelkCoreWrapper> Hop() { return eng::MainThreadPoster(this); }
    static void RaiseOnAdShown();

    std::shared_ptr<eng::sdk::InterstitialAd> _fallBackiAd;
    std::string _fallBackadUnitId = FallBackAdUnitId;
    std::function<void()> _fallBackiAdCallback;
    // Requests that came while an earlier attempt held the one pending slot; answered next frame.
    std::vector<std::function<void()>> _refusedFallBackCallbacks;
    bool _callbackReady = false;
    bool _isFallBackiAdRequestedPending = false;
    bool _isFallBackiAdLoaded = false;
    bool _isFallBackAdOpen = false;
    /// The fallback interstitial has stopped the game's time.
    bool _isFallBackTimeHeld = false;
    bool _isInitFallBackCallSent = false;

    std::shared_ptr<eng::sdk::BannerView> _squareBannerView;
    bool _isSquareBannerAdRequestPending = false;
    bool _isSquareInitCallSent = false;

    bool _isInstance = false;
    static inline eng::Ref<ZelkCoreWrapper> s_instance;
};

}  // namespace game
