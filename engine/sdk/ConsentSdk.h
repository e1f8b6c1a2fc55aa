#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/ConsentForm.h"

namespace eng::sdk {

/// Consent status; the numbers are stored in the preferences.
enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus : int { Unknown = 0, NotRequired = 1, Required = 2 };

/// Why an update, a form load or a form show failed.
struct FormError {
    int code = 0;
    std::string message;
};

using ConsentCallback = std::function<void(std::optional<FormError>)>;

/// A loaded consent form.
class ConsentForm {
public:
    /// Puts the form up; `dismissed` runs on the game thread once it is answered.
    void Show(ConsentCallback dismissed);
};

/// The consent-management SDK. Latency is simulated on its own thread; every callback runs on the
/// game thread. The status survives restarts in the preferences store.
class ConsentSdk {
public:
    static constexpr const char* kStatusKey = "sdk.consent.status";
    static constexpr const char* kPurposesKey = "sdk.consent.purposes";
    enum class ErrorCode : int {
        Internal = 0,
        Network = 2,
        FormUnavailable = 3,
        NotRequired = 4,
        FormShowing = 5
    };

    /// Asks for the current consent information; offline it fails.
    static void RequestInfoUpdate(ConsentCallback done);
    static ConsentStatus consentStatus();
    static PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus();
    static bool IsConsentFormAvailable();
    /// Obtained or not required.
    static bool CanRequestAds();
    /// The user accepted every purpose on the last form they answered.
    static bool PurposesAccepted();
    /// What the user chose on the last form they answered; Declined when no form was answered.
    static ConsentChoice consentChoice();

    static void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done);
    /// Loads and shows the form when consent is required; otherwise finishes at once.
    static void LoadAndShowConsentFormIfRequired(ConsentCallback done);
    static void ShowPrivacyOptionsForm(ConsentCallback done);

    /// Forgets the stored status (the debug "reset consent").
    static void Reset();
    /// Stops the SDK thread and forgets the in-memory state (tests, quit).
    static void Shutdown();
    static bool WaitIdle(float timeoutSeconds = 5.f);

private:
    friend class ConsentForm;
    static void ShowForm(bool privacyOptions, ConsentCallback done);
};

std::string ToString(ConsentStatus s);

}  // namespace eng::sdk
