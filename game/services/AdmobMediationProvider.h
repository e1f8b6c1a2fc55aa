#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadPost.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/PlacedAd.h"
#include "engine/time/Routine.h"
#include "game/services/AdmobMediationProviderConsent.h"
#include "game/services/AdsProvider.h"

namespace game {

/// Where the SDK places a banner or native overlay for a kit position; unknown values sit at the bottom.
eng::sdk::AdPosition ToSdkAdPosition(ZelkAdPosition position);

/// The kit's provider on the mobile ads SDK and its mediation adapters: start-up and per-network
/// consent, loads with growing retries, shows with their callbacks, and paid events. One instance, kept
/// across scene loads. SDK events arrive on the SDK thread and reach the provider's state only through
/// the main-thread queue.
class AdmobMediationProvider : public AdsProvider {
public:
    static constexpr const char* TAG = "AdmobMediationProvider";

    /// The live provider; finds one in the loaded scenes or creates "AdmobMediationProvider".
    static AdmobMediationProvider& Instance();
    /// The live provider or null; never creates one.
    static AdmobMediationProvider* TryInstance() { return s_instance.Get(); }
    /// The test devices handed to the SDK with the request configuration.
    static const std::vector<std::string>& TestDeviceIds();

    std::shared_ptr<eng::sdk::BannerView> bannerView;
    std::shared_ptr<eng::sdk::RewardedAd> rewardedAd;
    std::shared_ptr<eng::sdk::InterstitialAd> interstitialAd;
    std::shared_ptr<eng::sdk::AppOpenAd> appOpenAd;
    std::shared_ptr<eng::sdk::NativeOverlayAd> nativeAd;
    std::string currentiAdPlacement;
    std::string currentrAdPlacement;
    ResponseCallback<bool> adClosedCallback;
    ResponseCallback<bool> rewardCallback;
    ResponseCallback<bool> bannerDisplayedCallback;
    ResponseCallback<bool> nativeDisplayedCallback;
    ProviderInitCallback initCallback;
    OnAdFailedToShow onAdFailedToShow;
    bool checkInitRoutineRunningFlag = false;
    /// Real seconds since start-up of the last app-open show; an hour before creation at first.
    double lastOpenAdShowTime = 0.0;
    /// Counts down after a full-screen ad closed; app-open ads wait while it is above 1.
    float openAd_otherAds_delay = 0.f;
    /// The pause that starts after a full-screen ad closed.
    float openAds_delay = 3.f;
    /// What each network adapter was last told about consent, by adapter class name.
    std::map<std::string, NetworkConsent> adapterConsent;

    SupportedMediations Mediation() const override { return SupportedMediations::GoogleMobileAds; }

    // Start-up and consent.
    void Initialize(bool hasConsent, bool isTrackingAllowed, ProviderInitCallback initCallback,
                    OnAdFailedToShow failedToShow) override;
    /// New answers reach every network whose adapter is ready at once.
    void UpdateConsentAfterInitialize(bool hasConsent, bool isTrackingAllowed) override;
    void StartAds(ResponseCallback<bool> bannerDisplayed, ResponseCallback<bool> nativeDisplayed) override;
    /// One initialisation check at a time, each later than the one before.
    void CheckInitAfterDelay() override;
    void CheckInit();
    /// Hands the kit's consent answers to the network of that adapter.
    void MediationAdapterConsent(const std::string& adapterClassName);

    // Loading.
    /// Waits for a network before passing the request on.
    void RequestAdInternal(ZelkAdType adType, bool isFirstLoad) override;
    void RequestBannerAd(bool isFirstCall) override;
    void RequestInterstitialAd(bool isFirstCall) override;
    void RequestRewardedAd(bool isFirstCall) override;
    void RequestAppOpenAd(bool isFirstCall) override;
    void RequestNativeAd(bool isFirstCall) override;
    void DestroyBannerAd() override;
    void DestroyNativeAd() override;
    /// The ad unit of the type for the current store; "" (with an error line) when there is none.
    std::string GetPlacementId(ZelkAdType adType) const;

