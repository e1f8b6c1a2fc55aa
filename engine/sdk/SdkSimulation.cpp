/*
 * Builds the simulation settings from layered JSON files and hands them out as a shared, read-only
 * snapshot. Settings merges and parses the files on first use and caches the result. Changing a
 * path or calling Reload drops the cache, while Set installs finished settings in its place.
 * Callers that still hold an older snapshot keep it unchanged. One mutex guards the cache and both
 * paths.
 */
#include "engine/sdk/SdkSimulation.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

#ifndef HOMEDAY_ASSETS_DIR
// Used when the build does not define the folder; being relative, it depends on the working
// directory.
#define HOMEDAY_ASSETS_DIR "assets"
#endif

namespace eng::sdk {

namespace {

using nlohmann::json;

std::mutex g_mutex;
// Null means nothing is cached and the next Settings() must read the files.
std::shared_ptr<const SdkSimulationSettings> g_settings;
std::filesystem::path g_configFile;
std::filesystem::path g_assets = HOMEDAY_ASSETS_DIR;

void Overlay(json& merged, const std::filesystem::path& path, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (required) Log::Error("Sdk: simulation file {} not found", path.string());
        return;
    }
    std::string error;
    auto layer = ReadJsonFile(path, path.string(), error);
    if (!layer) {
        Log::Error("Sdk: {} is not a JSON object ({}); ignored", path.string(), error);
        return;
    }
    if (!layer->is_object()) {
        Log::Error("Sdk: {} is not a JSON object; ignored", path.string());
        return;
    }
    // Objects merge key by key, arrays are replaced whole and null removes a key:
    // {"a":{"x":1,"y":2}} patched with {"a":{"y":null,"z":3}} gives {"a":{"x":1,"z":3}}.
    merged.merge_patch(*layer);
}

/// Reads one field, keeping the default (with an error naming the place) when its type is wrong.
template <class T>
void Read(const json& j, const char* key, T& out, const std::string& where) {
    auto it = j.find(key);
    // A missing key leaves out untouched, which is how defaults survive. find also returns end()
    // when j is not an object.
    if (it == j.end()) return;
    try {
        // get throws before the assignment, so a wrong type leaves the old value in place.
        out = it->get<T>();
    } catch (const json::exception&) {
        Log::Error("Sdk: simulation {}.{}: wrong value type {}", where, key, it->dump());
    }
}

// f arrives by value holding the defaults to start from; only keys present in j replace them.
AdFormatSimulation ReadFormat(const json& j, AdFormatSimulation f, const std::string& where) {
    Read(j, "fillRate", f.fillRate, where);
    Read(j, "loadLatency", f.loadLatency, where);
    Read(j, "failureCodes", f.failureCodes, where);
    Read(j, "adLength", f.adLength, where);
    Read(j, "valueMicros", f.valueMicros, where);
    Read(j, "currency", f.currency, where);
    // Read as an int that starts from the current value, so a missing or mistyped key writes the
    // same precision back.
    int precision = static_cast<int>(f.precision);
    Read(j, "precision", precision, where);
    f.precision = static_cast<AdValuePrecision>(precision);
    Read(j, "rewardType", f.rewardType, where);
    Read(j, "rewardAmount", f.rewardAmount, where);
    return f;
}

SdkSimulationSettings Parse(const json& j) {
    SdkSimulationSettings s;
    Read(j, "seed", s.seed, "");
    Read(j, "deviceId", s.deviceId, "");
    if (auto ads = j.find("ads"); ads != j.end() && ads->is_object()) {
        Read(*ads, "initLatency", s.initLatency, "ads");
        if (auto list = ads->find("adapters"); list != ads->end() && list->is_array())
            for (const auto& a : *list) {
                AdapterSimulation sim;
                Read(a, "className", sim.className, "ads.adapters");
                Read(a, "ready", sim.ready, "ads.adapters");
                Read(a, "latency", sim.latency, "ads.adapters");
                // Entries without a className are dropped, including array elements that are not
                // objects.
                if (!sim.className.empty()) s.adapters.push_back(sim);
            }
        // The contains check must come first, because operator[] on a const json requires the key
        // to exist.
        const json* formats = ads->contains("formats") ? &(*ads)["formats"] : nullptr;
        // Starts with the struct's defaults and takes on "default", which each named format then
        // builds on. With fillRate 0.5 in "default" and only loadLatency 2 in a format, that
        // format gets both 0.5 and 2.
        AdFormatSimulation base;
        if (formats && formats->contains("default"))
            base = ReadFormat((*formats)["default"], base, "ads.formats.default");
        // Relies on the AdFormat values running from 0 without gaps up to MediumRectangle. A
        // format added after it would get no entry here, and Format would return the fallback for
        // it.
        for (int i = 0; i <= static_cast<int>(AdFormat::MediumRectangle); ++i) {
            auto f = static_cast<AdFormat>(i);
            std::string name = ToString(f);
            s.formats[f] = formats && formats->contains(name)
                               ? ReadFormat((*formats)[name], base, "ads.formats." + name)
                               : base;
        }
    }
    if (auto c = j.find("consent"); c != j.end() && c->is_object()) {
        auto& cs = s.consent;
        Read(*c, "status", cs.status, "consent");
        Read(*c, "updateLatency", cs.updateLatency, "consent");
        Read(*c, "updateFails", cs.updateFails, "consent");
        Read(*c, "failureCode", cs.failureCode, "consent");
        Read(*c, "failureMessage", cs.failureMessage, "consent");
        Read(*c, "formAvailable", cs.formAvailable, "consent");
        Read(*c, "formLoadLatency", cs.formLoadLatency, "consent");
        Read(*c, "formAnswer", cs.formAnswer, "consent");
        Read(*c, "privacyOptionsAnswer", cs.privacyOptionsAnswer, "consent");
        Read(*c, "formAnswerDelay", cs.formAnswerDelay, "consent");
        Read(*c, "privacyOptionsRequired", cs.privacyOptionsRequired, "consent");
    }
    if (auto a = j.find("analytics"); a != j.end() && a->is_object())
        Read(*a, "remoteConfigFetchLatency", s.remoteConfigFetchLatency, "analytics");
    return s;
}

}  // namespace

