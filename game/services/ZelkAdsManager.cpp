/*
 * Builds up to two ad providers from registered factories, starts them in a stagger and keeps
 * their consent answers and remote switches current. Initialize fills the provider list and
 * launches InitializeProviders; a provider that reports ready comes back through
 * OnProviderInitialised, which moves to the main thread and runs StartAdsRoutine. Remote values
 * are written into the shared settings object, which the show methods read when they are called.
 * Factories must be registered before Initialize, because that call looks them up and a later one
 * only passes consent on.
 */
#include "game/services/ZelkAdsManager.h"

#include "game/services/PluginsInitializer.h"

#include <typeinfo>

#include "engine/core/Format.h"
#include "engine/core/MainThreadPost.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/time/Time.h"
#include "game/framework/RemoteValue.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

// A second registration for the same mediation replaces the first. It does not affect a provider
// that was already built from the old factory.
void ZelkAdsManager::RegisterProvider(SupportedMediations mediation, ProviderFactory factory) {
    s_factories[mediation] = std::move(factory);
}

void ZelkAdsManager::UnregisterProvider(SupportedMediations mediation) {
    s_factories.erase(mediation);
}

// Returns null both for an unregistered mediation and for an empty factory; invoking an empty
// std::function would throw. The callers wrap the raw pointer in a Ref.
AdsProvider* ZelkAdsManager::MakeProvider(SupportedMediations mediation) {
    auto it = s_factories.find(mediation);
    return it == s_factories.end() || !it->second ? nullptr : it->second();
}

std::shared_ptr<ZelkCoreSettings> ZelkAdsManager::coreSettings() const {
    return ZelkCoreSDK::coreSettings();
}

void ZelkAdsManager::OnEnable() {
    // The notifier speaks on the ad SDK's thread; the state is the manager's, so it is read here.
    _appStateHandler = eng::sdk::AppStateNotifier::appStateChanged.Add(
        [post = eng::MainThreadPoster(this)](eng::sdk::AppState state) {
            // The state is captured by value, since the posted call runs after the notifier's own
            // call may have returned.
            post([state](ZelkAdsManager& self) { self.OnAppStateChanged(state); });
        });
}

void ZelkAdsManager::OnDisable() {
    eng::sdk::AppStateNotifier::appStateChanged.Remove(_appStateHandler);
    _appStateHandler = 0;
}

// Undoes the Attach made in Initialize. The event belongs to PluginsInitializer, so it does not
// end together with this manager.
void ZelkAdsManager::OnDestroy() {
    PluginsInitializer::OnConsentChanged.DetachOwner(this);
}

// The event brings no values, so both answers are read here, at the moment of the change.
void ZelkAdsManager::OnConsentChanged() {
    StartRoutine(UpdateConsentRoutine(ZelkCoreSDK::HasGDPRConsent(), ZelkCoreSDK::IsTrackingAllowed()));
}

// Uses unscaled time, so the game's time scale does not stretch the cap. The value may end just
// below zero: 0.01 left minus a 0.016 frame gives -0.006, which ValidateInterstitialTimeCap
// accepts as run out.
void ZelkAdsManager::Update() {
    if (interstitialShowDelay > 0.f) interstitialShowDelay -= eng::Time::unscaledDeltaTime();
}

void ZelkAdsManager::Initialize(bool hasConsent, bool isTrackingAllowed) {
    if (_isInitialized) {
        StartRoutine(UpdateConsentRoutine(hasConsent, isTrackingAllowed));
        return;
    }
    // Set ahead of the low-memory check below, which hides and destroys ads only when this flag is
    // true.
    _isInitialized = true;
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(this, &ZelkAdsManager::OnRemoteConfigsUpdatedCallback);
    PluginsInitializer::OnConsentChanged.Attach(this, &ZelkAdsManager::OnConsentChanged);

    adProvidersList.clear();
    // Says that the list was built, not that it holds anything: without settings or a matching
    // factory it is true with an empty list.
    _hasProviderList = true;
    if (auto settings = coreSettings()) {
        // The primary goes first because AddBackfillAdSource looks at primaryAdsProvider to tell
        // whether the backfill stands alone.
        AddPrimaryAdSource(*settings);
        AddBackfillAdSource(*settings);
    }
    // Low memory may have been noted before start-up; applying it here turns the formats off
    // before the start routine is launched.
    if (isOnLowMemory) HandleLowMemoryForAds();
    StartRoutine(InitializeProviders(hasConsent, isTrackingAllowed));
    // Opens the cap, so the first interstitial does not wait for what is left of the field's
    // initial one second.
    interstitialShowDelay = 0.f;
}

