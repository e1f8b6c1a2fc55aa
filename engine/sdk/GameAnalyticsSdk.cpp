/*
 * Records typed analytics events as JSON lines and serves remote configuration values merged from
 * files and overrides. The event methods build a JSON object and hand it to Record, which drops it
 * unless Initialize has run with consent. Initialize schedules the file reading on a worker
 * thread, and the result comes back through MainThreadQueue before it touches the shared State.
 * State therefore has no lock and relies on its callers staying on the game thread. Overrides must
 * be set before Initialize to take part in its fetch.
 */
#include "engine/sdk/GameAnalyticsSdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/sdk/JsonLines.h"
#include "engine/sdk/SdkSimulation.h"
#include "engine/sdk/SdkWorker.h"
#include "engine/time/MainThreadQueue.h"

namespace eng::sdk {

namespace {

using nlohmann::json;
using Values = std::map<std::string, std::string>;

// values stays empty and ready stays false until a fetch posts its result. overrides may be filled
// before Initialize and lasts until Shutdown resets the whole struct.
struct State {
    bool initialized = false;
    bool consent = false;
    bool ready = false;
    Values values;
    Values overrides;
};

State& S() {
    static State s;
    return s;
}

SdkWorker& Worker() {
    static SdkWorker w("game-analytics");
    return w;
}

/// Adds the string values of one remote-config file; numbers and flags are kept as their JSON text.
void Overlay(Values& values, const std::filesystem::path& path) {
    // The error_code overload does not throw. A missing file is skipped without a log, since
    // either layer may be absent.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string error;
    auto parsed = ReadJsonFile(path, path.string(), error);
    if (!parsed) {
        Log::Error("GameAnalytics: {} is not a JSON object ({}); ignored", path.string(), error);
        return;
    }
    const json& j = *parsed;
    if (!j.is_object()) {
        Log::Error("GameAnalytics: {} is not a JSON object; ignored", path.string());
        return;
    }
    // Later files overwrite earlier keys. Strings are taken directly because dump() would keep
    // their quotes; the number 3 becomes the text 3 and null becomes the text null.
    for (auto& [key, value] : j.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

void Record(const char* type, json fields) {
    // Checked before consent, so an event that comes too early is logged, while one held back for
    // lack of consent is dropped silently.
    if (!S().initialized) {
        Log::Warning("GameAnalytics: {} event before Initialize; dropped", type);
        return;
    }
    if (!S().consent) return;
    AppendJsonLine(GameAnalyticsSdk::kEventsFile, type, fields);
}

}  // namespace

void GameAnalyticsSdk::Initialize(bool consentGiven) {
    if (S().initialized) {
        Log::Warning("GameAnalytics: already initialised");
        return;
    }
    S().initialized = true;
    S().consent = consentGiven;
    Log::Info("GameAnalytics: initialised, event submission {}", consentGiven ? "on" : "off (no consent)");
    auto sim = SdkSimulation::Settings();
    std::filesystem::path defaults = SdkSimulation::AssetsFolder() / "sdk" / kRemoteConfigFile;
    std::filesystem::path local = DataFolder::File(kRemoteConfigFile);
    // Copied here on the game thread so the worker never reads State. An override set after this
    // point is not part of this fetch.
    Values overrides = S().overrides;
    Worker().Schedule(sim->remoteConfigFetchLatency, [defaults, local, overrides] {
        // The last writer wins: a key that is 1 in the defaults, 2 in the data folder and 3 in the
        // overrides arrives as 3.
        Values values;
        Overlay(values, defaults);
        Overlay(values, local);
        for (const auto& [k, v] : overrides)
            values[k] = v;
        MainThreadQueue::Post([values = std::move(values)] {
            // Shutdown may have run while this was queued; without the check, the cleared state
            // would be filled again.
            if (!S().initialized) return;
            S().values = values;
            // Set before the event is raised, so a handler that asks for a value already gets the
            // fetched one.
            S().ready = true;
            Log::Info("GameAnalytics: remote configs ready ({} values)", values.size());
            onRemoteConfigsUpdated.Raise();
        });
    });
}

bool GameAnalyticsSdk::initialized() {
    return S().initialized;
}

void GameAnalyticsSdk::AddDesignEvent(const std::string& eventId, std::optional<float> value) {
    json f = {{"eventId", eventId}};
    // The key is left out when no value was given, which keeps "no value" distinct from 0.
    if (value) f["value"] = *value;
    Record("design", f);
}

void GameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& p1,
                                           const std::string& p2, const std::string& p3,
                                           std::optional<int> score) {
    // The status is stored as its enum number, so Complete is written as 2. Empty levels and a
    // missing score leave no key behind.
    json f = {{"status", static_cast<int>(status)}, {"progression01", p1}};
    if (!p2.empty()) f["progression02"] = p2;
    if (!p3.empty()) f["progression03"] = p3;
    if (score) f["score"] = *score;
    Record("progression", f);
}

void GameAnalyticsSdk::AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId) {
    Record("resource", {{"flowType", static_cast<int>(flow)},
                        {"currency", currency},
                        {"amount", amount},
                        {"itemType", itemType},
                        {"itemId", itemId}});
}

void GameAnalyticsSdk::AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                        const std::string& itemId, const std::string& cartType) {
    Record("business", {{"currency", currency},
                        {"amount", amount},
                        {"itemType", itemType},
                        {"itemId", itemId},
                        {"cartType", cartType}});
}