const AdFormatSimulation& SdkSimulationSettings::Format(AdFormat f) const {
    // Static, so the returned reference stays valid after the call. A reference into formats lives
    // only as long as these settings, so callers must hold on to the snapshot.
    static const AdFormatSimulation fallback;
    auto it = formats.find(f);
    return it == formats.end() ? fallback : it->second;
}

std::shared_ptr<const SdkSimulationSettings> SdkSimulation::Settings() {
    std::lock_guard lock(g_mutex);
    // The lock is held while the files are read, so threads arriving together load them once.
    // Nothing called from here may use SdkSimulation's locking methods, since the mutex is not
    // recursive.
    if (!g_settings) {
        json merged = json::object();
        Overlay(merged, g_assets / "sdk" / "simulation.json", true);
        Overlay(merged, DataFolder::File("simulation.json"), false);
        // An empty path means no file was chosen. A chosen file that is missing is logged, and the
        // other layers still apply.
        if (!g_configFile.empty()) Overlay(merged, g_configFile, true);
        g_settings = std::make_shared<const SdkSimulationSettings>(Parse(merged));
    }
    return g_settings;
}

void SdkSimulation::SetConfigFile(const std::filesystem::path& path) {
    std::lock_guard lock(g_mutex);
    g_configFile = path;
    g_settings.reset();
}

void SdkSimulation::SetAssetsFolder(const std::filesystem::path& path) {
    std::lock_guard lock(g_mutex);
    g_assets = path;
    g_settings.reset();
}

std::filesystem::path SdkSimulation::AssetsFolder() {
    std::lock_guard lock(g_mutex);
    return g_assets;
}

void SdkSimulation::Reload() {
    std::lock_guard lock(g_mutex);
    // Only drops the cache; the files are read by whichever thread next calls Settings().
    g_settings.reset();
}

void SdkSimulation::Set(SdkSimulationSettings settings) {
    std::lock_guard lock(g_mutex);
    // Bypasses the files completely. Besides Reload, changing the config file or assets folder
    // also discards these settings.
    g_settings = std::make_shared<const SdkSimulationSettings>(std::move(settings));
}

}  // namespace eng::sdk