void ZelkAdsManager::AddPrimaryAdSource(const ZelkCoreSettings& settings) {
    if (settings.primaryAdSource == SupportedMediations::None) return;
    AdsProvider* provider = MakeProvider(settings.primaryAdSource);
    if (!provider) {
        ZelkCoreLog::LogWarning(
            TAG, "AddPrimaryAdSource, no provider for " + game::ToString(settings.primaryAdSource), true);
        return;
    }
    primaryAdsProvider = eng::Ref<AdsProvider>(provider);
    // Placed at the front because loops over the list treat its order as preference: the primary
    // is asked before the backfill.
    adProvidersList.insert(adProvidersList.begin(), primaryAdsProvider);
}

// A primary of None also rules out the backfill, even if one is named. A primary that is named but
// has no factory is different: the backfill is still added and runs alone.
void ZelkAdsManager::AddBackfillAdSource(const ZelkCoreSettings& settings) {
    if (settings.primaryAdSource == SupportedMediations::None ||
        settings.backfillAdsSource == SupportedMediations::None)
        return;
    AdsProvider* provider = MakeProvider(settings.backfillAdsSource);
    if (!provider) {
        ZelkCoreLog::LogWarning(
            TAG, "AddBackfillAdSource, no provider for " + game::ToString(settings.backfillAdsSource), true);
        return;
    }
    // Without a primary provider the backfill stands alone rather than at a second place that does not exist.
    if (!primaryAdsProvider)
        ZelkCoreLog::LogWarning(
            TAG, "AddBackfillAdSource, no primary provider, running with the backfill only", true);
    backfillAdsProvider = eng::Ref<AdsProvider>(provider);
    adProvidersList.push_back(backfillAdsProvider);
}

// Compares the dynamic classes of the two objects, not their addresses. False when there is no
// live primary.
bool ZelkAdsManager::IsPrimaryClass(const AdsProvider& p) const {
    const AdsProvider* primary = primaryAdsProvider.Get();
    return primary && typeid(*primary) == typeid(p);
}

bool ZelkAdsManager::IsBackfillClass(const AdsProvider& p) const {
    const AdsProvider* backfill = backfillAdsProvider.Get();
    return backfill && typeid(*backfill) == typeid(p);
}

// Skips entries whose provider is gone and keeps the list's order. The raw pointers are for
// immediate use; code that waits must hold a Ref and read it again afterwards.
std::vector<AdsProvider*> ZelkAdsManager::LiveProviders() const {
    std::vector<AdsProvider*> out;
    for (const auto& ref : adProvidersList)
        if (AdsProvider* p = ref.Get()) out.push_back(p);
    return out;
}

eng::Routine ZelkAdsManager::InitializeProviders(bool hasConsent, bool isTrackingAllowed) {
    // A copy, because the routine suspends inside the loop and the member list could change
    // meanwhile.
    const auto list = adProvidersList;
    for (const auto& ref : list) {
        if (AdsProvider* p = ref.Get(); p && IsPrimaryClass(*p))
            p->Initialize(
                hasConsent, isTrackingAllowed, [this](AdsProvider* ready) { OnProviderInitialised(ready); },
                [this](ZelkAdType t, AdsProvider* from, ResponseCallback<bool> closed,
                       ResponseCallback<bool> reward) {
                    // The two providers get different failure handlers: a failed primary can still
                    // turn to the backfill, while a failed backfill never goes back to the
                    // primary.
                    HandlePrimaryMediatorAdFailedToShow(t, from, std::move(closed), std::move(reward));
                });
        if (AdsProvider* p = ref.Get(); p && IsBackfillClass(*p)) {
            // The primary is started without a wait and the backfill two seconds later; a lone
            // backfill waits too. The Ref is read again afterwards because the provider may have
            // gone in that time.
            co_await eng::Seconds(2.f);
            if (AdsProvider* later = ref.Get())
                later->Initialize(
                    hasConsent, isTrackingAllowed,
                    [this](AdsProvider* ready) { OnProviderInitialised(ready); },
                    [this](ZelkAdType t, AdsProvider* from, ResponseCallback<bool> closed,
                           ResponseCallback<bool> reward) {
                        HandleBackfillMediatorAdFailedToShow(t, from, std::move(closed), std::move(reward));
                    });
        }
    }
}

