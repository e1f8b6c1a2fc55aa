/*
 * Starts the app analytics SDK once, keeps its consent state current and forwards ad and custom
 * events to it. Initialize leads to InitInternal, which starts the SDK, applies consent and then
 * subscribes to consent changes. Two flags guard the order: _initStarted lets consent through
 * during start-up, and _isInitialized opens the event methods, which drop whatever arrives
 * earlier.
 */
#include "game/services/FirebaseAnalyticsProvider.h"

#include "engine/sdk/AppAnalyticsSdk.h"
#include "game/services/PluginsInitializer.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace sdk = eng::sdk;

void FirebaseAnalyticsProvider::Initialize(RemoteConfigsCallback /*callback*/) {
    if (_isInitialized) {
        ZelkCoreLog::Log(TAG, "FirebaseAnalytics already started");
        // A later start-up run carries the consent answers it ended with.
        ApplyConsent();
        return;
    }
    InitInternal();
}

void FirebaseAnalyticsProvider::InitInternal() {
    if (_initStarted) return;
    ZelkCoreLog::Log(TAG, "Starting init", true);
    // Returning before _initStarted is set leaves both flags false, so a later Initialize call
    // tries again.
    if (!ZelkCoreSDK::IsNetworkConnectivity()) {
        ZelkCoreLog::LogError(TAG, "No network, FirebaseAnalytics stays off for this run");
        return;
    }
    // Must be set before ApplyConsent below, which does nothing while both flags are false.
    _initStarted = true;
    sdk::AppAnalyticsSdk::Initialize();
    ApplyConsent();
    sdk::AppAnalyticsSdk::SetCrashReportingEnabled(true);
    ZelkCoreLog::Log(TAG, "FirebaseAnalytics started");
    _isInitialized = true;
    // Consent can change after start-up (privacy options); the service must hear it at once.
    PluginsInitializer::OnConsentChanged.Attach(this, &FirebaseAnalyticsProvider::OnConsentChanged);
    ZelkCoreLog::Log(TAG, "FirebaseAnalytics initialized", true);
}

void FirebaseAnalyticsProvider::ApplyConsent() {
    if (!_isInitialized && !_initStarted) return;
    // One consent answer decides all four purposes; there is no separate answer for analytics and
    // ads.
    const auto state = ZelkCoreSDK::HasGDPRConsent() ? sdk::ConsentState::Granted : sdk::ConsentState::Denied;
    sdk::AppAnalyticsSdk::SetConsent({{sdk::ConsentType::AnalyticsStorage, state},
                                      {sdk::ConsentType::AdStorage, state},
                                      {sdk::ConsentType::AdUserData, state},
                                      {sdk::ConsentType::AdPersonalization, state}});
}

void FirebaseAnalyticsProvider::OnConsentChanged() {
    ApplyConsent();
}

void FirebaseAnalyticsProvider::OnDestroy() {
    // The event is static and outlives this object, so a subscription left behind would call into
    // a destroyed provider.
    PluginsInitializer::OnConsentChanged.DetachOwner(this);
}

void FirebaseAnalyticsProvider::LogFirebaseAdPaidEvent(const CustomAdPaidEventArgs& args) {
    // Sending these here too would count the same impression twice.
    if (!_isInitialized || args.Mediation == SupportedMediations::GoogleMobileAds) return;
    sdk::AppAnalyticsSdk::LogEvent("ad_impression", {{"value", args.Revenue},
                                                     {"currency", args.CurrencyCode},
                                                     {"precision", args.Precision},
                                                     {"ad_unit_name", args.AdUnitId},
                                                     {"ad_source", args.NetworkName},
                                                     {"ad_format", game::ToString(args.Adtype)}});
    ZelkCoreLog::Log(TAG, "LogFirebaseAdPaidEvent : " + game::ToString(args.Adtype), true);
}

void FirebaseAnalyticsProvider::LogFirebaseTROASEvent(const std::string& eventName, double value) {
    if (!_isInitialized) return;
    // The currency is fixed and nothing is converted, so value must already be in US dollars.
    sdk::AppAnalyticsSdk::LogEvent(eventName, {{"value", value}, {"currency", std::string("USD")}});
}

void FirebaseAnalyticsProvider::LogFirebaseEvent(const std::string& eventName) {
    if (!_isInitialized) return;
    sdk::AppAnalyticsSdk::LogEvent(eventName);
}

}  // namespace game
