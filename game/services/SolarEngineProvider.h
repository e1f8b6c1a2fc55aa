#pragma once

#include <string>

#include "game/services/AbstractManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/IAcquisitionProvider.h"

namespace game {

/// The attribution provider: starts the attribution service with the consent answers and reports
/// every paid ad as an impression with its revenue per thousand. Main thread only.
class SolarEngineProvider : public AbstractManager<SolarEngineProvider>, public IAcquisitionProvider {
public:
    static constexpr const char* TAG = "SolarEngineProvider";

    /// Starts the service unless attribution is off in the settings or it has started already.
    void Initialize(const std::shared_ptr<ZelkCoreSettings>& settings, bool consent, bool canTrack,
                    bool isGDPRArea) override;
    /// Starts the service first when it has not started; the report goes out either way.
    void TrackAdPaidEvent(const CustomAdPaidEventArgs& args) override;
    /// The analytics manager's entry for every paid ad.
    static void TrackAdPaidEventStatic(const CustomAdPaidEventArgs& args) {
        Instance().TrackAdPaidEvent(args);
    }
    /// The service's answer to its start; 0 means started.
    void OnSolarInitCallback(int code);
    bool isInitialized() const { return _isInitialized; }

    /// Ad format codes and mediation names the attribution service knows.
    static int GetSolarAdFormat(ZelkAdType adType);
    static std::string GetMediationName(SupportedMediations mediation);

private:
    void InitInternal(const ZelkCoreSettings& settings, bool hasObtainedUserConsent, bool isGDPRArea);
    void OnInitialized();
    /// A consent change after start-up (privacy options) reaches the service at once.
    void OnConsentChanged();
    void OnDestroy() override;

    bool _isInitialized = false;
    /// No app key: attribution stays off for the run and is not asked again.
    bool _isOff = false;
};

}  // namespace game
