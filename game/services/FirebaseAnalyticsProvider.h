#pragma once

#include "game/services/AbstractManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/IAnalyticsProvider.h"

namespace game {

/// The app analytics service: consent per purpose, crash reporting, paid-ad and threshold events.
class FirebaseAnalyticsProvider : public AbstractManager<FirebaseAnalyticsProvider>,
                                  public IAnalyticsProvider {
public:
    static constexpr const char* TAG = "FirebaseAnalyticsProvider";

    /// Starts the service once (only with the network up); a later call passes the consent on again.
    void Initialize(RemoteConfigsCallback callback) override;
    /// This service has no remote values.
    std::string GetRemoteConfigsValueAsString(const std::string& /*key*/,
                                              const std::string& defaultValue) override {
        return defaultValue;
    }
    /// "ad_impression" for mediations other than GoogleMobileAds (that one reports its own).
    void LogFirebaseAdPaidEvent(const CustomAdPaidEventArgs& args);
    void LogFirebaseTROASEvent(const std::string& eventName, double value);
    void LogFirebaseEvent(const std::string& eventName);
    /// Grants or denies all four purposes by the user's current consent.
    void ApplyConsent();
    bool isInitialized() const { return _isInitialized; }

protected:
    void OnDestroy() override;

private:
    void InitInternal();
    void OnConsentChanged();

    bool _isInitialized = false;
    bool _initStarted = false;
};

}  // namespace game
