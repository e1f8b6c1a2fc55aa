/*
 * Passes game events to the handlers of static events and turns revenue from paid ads into
 * threshold events. Design, progression, resource and ad actions are raised as events, while
 * LogAdPaidEvent calls the attribution and app analytics providers directly. It then adds the
 * revenue to running totals kept in ZelkCorePrefs rather than in this object. The limits for those
 * totals live in the core settings. When the game analytics provider reports remote values, the
 * callback overwrites these limits in place, so later paid ads are judged by the new numbers.
 */
#include "game/services/ZelkAnalyticsManager.h"

#include "game/framework/RemoteValue.h"
#include "game/services/FirebaseAnalyticsProvider.h"
#include "game/services/GameAnalyticsProvider.h"
#include "game/services/SolarEngineProvider.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCorePrefs.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

// A start still waiting in its delays is stopped first, so calling this twice in a row does not
// leave two routines that each initialize the providers.
void ZelkAnalyticsManager::Initialize() {
    if (_startRoutine) StopRoutine(_startRoutine);
    _startRoutine = StartRoutine(StartProviders());
}

// The waits add up only for providers that are switched on: with both on, game analytics starts
// 1.25 s after the call, with app analytics off it starts after 1 s. Without settings nothing
// starts.
eng::Routine ZelkAnalyticsManager::StartProviders() {
    auto settings = ZelkCoreSDK::coreSettings();
    if (!settings) co_return;
    if (settings->useFirebase) {
        co_await eng::Seconds(0.25f);
        // The app analytics service never reports remote values.
        FirebaseAnalyticsProvider::Instance().Initialize({});
    }
    if (settings->useGameanalytics) {
        co_await eng::Seconds(1.f);
        // The provider keeps this callback beyond the routine, so it captures a Ref instead of a
        // bare `this` and tests it on each call; a report that finds no manager is dropped.
        eng::Ref<ZelkAnalyticsManager> self(this);
        GameAnalyticsProvider::Instance().Initialize([self](IAnalyticsProvider& provider) {
            if (ZelkAnalyticsManager* manager = self.Get()) manager->OnRemoteConfigsUpdatedCallback(provider);
        });
    }
}

void ZelkAnalyticsManager::LogDesignEvent(const std::string& eventPath) {
    if (eventPath.empty()) {
        ZelkCoreLog::LogWarning(TAG, "LogDesignEvent : Argument is null");
        return;
    }
    ZelkCoreLog::Log(TAG, "LogDesignEvent : " + eventPath);
    OnLogDesignEvent.Raise(eventPath);
}

void ZelkAnalyticsManager::LogProgressionEvent(const ProgressionEventParamters& args) {
    if (OnLogProgressionEvent.HasHandlers()) OnLogProgressionEvent.Raise(args);
}

void ZelkAnalyticsManager::LogResourceEvent(const ResourceEventParameters& args) {
    if (OnLogResourceEvent.HasHandlers()) OnLogResourceEvent.Raise(args);
}

void ZelkAnalyticsManager::LogAdEvent(SupportedMediations mediation, ZelkAdType adType, ZelkAdAction adAction,
                                      const std::string& placement, const std::string& miscTag) {
    if (mediation == SupportedMediations::None) {
        ZelkCoreLog::LogWarning(TAG, "LogAdActionEvent : Cannot log without mediator's name");
        return;
    }
    // Parts that are None or empty are left out together with their colon, so a segment's position
    // does not tell its kind. With no type, the action MiscTag, the tag "x" and the placement
    // "shop", the path is "ZelkCore:<mediation>:x:shop". The ad event raised below carries the
    // same parts as separate fields.
    std::string path = "ZelkCore:" + game::ToString(mediation);
    if (adType != ZelkAdType::None) path += ":" + game::ToString(adType);
    if (adAction == ZelkAdAction::MiscTag)
        path += ":" + miscTag;
    else if (adAction != ZelkAdAction::None)
        path += ":" + game::ToString(adAction);
    if (!placement.empty()) path += ":" + placement;
    LogDesignEvent(path);
    OnLogAdActionEvent.Raise(CustomAdActionEventArgs{mediation, adType, adAction, placement, miscTag});
}

