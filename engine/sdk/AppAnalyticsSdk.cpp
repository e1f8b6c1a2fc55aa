/*
 * Keeps consent per purpose in memory and appends events and consent changes as JSON lines to one
 * log file. SetConsent updates the flags and logs a snapshot of them; LogEvent passes two gates,
 * initialisation and then analytics storage, and attaches the same snapshot to its line. The
 * shared state has no lock, so calls belong on one thread. It is not read back from disk, so a
 * consent refused earlier must be set again after a restart.
 */
#include "engine/sdk/AppAnalyticsSdk.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/sdk/JsonLines.h"

namespace eng::sdk {

namespace {

struct State {
    bool initialized = false;
    std::array<ConsentState, 4> consent{ConsentState::Granted, ConsentState::Granted, ConsentState::Granted,
                                        ConsentState::Granted};
    bool crashReporting = true;
};

State& S() {
    static State s;
    return s;
}

// Indexed by the ConsentType number, so the order must follow the enum: 2 is AdUserData and gives
// "adUserData". A new purpose needs a name here, a slot in State::consent and a higher bound
// wherever 4 is used.
const char* kPurposeNames[] = {"analyticsStorage", "adStorage", "adUserData", "adPersonalization"};

nlohmann::json ConsentJson() {
    nlohmann::json json = nlohmann::json::object();
    for (int i = 0; i < 4; ++i)
        json[kPurposeNames[i]] =
            S().consent[static_cast<size_t>(i)] == ConsentState::Granted ? "granted" : "denied";
    return json;
}

}  // namespace

void AppAnalyticsSdk::Initialize() {
    S().initialized = true;
    Log::Info("AppAnalytics: initialised");
}

bool AppAnalyticsSdk::initialized() {
    return S().initialized;
}

// Works before Initialize too, which leaves the flags alone. An empty map changes no flag but
// still appends a snapshot.
void AppAnalyticsSdk::SetConsent(const std::map<ConsentType, ConsentState>& consent) {
    for (const auto& [type, state] : consent) {
        int i = static_cast<int>(type);
        if (i < 0 || i >= 4) continue;
        S().consent[static_cast<size_t>(i)] = state;
        Log::Info("AppAnalytics: consent {} {}", kPurposeNames[i],
                  state == ConsentState::Granted ? "granted" : "denied");
    }
    // The log keeps each consent change, so what the service was allowed to do can be audited.
    AppendJsonLine(kEventsFile, "consent", ConsentJson());
}

// A value outside 0 to 3 reads as Denied, so an unknown purpose never counts as consent.
ConsentState AppAnalyticsSdk::consent(ConsentType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < 4 ? S().consent[static_cast<size_t>(i)] : ConsentState::Denied;
}

void AppAnalyticsSdk::LogEvent(const std::string& name,
                               const std::map<std::string, EventParameter>& parameters) {
    if (!S().initialized) {
        Log::Warning("AppAnalytics: event {} before Initialize; dropped", name);
        return;
    }
    // The event is dropped, not queued; granting storage later does not bring it back.
    if (consent(ConsentType::AnalyticsStorage) == ConsentState::Denied) {
        Log::Debug("AppAnalytics: event {} not stored, analytics storage denied", name);
        return;
    }
    // Visiting the variant keeps each value's JSON type: 3 stays a number, "3" stays a string.
    nlohmann::json params = nlohmann::json::object();
    // Not a structured binding: clang before 16 cannot capture one in the lambda.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& v) { params[parameter.first] = v; }, parameter.second);
    AppendJsonLine(kEventsFile, "event",
                   {{"name", name}, {"parameters", params}, {"consent", ConsentJson()}});
}

void AppAnalyticsSdk::SetCrashReportingEnabled(bool on) {
    S().crashReporting = on;
    Log::Info("AppAnalytics: crash reporting {}", on ? "on" : "off");
}

bool AppAnalyticsSdk::crashReportingEnabled() {
    return S().crashReporting;
}

// A fresh State puts every purpose back to Granted and crash reporting back on.
void AppAnalyticsSdk::Shutdown() {
    S() = {};
}

}  // namespace eng::sdk