    // Showing.
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void ShowInterstitialAd(ResponseCallback<bool> closedCallback, const std::string& placement,
                            ResponseCallback<bool> rewardCallback) override;
    void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                        const std::string& placement) override;
    void ShowAppOpenAd(ResponseCallback<bool> closedCallback) override;
    void ShowNativeAd() override;
    void HideNativeAd() override;
    bool IsAdLoaded(ZelkAdType adType, bool canFallback) const override;
    void DisplayLoadedBanner();
    void DisplayLoadedNative();
    /// A rewarded ad closed a while ago without paying: its reward callback hears false.
    void RewardNotEarnedCallback();

protected:
    void Awake() override;
    /// Delivers rewards and closes, and holds the game still while a full-screen ad is open.
    void Update() override;

private:
    /// Runs a step on the main thread in a later frame while the provider lives. Made on the main
    /// thread and handed to the SDK's callbacks, which run on the SDK thread.
    eng::MainThreadPoster<AdmobMediationProvider> Hop() { return eng::MainThreadPoster(this); }

    // Start-up.
    void StartSdk();
    void HandleInitCompleteAction(const eng::sdk::InitializationStatus& status);
    void PassConsent(const std::string& adapterClassName, bool consent, bool trackingAllowed);
    eng::Routine FirstLoads();

    // Loading.
    void LoadAd(ZelkAdType adType) override;
    void LoadBanner(const std::string& unitId);
    void LoadInterstitial(const std::string& unitId);
    void LoadRewarded(const std::string& unitId);
    void LoadAppOpen(const std::string& unitId);
    void LoadNative(const std::string& unitId);
    void OnInterstitialLoaded(std::shared_ptr<eng::sdk::InterstitialAd> ad);
    void OnRewardedLoaded(std::shared_ptr<eng::sdk::RewardedAd> ad);
    void OnAppOpenLoaded(std::shared_ptr<eng::sdk::AppOpenAd> ad);
    void OnNativeLoaded(std::shared_ptr<eng::sdk::NativeOverlayAd> ad);
    void OnLoadFailed(ZelkAdType adType);

    // Events of shown ads and paid events.
    void AttachInterstitialEvents(eng::sdk::InterstitialAd& ad);
    void AttachRewardedEvents(eng::sdk::RewardedAd& ad);
    void AttachAppOpenEvents(eng::sdk::AppOpenAd& ad);
    void AttachBannerEvents(eng::sdk::BannerView& view);
    void AttachNativeEvents(eng::sdk::NativeOverlayAd& ad);
    void AttachPaidEvent(eng::sdk::Ad& ad, ZelkAdType adType);
    void OnInterstitialClosed();
    void OnInterstitialFailedToShow();
    void OnRewardEarned();
    void OnRewardedClosed();
    void OnRewardedFailedToShow();
    void OnAppOpenDismissed();
    void OnAppOpenFailedToPresent();
    eng::Routine RewardNotEarnedAfter(uint64_t showId);

    // Shared helpers.
    bool IsActive(ZelkAdType adType) const override;
    const char* LogTag() const override { return TAG; }
    /// Gives a refused show to the ads manager's failover.
    void HandOn(ZelkAdType adType, ResponseCallback<bool> closedCallback = {},
                ResponseCallback<bool> rewardCallback = {});
    /// This show's callbacks replace the stored ones; any left from an earlier show are answered first.
    void StoreShowCallbacks(ResponseCallback<bool> closedCallback, ResponseCallback<bool> rewardCallback);
    static void LogAdEvent(ZelkAdType adType, ZelkAdAction action, const std::string& placement = "",
                           const std::string& miscTag = "");

    static inline eng::Ref<AdmobMediationProvider> s_instance;
    std::vector<std::string> _readyAdapters;
    /// Counts the shows that stored callbacks, so a late answer reaches only the show it belongs to.
    uint64_t _showId = 0;
};

}  // namespace game
