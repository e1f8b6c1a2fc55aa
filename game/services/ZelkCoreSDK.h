#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/services/AbstractManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ResponseCallback.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreSettings.h"

namespace game {

/// The single door of the services kit, placed in the bootstrap scene. Until the kit's start-up
/// completes, ad shows answer false, readiness answers false, banner and native calls are ignored
/// and analytics events are dropped; consent queries, remote values, hides and subscriptions never wait.
class ZelkCoreSDK : public AbstractManager<ZelkCoreSDK> {
public:
    static constexpr const char* TAG = "ZelkCoreSDK";

    /// True from init-complete on, for the rest of the run.
    static inline bool isInitialized = false;
    /// The kit settings, loaded on first use; null when the resource is missing.
    static std::shared_ptr<ZelkCoreSettings> coreSettings();
    static std::string TOS_Link();
    static std::string PrivacyPolicy_Link();

    // Consent.
    static bool IsGDPRArea();
    static bool HasObtainedConsentByUMP();
    static bool HasGDPRConsent();
    static bool IsTrackingAllowed();
    /// Ignored (callback not called) before start-up completes.
    static void UpdateGDPRConsent(std::function<void()> callback);

    // Remote configuration.
    /// Subscribing the same pair again keeps one handler; it is called at once when values are there.
    template <class T>
    static void SubscribeRemoteConfigsUpdatedEvent(T* owner, void (T::*method)()) {
        if (!owner || !method) return;
        ZelkAnalyticsManager::OnRemoteConfigsUpdated.Detach(owner, method);
        ZelkAnalyticsManager::OnRemoteConfigsUpdated.Attach(owner, method);
        if (ZelkAnalyticsManager::Instance().IsRemoteConfigsReady()) (owner->*method)();
    }
    template <class T>
    static void UnSubscribeRemoteConfigsUpdatedEvent(T* owner, void (T::*method)()) {
        ZelkAnalyticsManager::OnRemoteConfigsUpdated.Detach(owner, method);
    }
    /// The remote value of `key`, or `defaultValue` while no remote-configuration source has reported.
    static std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);

    // Analytics (dropped before start-up completes).
    static void LogDesignEvent(const std::string& eventPath);
    static void LogPogressionEvent(const ProgressionEventParamters& args);
    static void LogResourceEvent(const ResourceEventParameters& args);

    // Ad state subscriptions: answered at once with the last status.
    template <class T>
    static void SubscribeGoogleMobileAdsInitializedEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::GoogleMobileAdsInitialized.Subscribe(owner, method);
    }
    template <class T>
    static void UnSubscribeGoogleMobileAdsInitializedEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::GoogleMobileAdsInitialized.UnSubscribe(owner, method);
    }
    template <class T>
    static void SubscribeApplovinMaxInitializedEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::ApplovinMaxInitialized.Subscribe(owner, method);
    }
    template <class T>
    static void UnSubscribeApplovinMaxInitializedEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::ApplovinMaxInitialized.UnSubscribe(owner, method);
    }
    template <class T>
    static void SubscribeBannerDisplayingEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::BannerDisplaying.Subscribe(owner, method);
    }
    template <class T>
    static void UnSubscribeBannerDisplayingEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::BannerDisplaying.UnSubscribe(owner, method);
    }
    template <class T>
    static void SubscribeAppOpenAdDisplayedEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::AppOpenAdDisplayed.Subscribe(owner, method);
    }
    template <class T>
    static void UnSubscribeAppOpenAdDisplayedEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::AppOpenAdDisplayed.UnSubscribe(owner, method);
    }
    template <class T>
    static void SubscribeNativeAdDisplayingEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::NativeAdDisplaying.Subscribe(owner, method);
    }
    template <class T>
    static void UnSubscribeNativeAdDisplayingEvent(T* owner, void (T::*method)(bool)) {
        ZelkAdsManager::NativeAdDisplaying.UnSubscribe(owner, method);
    }

    // Banners and native overlay ads.
    static void InitializeBannerAd(bool isAdaptive, ZelkAdPosition position, float width);
    static void ShowBannerAd();
    static void HideBannerAd();
    static void InitializeNativeAds(ZelkAdPosition position, ZelkNativeMediaAspectRatio mediaAspect,
                                    ZelkNativeTemplateStyle style, int width, int height);
    static void ShowNativeAd();
    static void HideNativeAd();

    // Full-screen ads; every callback is answered exactly once.
    static void ShowInterstitialAd(ResponseCallback<bool> displayedCallback, const std::string& placement);
    static void ShowRewardedAd(ResponseCallback<bool> rewardCallback,
                               ResponseCallback<bool> displayedCallback, const std::string& placement);
    static bool IsInterstitalAdReady();
    static bool IsRewardedAdReady();
    static void SkipAppOpenAdForOneTime();
    static bool IsAnyAdOpen();

    static void HandleLowMemoryForAds();
    /// True unless the network is reported unreachable.
    static bool IsNetworkConnectivity();

    // House-ad tiles; they refuse on their own until cross-promotion has started.
    static void ShowMainMenuCrossPromotionAd(eng::SceneObject* parent, std::function<void(bool)> shown,
                                             std::function<void()> clicked);
    static void ShowGameplayCrossPromotionAd(eng::SceneObject* parent, std::function<void(bool)> shown,
                                             std::function<void()> clicked);
    static void HideAllCrossPromotionAds();

    /// Lets the kit's ordinary log lines print.
    void AllowDebugging(bool enable);

    /// Tests: the gate closed and the settings forgotten.
    static void ResetStatics();

protected:
    void Start() override;

private:
    bool LoadSettings();
    void InitializeSDK();
    void OnPluginsInitialized();

    static inline std::shared_ptr<ZelkCoreSettings> _settings;
};

}  // namespace game