void ZelkAdsManager::OnProviderInitialised(AdsProvider* provider) {
    eng::PostToMainThread(this, [provider](ZelkAdsManager& self) {
        // The pointer came from another thread; use it only while it still names one of our providers.
        eng::Ref<AdsProvider> ref;
        for (const auto& r : self.adProvidersList)
            if (r.Get() == provider && provider) ref = r;
        if (!ref) return;
        // Copied before StartAds, so the provider already has the callback setting when its ads
        // begin.
        self.SetThreadSafeStatus(*provider);
        self.StartRoutine(self.StartAdsRoutine(ref));
        // Just these two mediations have a ready event; a provider of another layer starts without
        // raising one.
        if (provider->Mediation() == SupportedMediations::GoogleMobileAds)
            GoogleMobileAdsInitialized.Raise(true);
        if (provider->Mediation() == SupportedMediations::ApplovinMax) ApplovinMaxInitialized.Raise(true);
    });
}

eng::Routine ZelkAdsManager::StartAdsRoutine(eng::Ref<AdsProvider> ref) {
    auto giveSetups = [this](AdsProvider& p) {
        // Replays a banner or native setup that the game gave before this provider was ready. An
        // empty optional means that none was asked for yet.
        if (bannerAdUtils)
            p.InitializeBannerAd(bannerAdUtils->IsAdaptive, bannerAdUtils->BannerPosition,
                                 bannerAdUtils->BannerWidth);
        if (nativeAdUtils)
            p.InitializeNativeAd(nativeAdUtils->NativeAdPosition, nativeAdUtils->NativeAdMediaAspectRatio,
                                 nativeAdUtils->NativeTemplateStyle, nativeAdUtils->Width,
                                 nativeAdUtils->Height);
    };
    auto start = [this](AdsProvider& p) {
        p.StartAds([this](bool v) { BannerAdDisplayedCallback(v); },
                   [this](bool v) { NativeAdDisplayedCallback(v); });
    };
    if (AdsProvider* p = ref.Get(); p && IsPrimaryClass(*p)) {
        giveSetups(*p);
        start(*p);
    }
    if (AdsProvider* p = ref.Get(); p && IsBackfillClass(*p)) {
        giveSetups(*p);
        // The setups are handed over at once and only the start is held back. With the two seconds
        // in InitializeProviders, a backfill starts its ads no sooner than 2 + 5 = 7 seconds into
        // start-up, plus the time it takes to report ready.
        co_await eng::Seconds(5.f);
        if (AdsProvider* later = ref.Get()) start(*later);
    }
}

eng::Routine ZelkAdsManager::UpdateConsentRoutine(bool hasConsent, bool isTrackingAllowed) {
    const auto list = adProvidersList;
    for (const auto& ref : list) {
        if (AdsProvider* p = ref.Get(); p && IsPrimaryClass(*p))
            p->UpdateConsentAfterInitialize(hasConsent, isTrackingAllowed);
        if (AdsProvider* p = ref.Get(); p && IsBackfillClass(*p)) {
            // The primary hears the new answers first and the backfill 1.5 seconds later, again
            // through a Ref that is re-read after the wait.
            co_await eng::Seconds(1.5f);
            if (AdsProvider* later = ref.Get())
                later->UpdateConsentAfterInitialize(hasConsent, isTrackingAllowed);
        }
    }
}

void ZelkAdsManager::OnRemoteConfigsUpdatedCallback() {
    // Values are read first, so that the loop hands the providers the new callback setting and not
    // the old one.
    GetRemoteConfigsValue();
    for (AdsProvider* p : LiveProviders())
        SetThreadSafeStatus(*p);
}