void GameAnalyticsSdk::AddAdEvent(AdAction action, AdType type, const std::string& adSdkName,
                                  const std::string& placement) {
    Record("ad", {{"action", static_cast<int>(action)},
                  {"adType", static_cast<int>(type)},
                  {"adSdkName", adSdkName},
                  {"placement", placement}});
}

void GameAnalyticsSdk::AddErrorEvent(ErrorSeverity severity, const std::string& message) {
    Record("error", {{"severity", static_cast<int>(severity)}, {"message", message}});
}

bool GameAnalyticsSdk::IsRemoteConfigsReady() {
    return S().ready;
}

std::string GameAnalyticsSdk::GetRemoteConfigsValueAsString(const std::string& key,
                                                            const std::string& defaultValue) {
    if (!S().ready) return defaultValue;
    auto it = S().values.find(key);
    // A key that exists with an empty value returns the empty string, not the default.
    return it == S().values.end() ? defaultValue : it->second;
}

void GameAnalyticsSdk::SetRemoteOverride(const std::string& key, const std::string& value) {
    // Replaces an earlier override of the same key. Nothing reaches values until Initialize copies
    // the map into a fetch.
    S().overrides[key] = value;
}

bool GameAnalyticsSdk::AddRemoteOverride(const std::string& keyEqualsValue) {
    auto eq = keyEqualsValue.find('=');
    // Only the first '=' splits the text: "a=b=c" gives key a with value b=c, and "a=" gives key a
    // with an empty value. "=b" is refused because its key would be empty.
    if (eq == std::string::npos || eq == 0) {
        Log::Error("GameAnalytics: --remote needs KEY=VALUE, got \"{}\"", keyEqualsValue);
        return false;
    }
    SetRemoteOverride(keyEqualsValue.substr(0, eq), keyEqualsValue.substr(eq + 1));
    return true;
}

void GameAnalyticsSdk::Shutdown() {
    // Stopped first, so that called from the game thread it joins the worker before the state is
    // reset. The worker starts a new thread on its next Schedule, so Initialize can be called
    // again afterwards.
    Worker().Stop();
    S() = {};
}

bool GameAnalyticsSdk::WaitIdle(float timeoutSeconds) {
    // Covers the worker's own queue only. The fetched values may still be waiting in
    // MainThreadQueue when this returns true, so it does not imply IsRemoteConfigsReady.
    return Worker().WaitIdle(timeoutSeconds);
}

}  // namespace eng::sdk
