/*
 * Drives one consent exchange at a time and turns its result into three flags. GetConsent opens a
 * flow, which asks for the status and, if needed, loads and shows a form; these steps, and the
 * timeout counted down in Update, lead to GDPR_ConsentUpdated. That sets the flags and goes on to
 * TrackingResponseUpdated, which posts the waiting callback and OnConsentChanged to the main
 * thread. Two guards keep this orderly: the flow number drops answers from replaced flows, and the
 * atomic flag admits one outcome per flow.
 */
#include "game/services/PrivacyConsentManager.h"

#include "engine/core/Format.h"
#include "engine/core/MainThreadPost.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "game/services/PluginsInitializer.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

template <class F>
auto PrivacyConsentManager::ForThisFlow(F f) {
    std::weak_ptr<void> life = LifeToken();
    const int flow = _flow;
    return [this, life, flow, f = std::move(f)](auto&&... args) {
        // The life token comes first, because reading _flow through `this` needs a living object.
        // If flow 1 is waiting and GetConsent starts flow 2, the late answer carries 1, meets
        // _flow at 2 and is dropped.
        if (life.expired() || flow != _flow) return;
        f(std::forward<decltype(args)>(args)...);
    };
}

void PrivacyConsentManager::Start() {
    world().DontDestroyOnLoad(&gameObject());
}

void PrivacyConsentManager::GetConsent(bool isUpdateConsent, ConsentCallback callback) {
    ZelkCoreLog::Log(TAG, "GetConsent", true);
    ++_flow;
    _isConsentFlowCompleted.store(false);
    isWaitingForConsent = true;
    // The limit grows with the stages: 3 s plus 7 s gives 10 s for the status, and 8 s more is
    // added to whatever remains when a form has to load. A status that takes 4 s leaves 6 s, so
    // the form gets 14 s. A privacy-options request skips the status stage and starts with 11 s.
    consentWaitTimeOut = 3.f;
    // A null callback leaves the waiting one in place; RetryConsent relies on this to deliver its
    // result to the original caller.
    if (callback) OnConsentUpdated = std::move(callback);
    if (isUpdateConsent)
        LoadConsentForm(true);
    else
        UpdateConsentInfo();
}

void PrivacyConsentManager::UpdateConsentInfo() {
    ZelkCoreLog::Log(TAG, "UpdateConsentInfo", true);
    if (isWaitingForConsent) consentWaitTimeOut += 7.f;
    eng::sdk::ConsentSdk::RequestInfoUpdate(
        ForThisFlow([this](std::optional<eng::sdk::FormError> error) { OnConsentInfoUpdated(error); }));
}

void PrivacyConsentManager::OnConsentInfoUpdated(std::optional<eng::sdk::FormError> error) {
    if (error) {
        ZelkCoreLog::LogWarning(TAG, "OnConsentInfoUpdated, error: " + error->message);
        return GDPR_ConsentUpdated(eng::sdk::ConsentStatus::Unknown);
    }
    const auto status = eng::sdk::ConsentSdk::consentStatus();
    ZelkCoreLog::Log(TAG, "OnConsentInfoUpdated, status: " + eng::sdk::ToString(status));
    if (status == eng::sdk::ConsentStatus::NotRequired || status == eng::sdk::ConsentStatus::Obtained)
        return GDPR_ConsentUpdated(status);
    LoadConsentForm(false);
}

void PrivacyConsentManager::LoadConsentForm(bool isUpdate) {
    if (isWaitingForConsent) consentWaitTimeOut += 8.f;
    ZelkCoreLog::Log(TAG, std::string("LoadConsentForm, isUpdateConsent: ") + eng::ToString(isUpdate));
    if (eng::sdk::ConsentSdk::IsConsentFormAvailable()) return ShowConsentForm(isUpdate);
    eng::sdk::ConsentSdk::LoadConsentForm(
        ForThisFlow([this, isUpdate](std::shared_ptr<eng::sdk::ConsentForm> /*form*/,
                                     std::optional<eng::sdk::FormError> error) {
            if (error) {
                ZelkCoreLog::LogError(TAG, "OnLoadFormCallback, error: " + error->message);
                // A failed load still ends the flow, with the status the service holds, so an
                // earlier Obtained survives; a failed status request passes Unknown instead.
                return GDPR_ConsentUpdated(eng::sdk::ConsentSdk::consentStatus());
            }
            ZelkCoreLog::Log(TAG, "OnLoadFormCallback");
            ShowConsentForm(isUpdate);
        }));
}

void PrivacyConsentManager::ShowConsentForm(bool isUpdate) {
    // A form on screen may take as long as the user needs.
    isWaitingForConsent = false;
    ZelkCoreLog::Log(TAG, std::string("ShowConsentForm, isUpdateConsent:") + eng::ToString(isUpdate));
    auto dismissed =
        ForThisFlow([this](std::optional<eng::sdk::FormError> error) { OnPrivacyFormDismissed(error); });
    if (isUpdate)
        eng::sdk::ConsentSdk::ShowPrivacyOptionsForm(dismissed);
    else
        eng::sdk::ConsentSdk::LoadAndShowConsentFormIfRequired(dismissed);
}

void PrivacyConsentManager::OnPrivacyFormDismissed(std::optional<eng::sdk::FormError> error) {
    ZelkCoreLog::Log(TAG, "OnPrivacyFormDismissed");
    if (error)
        ZelkCoreLog::LogError(TAG, "OnPrivacyFormDismissed errorCode : " + std::to_string(error->code) +
                                       ", message : " + error->message);
    GDPR_ConsentUpdated(eng::sdk::ConsentSdk::consentStatus());
}