void ZelkAnalyticsManager::LogAdPaidEvent(const CustomAdPaidEventArgs* args) {
    if (!args) {
        ZelkCoreLog::LogWarning(TAG, "LogAdPaidEvent : Argument is null");
        return;
    }
    ZelkCoreLog::Log(TAG, "LogAdPaidEvent : " + game::ToString(args->Mediation), true);
    // Both providers get the paid ad before the settings are looked up, so missing settings cost
    // only the threshold events.
    SolarEngineProvider::TrackAdPaidEventStatic(*args);
    FirebaseAnalyticsProvider::Instance().LogFirebaseAdPaidEvent(*args);
    auto settings = ZelkCoreSDK::coreSettings();
    if (!settings) return;
    // The first two calls share one limit but keep separate totals, because the event name is also
    // the preferences key. Renaming an event therefore starts its total again from 0.
    LogRevenueThresholdEvent("zelk_rev_threshold", settings->default_ads_revenue_threshold1, args->Revenue);
    LogRevenueThresholdEvent("zelk_rev_thresholdT1", settings->default_ads_revenue_threshold1, args->Revenue);
    LogRevenueThresholdEvent("zelk_rev_thresholdT2", settings->default_ads_revenue_threshold2, args->Revenue);
    LogAdsCountThresholdEvents(args->Adtype, args->Revenue);
}

// Adds the revenue to the total stored under the event's name and sends that total once it reaches
// the limit. With a threshold of 5 the limit is 0.05: a stored 0.02 plus 0.01 is just saved as
// 0.03, and a further 0.04 sends about 0.07 and stores 0. The surplus over the limit is sent, not
// carried forward. A threshold of zero or less returns before the store is touched, so an earlier
// total stays as it was.
void ZelkAnalyticsManager::LogRevenueThresholdEvent(const std::string& eventName, float threshold,
                                                    double revenue) {
    ZelkCoreLog::Log(TAG, "LogRevenueThresholdEvent");
    if (threshold <= 0.f) {
        ZelkCoreLog::LogWarning(
            TAG,
            "LogRevenueThresholdEvent, thresholdValue is less or equal to zero, won't send, "
            "returning.");
        return;
    }
    auto& prefs = ZelkCorePrefs::Instance();
    // The sum is made in double and narrowed to float only for storage, since the preferences have
    // no double.
    double total = static_cast<double>(prefs.GetValue(eventName, 0.f)) + revenue;
    // Thresholds are authored in hundredths of the currency unit.
    if (static_cast<double>(threshold) / 100.0 <= total) {
        FirebaseAnalyticsProvider::Instance().LogFirebaseTROASEvent(eventName, total);
        total = 0.0;
    } else {
        ZelkCoreLog::Log(TAG, "LogRevenueThresholdEvent, will not log custom event");
    }
    prefs.SetValue(eventName, static_cast<float>(total));
}

// Dereferences the settings without a test; LogAdPaidEvent has already returned when there are
// none, and a new caller must check likewise.
void ZelkAnalyticsManager::LogAdsCountThresholdEvents(ZelkAdType adType, double revenue) {
    auto settings = ZelkCoreSDK::coreSettings();
    // Defined by exclusion: a type added to the enum counts as full screen unless it is listed
    // here. The third counter below takes in ads of both kinds.
    bool fullScreen = adType != ZelkAdType::Banner && adType != ZelkAdType::Immersive &&
                      adType != ZelkAdType::Native && adType != ZelkAdType::SquareBanner;
    if (fullScreen) {
        LogAdsCountThresholdEvent_Impl("zelk_count_threshold1", settings->default_ads_count_threshold1,
                                       revenue);
        LogAdsCountThresholdEvent_Impl("zelk_count_threshold2", settings->default_ads_count_threshold2,
                                       revenue);
    }
    LogAdsCountThresholdEvent_Impl("zelk_count_threshold3", settings->default_ads_count_threshold3, revenue);
}

// Sends one event for each `target` ads, carrying their summed revenue. With a target of 3, the
// first two ads store counts 1 and 2; the third finds 2 + 1 not below 3, sends the sum including
// its own revenue, and clears both keys. A target of 1 sends on each ad.
void ZelkAnalyticsManager::LogAdsCountThresholdEvent_Impl(const std::string& eventName, int target,
                                                          double revenue) {
    ZelkCoreLog::Log(TAG, "LogAdsCountThresholdEvent_Impl");
    if (target <= 0) {
        ZelkCoreLog::LogWarning(
            TAG,
            "LogAdsCountThresholdEvent_Impl, thresholdValue is less or equal to zero, won't "
            "send, returning.");
        return;
    }
    auto& prefs = ZelkCorePrefs::Instance();
    const std::string countKey = eventName + "_cnt";
    const std::string revenueKey = eventName + "_rev";
    int count = prefs.GetValue(countKey, 0);
    double accumulated = static_cast<double>(prefs.GetValue(revenueKey, 0.f)) + revenue;
    if (count + 1 < target) {
        ZelkCoreLog::Log(TAG, "LogAdsCountThresholdEvent, will not log custom event");
        prefs.SetValue(revenueKey, static_cast<float>(accumulated));
        prefs.SetValue(countKey, count + 1);
        return;
    }
    FirebaseAnalyticsProvider::Instance().LogFirebaseTROASEvent(eventName, accumulated);
    // The literal's type picks the SetValue overload: 0.f writes a float and 0 an int, matching
    // how each key is read above.
    prefs.SetValue(revenueKey, 0.f);
    prefs.SetValue(countKey, 0);
}

