#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sdk/AdTypes.h"
#include "game/services/AbstractManager.h"
#include "game/services/AdSetups.h"
#include "game/services/AdStatusEvent.h"
#include "game/services/AdsProvider.h"
#include "game/services/ResponseCallback.h"
#include "game/services/ZelkCoreSettings.h"
#include "game/services/ZelkEnums.h"

namespace game {

/// The kit's ads manager: a primary and an optional backfill provider, started in a fixed stagger
/// once consent is known; remote switches; and the show policy with its time cap and failover chain.
class ZelkAdsManager : public AbstractManager<ZelkAdsManager> {
public:
    static constexpr const char* TAG = "AdsProviderManager";
    using ProviderFactory = std::function<AdsProvider*()>;

    static inline AdStatusEvent GoogleMobileAdsInitialized{"ZelkAdsManager.GoogleMobileAdsInitialized"};
    static inline AdStatusEvent ApplovinMaxInitialized{"ZelkAdsManager.ApplovinMaxInitialized"};
    static inline AdStatusEvent BannerDisplaying{"ZelkAdsManager.BannerDisplaying"};
    static inline AdStatusEvent AppOpenAdDisplayed{"ZelkAdsManager.AppOpenAdDisplayed"};
    static inline AdStatusEvent NativeAdDisplaying{"ZelkAdsManager.NativeAdDisplaying"};

    static inline bool skipAppOpenForOnce = false;
    static inline bool canShowAppOpenAdOnSplash = false;

    /// The provider of a mediation layer, given by the code that builds it; none registered means the
    /// settings naming that layer get no provider.
    static void RegisterProvider(SupportedMediations mediation, ProviderFactory factory);
    static void UnregisterProvider(SupportedMediations mediation);

    std::vector<eng::Ref<AdsProvider>> adProvidersList;
    eng::Ref<AdsProvider> primaryAdsProvider;
    eng::Ref<AdsProvider> backfillAdsProvider;
    float interstitialShowDelay = 1.f;
    bool isOnLowMemory = false;
    bool disableAdsOnLowMemory = false;
    bool invokeCallbacksOnMainThread = true;
    std::optional<BannerAdUtils> bannerAdUtils;
    std::optional<NativeAdUtils> nativeAdUtils;
    eng::sdk::AppState currentAppstate = eng::sdk::AppState::Foreground;

    bool isInitialized() const { return _isInitialized; }
    bool hasProviderList() const { return _hasProviderList; }
    std::shared_ptr<ZelkCoreSettings> coreSettings() const;

    // Start-up and remote switches.
    /// The first call builds and starts the providers; a later one passes the new consent answers on.
    void Initialize(bool hasConsent, bool isTrackingAllowed);
    void OnRemoteConfigsUpdatedCallback();
    void GetRemoteConfigsValue();
    void AddPrimaryAdSource(const ZelkCoreSettings& settings);
    void AddBackfillAdSource(const ZelkCoreSettings& settings);
    /// Low memory is remembered for the run; with "zelkcShwLowMem" on it switches banner, app-open and
    /// native ads off.
    void HandleLowMemoryForAds();
    void SetThreadSafeStatus(AdsProvider& provider);
    void SetAdsShowDelays(AdsProvider& /*provider*/) {}
    /// From any thread: the rest runs on the main thread.
    void OnProviderInitialised(AdsProvider* provider);
    void BannerAdDisplayedCallback(bool displayed);
    void NativeAdDisplayedCallback(bool displayed);
    void AppOpenAdDisplayedCallback(bool displayed);

    // Showing, pacing and failover.
    void InitializeBannerAd(bool isAdaptive, ZelkAdPosition position, float width);
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    void InitializeNativeAd(ZelkAdPosition position, ZelkNativeMediaAspectRatio aspect,
                            ZelkNativeTemplateStyle style, int width, int height);
    void ShowNativeAd();
    void HideNativeAd();
    void DestroyNativeAd();
    void OnBannerAdClicked() {}
    void OnNativeAdClicked() {}
    void RequestInterstitialAd();
    void RequestRewardedAd();
    /// Every callback given is answered exactly once: closed with whether an ad was shown, reward with
    /// whether it was earned.
    void ShowInterstitialAd(ResponseCallback<bool> closedCallback, const std::string& placement,
                            ResponseCallback<bool> rewardCallback, SupportedMediations preferredMediation);
    void ShowRewardedAd(ResponseCallback<bool> rewardCallback, ResponseCallback<bool> closedCallback,
                        const std::string& placement, SupportedMediations preferredMediation);
    /// True once the interstitial cap has run out.
    bool ValidateInterstitialTimeCap() const { return interstitialShowDelay <= 0.f; }
    bool IsInterstitalAdReady() const;
    bool IsRewardedAdReady() const;
    AdsProvider* GetPreferredAdProvider(ZelkAdType adType, SupportedMediations preferredMediation) const;
    bool GetPrimaryAdStatus(ZelkAdType adType) const;
    bool GetBackfillAdStatus(ZelkAdType adType) const;
    /// False with no provider.
    /// A provider's full-screen ad, or the facade's own fallback interstitial, is on screen.
    bool IsAnyAdOpen() const;
    /// Set by the game's ads facade while its fallback interstitial is up.
    static inline bool isFallBackAdOpen = false;
    bool CheckAppStateForAd() const { return currentAppstate == eng::sdk::AppState::Foreground; }
    void RequestAppOpenAd(float delay);
    void ShowAppOpenAd();
    void ShowAppOpenAdOnSplash(std::function<void()> closedCallback);
    void SkipAppOpenAdForOneTime();
    bool skipAppOpenOnce() const { return skipAppOpenForOnce; }
    /// Main thread: the ad SDK's notifier is moved here first.
    void OnAppStateChanged(eng::sdk::AppState state);
    void HandlePrimaryMediatorAdFailedToShow(ZelkAdType adType, AdsProvider* provider,
                                             ResponseCallback<bool> closedCallback,
                                             ResponseCallback<bool> rewardCallback);
    void HandleBackfillMediatorAdFailedToShow(ZelkAdType adType, AdsProvider* provider,
                                              ResponseCallback<bool> closedCallback,
                                              ResponseCallback<bool> rewardCallback);
    void ShowBackfillAd(ZelkAdType adType, ResponseCallback<bool> closedCallback,
                        ResponseCallback<bool> rewardCallback, const std::string& placement);
    void ShowCrossPromotionAdAsBackfill(ResponseCallback<bool> closedCallback);

    bool isLowMemory() const { return isOnLowMemory; }

    /// Tests: the status events and static switches back to their start values.
    static void ResetStatics();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// A consent change after start-up (privacy options) reaches every provider's networks at once.
    void OnConsentChanged();
    eng::Routine InitializeProviders(bool hasConsent, bool isTrackingAllowed);
    eng::Routine StartAdsRoutine(eng::Ref<AdsProvider> provider);
    eng::Routine UpdateConsentRoutine(bool hasConsent, bool isTrackingAllowed);
    eng::Routine WaitForRewardedAd(ResponseCallback<bool> rewardCallback,
                                   ResponseCallback<bool> closedCallback, std::string placement);
    bool IsPrimaryClass(const AdsProvider& p) const;
    bool IsBackfillClass(const AdsProvider& p) const;
    std::vector<AdsProvider*> LiveProviders() const;
    static AdsProvider* MakeProvider(SupportedMediations mediation);

    static inline std::map<SupportedMediations, ProviderFactory> s_factories;
    bool _isInitialized = false;
    bool _hasProviderList = false;
    int _appStateHandler = 0;
};

}  // namespace game