void PrivacyConsentManager::Update() {
    if (!isWaitingForConsent) return;
    if (consentWaitTimeOut > 0.f) {
        consentWaitTimeOut -= eng::Time::deltaTime();
        return;
    }
    isWaitingForConsent = false;
    consentWaitTimeOut = 0.f;
    ZelkCoreLog::Log(TAG, "GDPR_ConsentTimedOut");
    GDPR_ConsentUpdated(eng::sdk::ConsentStatus::Unknown);
}

void PrivacyConsentManager::GDPR_ConsentUpdated(eng::sdk::ConsentStatus status) {
    // One atomic step decides the flow's outcome, whoever gets here first.
    if (_isConsentFlowCompleted.exchange(true)) return;
    isWaitingForConsent = false;
    ZelkCoreLog::Log(
        TAG,
        "GDPR_ConsentUpdated, ConsentStatus : " + eng::sdk::ToString(eng::sdk::ConsentSdk::consentStatus()),
        true);
    // Cleared first so that each case states only what it grants. NotRequired leaves both flags
    // false and allows tracking; Obtained with every purpose accepted sets all three; Obtained
    // with a refusal, Required and Unknown set only IsGDPRArea.
    IsGDPRArea = false;
    HasObtainedUserConsent = false;
    int tracking = TrackingDenied;
    switch (ResolvedStatus(status)) {
        case eng::sdk::ConsentStatus::NotRequired:
            tracking = TrackingAuthorized;
            break;
        case eng::sdk::ConsentStatus::Obtained:
            // An answered form is not consent in itself: only a user who granted every purpose gave it.
            IsGDPRArea = true;
            HasObtainedUserConsent = eng::sdk::ConsentSdk::PurposesAccepted();
            if (HasObtainedUserConsent) tracking = TrackingAuthorized;
            break;
        default:
            // Required, or no answer: inside the area, or not known to be outside it, nothing is granted.
            IsGDPRArea = true;
            break;
    }
    TrackingResponseUpdated(tracking);
    // Tests the status as passed in, not the resolved one, so an offline timeout schedules a retry
    // even when a known NotRequired was kept.
    if (status == eng::sdk::ConsentStatus::Unknown && !ZelkCoreSDK::IsNetworkConnectivity())
        StartRoutine(RetryConsent());
}

eng::sdk::ConsentStatus PrivacyConsentManager::ResolvedStatus(eng::sdk::ConsentStatus status) {
    // Only a user the consent service already knows to be outside the area keeps that answer when a
    // status request fails or comes too late.
    if (status != eng::sdk::ConsentStatus::Unknown) return status;
    return eng::sdk::ConsentSdk::consentStatus() == eng::sdk::ConsentStatus::NotRequired
               ? eng::sdk::ConsentStatus::NotRequired
               : eng::sdk::ConsentStatus::Unknown;
}

// Bypasses the service and the one-outcome guard: tracking is granted, the waiting callback and
// OnConsentChanged follow, and the other two flags keep their values.
void PrivacyConsentManager::GetTrackingPermission() {
    TrackingResponseUpdated(TrackingAuthorized);
}

void PrivacyConsentManager::TrackingResponseUpdated(int answer) {
    IsTrackingAllowed = answer == TrackingAuthorized;
    ZelkCoreLog::Log(
        TAG, std::string("TrackingResponseUpdated, isTrackingAllowed: ") + eng::ToString(IsTrackingAllowed),
        true);
    eng::PostToMainThread(this, [](PrivacyConsentManager& self) {
        ZelkCoreLog::Log(TAG, std::string("ConsentFlowCompleted, CanRequestAds: ") +
                                  eng::ToString(eng::sdk::ConsentSdk::CanRequestAds()));
        // The callback may start another flow; it is kept unless consent was obtained.
        ConsentCallback callback = self.OnConsentUpdated;
        // The local copy keeps the running callback alive if it calls GetConsent, which may
        // overwrite the member. Clearing has to come before the call, or a callback set by that
        // new flow would be wiped.
        if (self.HasObtainedUserConsent) self.OnConsentUpdated = nullptr;
        // Outside the area the first argument is false, since no consent was asked for, though
        // HasUserConsent answers true there.
        if (callback) callback(self.HasObtainedUserConsent, self.IsTrackingAllowed);
        PluginsInitializer::OnConsentChanged.Raise();
    });
}

eng::Routine PrivacyConsentManager::RetryConsent() {
    const float delay = GetInitRetryDelay();
    ZelkCoreLog::Log(
        TAG, "HandleFailedToGetConsent, retrying in " + std::to_string(static_cast<int>(delay)) + " seconds.",
        true);
    // GetInitRetryDelay gives 4 s per attempt and the counter rises after the wait, so the first
    // retries come after 4, 8 and 12 s.
    co_await eng::Seconds(delay);
    ++initRequestCount;
    GetConsent(false, nullptr);
}

void PrivacyConsentManager::SaveConsentandTracking(bool consent, bool tracking) {
    HasObtainedUserConsent = consent;
    IsTrackingAllowed = tracking;
    eng::Preferences::SetInt(ConsentKey, consent ? 1 : 0);
    eng::Preferences::SetInt(TrackingKey, tracking ? 1 : 0);
}

bool PrivacyConsentManager::CheckSavedConsent() {
    // The current value serves as the default, so with nothing saved the flag stays as it is.
    HasObtainedUserConsent = eng::Preferences::GetInt(ConsentKey, HasObtainedUserConsent ? 1 : 0) == 1;
    return HasObtainedUserConsent;
}

}  // namespace game
