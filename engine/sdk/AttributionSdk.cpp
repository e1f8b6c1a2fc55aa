/*
 * Writes first-open and ad-impression events as JSON lines, each with the consent held at that
 * moment. Initialize must succeed before TrackAdImpression records anything. Consent and the
 * initialised flag live only in memory, while the first-open marker is kept in the preferences.
 */
#include "engine/sdk/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/JsonLines.h"

namespace eng::sdk {

namespace {

struct State {
    bool initialized = false;
    AttributionConsent consent;
};

State& S() {
    static State s;
    return s;
}

nlohmann::json ConsentJson() {
    const auto& c = S().consent;
    return {{"gdprApplies", c.gdprApplies},
            {"dataUsage", c.dataUsage},
            {"adPersonalization", c.adPersonalization},
            {"adStorage", c.adStorage}};
}

}  // namespace

bool AttributionSdk::Initialize(const std::string& appKey, const AttributionConsent& consent) {
    // Returning here leaves any earlier state and consent as they were and records no first-open.
    if (appKey.empty()) {
        Log::Error("Attribution: no app key; not initialised");
        return false;
    }
    S().initialized = true;
    // Stored before the first-open line is written, because ConsentJson reads the consent from the
    // state.
    S().consent = consent;
    Log::Info("Attribution: initialised (gdpr {}, data usage {})", consent.gdprApplies, consent.dataUsage);
    // The marker outlives Shutdown, so a later Initialize does not report first-open again. It is
    // set after the line is appended: a stop between the two repeats the event instead of losing
    // it.
    if (Preferences::GetInt(kFirstOpenKey, 0) != 1) {
        AppendJsonLine(kEventsFile, "first_open", {{"consent", ConsentJson()}});
        Preferences::SetInt(kFirstOpenKey, 1);
    }
    return true;
}

bool AttributionSdk::initialized() {
    return S().initialized;
}

// Appends no line itself. A value set before Initialize is overwritten by the consent passed
// there.
void AttributionSdk::SetConsent(const AttributionConsent& consent) {
    S().consent = consent;
    Log::Info("Attribution: consent (gdpr {}, data usage {})", consent.gdprApplies, consent.dataUsage);
}

AttributionConsent AttributionSdk::consent() {
    return S().consent;
}

void AttributionSdk::TrackAdImpression(const AdImpressionData& i) {
    if (!S().initialized) {
        Log::Warning("Attribution: ad impression before Initialize; dropped");
        return;
    }
    AppendJsonLine(kEventsFile, "ad_impression",
                   {{"source", i.source},
                    {"network", i.network},
                    {"adUnit", i.adUnit},
                    {"placement", i.placement},
                    {"format", i.format},
                    {"revenue", i.revenue},
                    {"currency", i.currency},
                    {"consent", ConsentJson()}});
}

void AttributionSdk::Shutdown() {
    S() = {};
}

}  // namespace eng::sdk