void ZelkAdsManager::GetRemoteConfigsValue() {
    ZelkCoreLog::Log(TAG, "GetRemoteConfigsValue", true);
    auto settings = coreSettings();
    auto& analytics = ZelkAnalyticsManager::Instance();
    // Reads one whole number with the value in force as default; text that is not one keeps the value.
    auto read = [&](const char* key, const char* field, int current, bool important = false) {
        // The current value is sent as the default, so a key without a remote value leaves the
        // setting as it is.
        const std::string text = analytics.GetRemoteConfigsValueAsString(key, RemoteValue::ToText(current));
        auto parsed = RemoteValue::ParseInt(text);
        if (!parsed)
            ZelkCoreLog::LogWarning(
                TAG, std::string("RemoteConfigsValue: ") + field + ": not a whole number: " + text);
        return std::pair<int, bool>{parsed.value_or(current), important};
    };
    auto flag = [&](const char* key, const char* field, bool& target, bool important = false) {
        // Any whole number other than zero means on: "2" gives true and "0" gives false, while
        // "on" does not parse and keeps the current state.
        target = read(key, field, target ? 1 : 0).first != 0;
        ZelkCoreLog::Log(TAG, std::string("RemoteConfigsValue: ") + field + ": " + eng::ToString(target),
                         important);
    };
    auto number = [&](const char* key, const char* field, int& target) {
        target = read(key, field, target).first;
        ZelkCoreLog::Log(TAG, std::string("RemoteConfigsValue: ") + field + ": " + std::to_string(target));
    };
    if (settings) {
        flag("iAdActive", "isInterstitialAdActive", settings->isInterstitialAdActive);
        flag("bAdActive", "isBannerAdActive", settings->isBannerAdActive);
        flag("nAdActive", "isNativeAdActive", settings->isNativeAdActive);
        flag("rAdActive", "isRewardedAdActive", settings->isRewardedAdActive);
        flag("aoAdActive", "isAppOpenAdActive", settings->isAppOpenAdActive);
    }
    flag("aoAdSplash", "canShowAppOpenAdOnSplash", canShowAppOpenAdOnSplash);
    if (settings) {
        // This is the length of the cap in the settings, not the manager's countdown of the same
        // name. A cap already running keeps its remaining time; the new length applies from the
        // next shown interstitial.
        number("iAdShwDelay", "interstitialShowDelay", settings->interstitialShowDelay);
        number("iAdDelay", "interstitialRetryDelay", settings->interstitialRetryDelay);
        number("rAdDelay", "rewardedRetryDelay", settings->rewardedRetryDelay);
        number("bAdDelay", "bannerRetryDelay", settings->bannerRetryDelay);
        number("nAdDelay", "nativeRetryDelay", settings->nativeRetryDelay);
        number("aoAdDelay", "appOpenRetryDelay", settings->appOpenRetryDelay);
    }
    flag("zelkcSafeCalls", "invokeCallbacksOnMainThread", invokeCallbacksOnMainThread);
    // Has to be read before the check below, which does nothing while this switch is off.
    flag("zelkcShwLowMem", "disableAdsOnLowMemory", disableAdsOnLowMemory, true);
    // A remote "on" must not bring back a format that low memory switched off.
    if (isOnLowMemory) HandleLowMemoryForAds();
}

void ZelkAdsManager::HandleLowMemoryForAds() {
    // Recorded before the switch is tested, so low memory met while the switch is off still takes
    // effect when a remote update turns it on.
    isOnLowMemory = true;
    auto settings = coreSettings();
    if (!disableAdsOnLowMemory || !settings) return;
    // Acting only on a format that is still active keeps repeated calls from destroying it again.
    // Interstitial and rewarded ads are left as they are.
    if (settings->isBannerAdActive) {
        settings->isBannerAdActive = false;
        if (_isInitialized) {
            HideBannerAd();
            DestroyBannerAd();
        }
    }
    if (settings->isAppOpenAdActive) settings->isAppOpenAdActive = false;
    if (settings->isNativeAdActive) {
        settings->isNativeAdActive = false;
        if (_isInitialized) {
            HideNativeAd();
            DestroyNativeAd();
        }
    }
}

// The provider holds a copy, so a change of the manager's field reaches it only through another
// call of this method.
void ZelkAdsManager::SetThreadSafeStatus(AdsProvider& provider) {
    provider.canInvokeCallbacksOnMainThread = invokeCallbacksOnMainThread;
}

void ZelkAdsManager::BannerAdDisplayedCallback(bool displayed) {
    BannerDisplaying.Raise(displayed);
}

void ZelkAdsManager::NativeAdDisplayedCallback(bool displayed) {
    NativeAdDisplaying.Raise(displayed);
}

void ZelkAdsManager::AppOpenAdDisplayedCallback(bool displayed) {
    AppOpenAdDisplayed.Raise(displayed);
}

// The events and switches are static and outlive a manager instance, so they need an explicit
// reset. Registered factories stay in place.
void ZelkAdsManager::ResetStatics() {
    GoogleMobileAdsInitialized.Reset();
    ApplovinMaxInitialized.Reset();
    BannerDisplaying.Reset();
    AppOpenAdDisplayed.Reset();
    NativeAdDisplaying.Reset();
    skipAppOpenForOnce = false;
    canShowAppOpenAdOnSplash = false;
    isFallBackAdOpen = false;
}

}  // namespace game
