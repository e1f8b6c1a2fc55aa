/*
 * Simulates a consent service: an information update, a form load, and a form whose answer is
 * stored. RequestInfoUpdate comes first, since it sets the status, the privacy-options requirement
 * and the form availability that the other calls test. Waiting happens on a worker thread, but
 * results are posted to the main-thread queue, which is why the state needs no lock. Status and
 * user choice are kept in the preferences; the other two values last only for the run.
 */
#include "engine/sdk/ConsentSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/SdkSimulation.h"
#include "engine/sdk/SdkWorker.h"
#include "engine/time/MainThreadQueue.h"

namespace eng::sdk {

namespace {

// Game thread only: every change arrives through the main-thread queue.
struct State {
    bool statusLoaded = false;
    ConsentStatus status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    bool formAvailable = false;
};

State& S() {
    static State s;
    return s;
}

SdkWorker& Worker() {
    static SdkWorker w("consent");
    return w;
}

// Reads the stored status on first use and returns a reference, so SetStatus can assign through
// it. A stored number outside 0 to 3, such as 7, becomes Unknown instead of an invalid enum value.
ConsentStatus& Status() {
    if (!S().statusLoaded) {
        S().statusLoaded = true;
        int stored = Preferences::GetInt(ConsentSdk::kStatusKey, 0);
        S().status = stored >= 0 && stored <= 3 ? static_cast<ConsentStatus>(stored) : ConsentStatus::Unknown;
    }
    return S().status;
}

void SetStatus(ConsentStatus status) {
    Status() = status;
    Preferences::SetInt(ConsentSdk::kStatusKey, static_cast<int>(status));
}

/// Waits `latency` on the SDK thread, then runs `then` on the game thread.
void AfterLatency(float latency, std::function<void()> then) {
    // The worker only posts; `then` touches the shared state and must not run on the worker
    // itself.
    Worker().Schedule(latency, [then = std::move(then)] { MainThreadQueue::Post(then); });
}

void Finish(const ConsentCallback& done, std::optional<FormError> error) {
    if (error) Log::Warning("Consent: {} ({})", error->message, error->code);
    if (done) done(error);
}

FormError Error(ConsentSdk::ErrorCode code, std::string message) {
    return {static_cast<int>(code), std::move(message)};
}

}  // namespace

void ConsentSdk::RequestInfoUpdate(ConsentCallback done) {
    auto sim = SdkSimulation::Settings();
    // Sampled at the call, not when the latency ends: losing the network during the wait does not
    // fail this update.
    bool offline = Reachability::Current() == NetworkReachability::NotReachable;
    AfterLatency(sim->consent.updateLatency, [sim, offline, done = std::move(done)] {
        const auto& c = sim->consent;
        // Both failures return before any state changes, so the last known status, privacy
        // requirement and form availability stay in force.
        if (offline) return Finish(done, Error(ErrorCode::Network, "consent information update: no network"));
        if (c.updateFails) return Finish(done, FormError{c.failureCode, c.failureMessage});
        // Unrecognised text leaves Unknown, which is then stored and makes CanRequestAds false.
        ConsentStatus next = ConsentStatus::Unknown;
        // An earlier answer survives the update: Obtained stays Obtained, while a stored
        // NotRequired becomes Required. Without this the user would be asked again after each
        // update.
        if (c.status == "required")
            next = Status() == ConsentStatus::Obtained ? ConsentStatus::Obtained : ConsentStatus::Required;
        else if (c.status == "not_required")
            next = ConsentStatus::NotRequired;
        else if (c.status == "obtained") {
            // A choice already stored wins. HasKey is needed because a stored Declined is 0, the
            // same as the default GetInt would return for a missing key.
            next = ConsentStatus::Obtained;
            // Consent collected before this install's first form stands for every purpose.
            if (!Preferences::HasKey(kPurposesKey))
                Preferences::SetInt(kPurposesKey, static_cast<int>(ConsentChoice::Accepted));
        }
        SetStatus(next);
        S().privacy = c.privacyOptionsRequired ? PrivacyOptionsRequirementStatus::Required
                                               : PrivacyOptionsRequirementStatus::NotRequired;
        // When consent is not required no form is offered, even if the simulation has one.
        S().formAvailable = c.formAvailable && next != ConsentStatus::NotRequired;
        Log::Info("Consent: status {}", ToString(next));
        Finish(done, std::nullopt);
    });
}

ConsentStatus ConsentSdk::consentStatus() {
    return Status();
}
PrivacyOptionsRequirementStatus ConsentSdk::privacyOptionsRequirementStatus() {
    return S().privacy;
}
bool ConsentSdk::IsConsentFormAvailable() {
    return S().formAvailable;
}

// Obtained means the form was answered, not that it was accepted: after a decline this still
// returns true. Use consentChoice() to learn what was granted.
bool ConsentSdk::CanRequestAds() {
    ConsentStatus s = Status();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

// A partial choice counts as not accepted.
bool ConsentSdk::PurposesAccepted() {
    return consentChoice() == ConsentChoice::Accepted;
}

// A missing key or a number outside 0 to 2 reads as Declined, so doubtful data never grants a
// purpose.
ConsentChoice ConsentSdk::consentChoice() {
    const int stored = Preferences::GetInt(kPurposesKey, 0);
    return stored >= 0 && stored <= 2 ? static_cast<ConsentChoice>(stored) : ConsentChoice::Declined;
}

void ConsentSdk::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
    auto sim = SdkSimulation::Settings();
    bool offline = Reachability::Current() == NetworkReachability::NotReachable;
    // Captured at the call, so an update that finishes during the wait does not help this load.
    bool available = S().formAvailable;
    AfterLatency(sim->consent.formLoadLatency, [offline, available, done = std::move(done)] {
        std::optional<FormError> error;
        // Offline is tested first, so a load that is both offline and without a form reports
        // Network.
        if (offline)
            error = Error(ErrorCode::Network, "consent form load: no network");
        else if (!available)
            error = Error(ErrorCode::FormUnavailable, "no consent form available");
        if (error) Log::Warning("Consent: {}", error->message);
        // `done` gets either a form or an error, never both.
        if (done) done(error ? nullptr : std::make_shared<ConsentForm>(), error);
    });
}

void ConsentForm::Show(ConsentCallback dismissed) {
    ConsentSdk::ShowForm(false, std::move(dismissed));
}

void ConsentSdk::ShowForm(bool privacyOptions, ConsentCallback done) {
    // Begin would overwrite the form on screen and lose its callback, so a second request is
    // refused here, with the error sent through the queue.
    if (ConsentFormOverlay::showing())
        return MainThreadQueue::Post(
            [done] { Finish(done, Error(ErrorCode::FormShowing, "a consent form is already showing")); });
    ConsentFormOverlay::Begin(privacyOptions ? ConsentFormKind::PrivacyOptions : ConsentFormKind::Consent,
                              [done](ConsentChoice choice) {
                                  // The choice and the status are stored before `done` runs, so
                                  // the callback already reads the new values. Each answer, a
                                  // decline included, sets Obtained.
                                  Preferences::SetInt(kPurposesKey, static_cast<int>(choice));
                                  SetStatus(ConsentStatus::Obtained);
                                  Finish(done, std::nullopt);
                              });
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(ConsentCallback done) {
    // Unknown takes this path too: before a successful update the call finishes without a form and
    // without an error.
    if (Status() != ConsentStatus::Required)
        return MainThreadQueue::Post([done] { Finish(done, std::nullopt); });
    LoadConsentForm([done](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (!form) return Finish(done, error);
        form->Show(done);
    });
}

void ConsentSdk::ShowPrivacyOptionsForm(ConsentCallback done) {
    // The requirement is not persisted, so each run needs a successful RequestInfoUpdate before
    // this form can open, even when the stored status is Obtained.
    if (S().privacy != PrivacyOptionsRequirementStatus::Required)
        return MainThreadQueue::Post(
            [done] { Finish(done, Error(ErrorCode::NotRequired, "privacy options form is not required")); });
    ShowForm(true, std::move(done));
}

void ConsentSdk::Reset() {
    Preferences::DeleteKey(kStatusKey);
    Preferences::DeleteKey(kPurposesKey);
    S() = {};
    // The keys are already deleted, so Unknown is the right status and the next read can skip the
    // preferences.
    S().statusLoaded = true;
}

// Unlike Reset, this keeps the preference keys; the cleared statusLoaded makes the next Status()
// read them again. A form still up is dropped and its callback does not run.
void ConsentSdk::Shutdown() {
    Worker().Stop();
    S() = {};
    ConsentFormOverlay::Reset();
}

// Covers the worker only. Callbacks it has posted still need the main-thread queue to run.
bool ConsentSdk::WaitIdle(float timeoutSeconds) {
    return Worker().WaitIdle(timeoutSeconds);
}

std::string ToString(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

}  // namespace eng::sdk