std::string ZelkAnalyticsManager::GetRemoteConfigsValueAsString(const std::string& key,
                                                                const std::string& defaultValue) {
    // The cast yields null both when no source has been stored and when the stored component is
    // not a provider, so either case falls back to the default.
    if (auto* provider = dynamic_cast<IAnalyticsProvider*>(_rcProvider.Get()))
        return provider->GetRemoteConfigsValueAsString(key, defaultValue);
    return defaultValue;
}

void ZelkAnalyticsManager::RefreshRemoteConfigs() {
    GameAnalyticsProvider::Instance().CheckGARemoteConfigs();
}

void ZelkAnalyticsManager::OnRemoteConfigsUpdatedCallback(IAnalyticsProvider& provider) {
    ZelkCoreLog::Log(TAG, "OnRemoteConfigsUpdatedCallback", true);
    // A cross-cast between two bases of the same object; if the provider is not a component it
    // gives null, and lookups then return their defaults. The source and the ready flag are set
    // before the event is raised, so a handler can already read remote values.
    _rcProvider = eng::Ref<eng::Component>(dynamic_cast<eng::Component*>(&provider));
    isRemoteConfigsReady = true;
    OnRemoteConfigsUpdated.Raise();
    ReadThresholdRemoteValues();
}

namespace {

// Remote values are outside input: a text that is not a number keeps the value in use.
template <class V>
void ReadThreshold(ZelkAnalyticsManager& manager, const char* key, const char* field, V& value) {
    // The current value goes in as the default, so a key without a remote value comes back as the
    // number already in use.
    const std::string text = manager.GetRemoteConfigsValueAsString(key, RemoteValue::ToText(value));
    std::optional<V> parsed;
    if constexpr (std::is_same_v<V, float>)
        parsed = RemoteValue::ParseFloat(text);
    else
        parsed = RemoteValue::ParseInt(text);
    if (parsed)
        value = *parsed;
    else
        ZelkCoreLog::LogWarning(
            ZelkAnalyticsManager::TAG,
            std::string("RemoteConfigsValue: ") + key + " is not a number: \"" + text + "\"", true);
    // Logs the value in effect after the attempt, which after a failed parse is the old one.
    ZelkCoreLog::Log(ZelkAnalyticsManager::TAG,
                     std::string("RemoteConfigsValue: ") + field + ": " + RemoteValue::ToText(value), true);
}

}  // namespace

// Writes straight into the shared core settings, where LogAdPaidEvent reads the limits afresh for
// each ad. The first key sets the limit of two revenue events.
void ZelkAnalyticsManager::ReadThresholdRemoteValues() {
    auto settings = ZelkCoreSDK::coreSettings();
    if (!settings) return;
    ReadThreshold(*this, "troasThreshold", "default_ads_revenue_threshold1",
                  settings->default_ads_revenue_threshold1);
    ReadThreshold(*this, "troasThreshold2", "default_ads_revenue_threshold2",
                  settings->default_ads_revenue_threshold2);
    ReadThreshold(*this, "taiCountThrshld1", "default_ads_count_threshold1",
                  settings->default_ads_count_threshold1);
    ReadThreshold(*this, "taiCountThrshld2", "default_ads_count_threshold2",
                  settings->default_ads_count_threshold2);
    ReadThreshold(*this, "taiCountThrshld3", "default_ads_count_threshold3",
                  settings->default_ads_count_threshold3);
}

void ZelkAnalyticsManager::ResetStatics() {
    // This is a reference to KitRemoteConfig's event, so the reset also drops handlers that were
    // attached there.
    OnRemoteConfigsUpdated.Reset();
    OnLogDesignEvent.Reset();
    OnLogErrorEvent.Reset();
    OnLogProgressionEvent.Reset();
    OnLogResourceEvent.Reset();
    OnLogCustomEvent.Reset();
    OnLogAdActionEvent.Reset();
}

}  // namespace game
