#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "engine/sdk/ConsentSdk.h"
#include "game/services/AbstractManager.h"

namespace game {

/// Obtains privacy consent through the consent service before any outside service starts: status,
/// form where one is required, a timeout over the exchange and growing retries while offline. The
/// outcome comes down to three flags and one waiting callback, called on the main thread.
class PrivacyConsentManager : public AbstractManager<PrivacyConsentManager> {
public:
    static constexpr const char* TAG = "PrivacyConsentManager";
    static constexpr const char* ConsentKey = "cmpConsent";
    static constexpr const char* TrackingKey = "adTracking";
    /// Tracking answers of the consent flow.
    static constexpr int TrackingAuthorized = 3;
    static constexpr int TrackingDenied = 2;

    using ConsentCallback = std::function<void(bool consent, bool tracking)>;

    bool HasObtainedUserConsent = false;
    bool IsTrackingAllowed = false;
    bool IsGDPRArea = false;
    ConsentCallback OnConsentUpdated;
    bool isWaitingForConsent = false;
    float consentWaitTimeOut = 0.f;
    int initRequestCount = 1;

    /// Starts a flow; a given callback replaces the waiting one. With `isUpdateConsent` the
    /// privacy-options form is shown instead of asking for the status.
    void GetConsent(bool isUpdateConsent, ConsentCallback callback);
    bool isConsentFlowCompleted() const { return _isConsentFlowCompleted.load(); }

    bool HasUserConsent() const { return !IsGDPRArea || HasObtainedUserConsent; }
    float GetInitRetryDelay() const { return static_cast<float>(initRequestCount) * 4.f; }
    void GetTrackingPermission();
    void SaveConsentandTracking(bool consent, bool tracking);
    bool CheckSavedConsent();

    /// The flow's single outcome: the first caller wins, every later one of the same flow is ignored.
    void GDPR_ConsentUpdated(eng::sdk::ConsentStatus status);

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateConsentInfo();
    void OnConsentInfoUpdated(std::optional<eng::sdk::FormError> error);
    void LoadConsentForm(bool isUpdate);
    void ShowConsentForm(bool isUpdate);
    void OnPrivacyFormDismissed(std::optional<eng::sdk::FormError> error);
    void TrackingResponseUpdated(int answer);
    /// The status an outcome stands for; an undetermined one keeps a known outside-the-area status.
    static eng::sdk::ConsentStatus ResolvedStatus(eng::sdk::ConsentStatus status);
    eng::Routine RetryConsent();
    /// Wraps an answer of the consent service so it is dropped once its flow has been replaced.
    template <class F>
    auto ForThisFlow(F f);

    // Written by whichever answer comes first, the service's or the timeout's.
    std::atomic<bool> _isConsentFlowCompleted{false};
    int _flow = 0;
};

}  // namespace game
