#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/AdTypes.h"

namespace eng::sdk {

/// How one ad format behaves.
struct AdFormatSimulation {
    /// Share of loads that fill, 0..1.
    float fillRate = 1.f;
    float loadLatency = 0.5f;
    /// Codes a failed load picks from; empty means no fill.
    std::vector<int> failureCodes{static_cast<int>(AdErrorCode::NoFill)};
    /// Seconds a full-screen ad runs before it may close (and a rewarded ad pays).
    float adLength = 5.f;
    int64_t valueMicros = 1000;
    std::string currency = "USD";
    AdValuePrecision precision = AdValuePrecision::Estimated;
    std::string rewardType = "coins";
    double rewardAmount = 1.0;
};

/// One simulated mediation adapter.
struct AdapterSimulation {
    std::string className;
    bool ready = true;
    float latency = 0.1f;
};

/// How the consent service answers.
struct ConsentSimulation {
    /// "required", "not_required", "obtained" or "unknown".
    std::string status = "required";
    float updateLatency = 0.3f;
    bool updateFails = false;
    int failureCode = 1;
    std::string failureMessage = "consent information update failed";
    bool formAvailable = true;
    float formLoadLatency = 0.2f;
    /// The headless answer to a shown form: "accept", "decline", "partial" (some purposes) or "none"
    /// (wait for a press).
    std::string formAnswer = "accept";
    /// The headless answer to the privacy-options form; empty: the same as formAnswer.
    std::string privacyOptionsAnswer;
    /// Seconds the form stays up before the headless answer.
    float formAnswerDelay = 1.f;
    bool privacyOptionsRequired = true;
};

/// Everything the stand-ins simulate.
struct SdkSimulationSettings {
    uint32_t seed = 1;
    std::string deviceId = "local-device";
    float initLatency = 0.2f;
    std::vector<AdapterSimulation> adapters;
    std::map<AdFormat, AdFormatSimulation> formats;
    ConsentSimulation consent;
    float remoteConfigFetchLatency = 1.f;

    const AdFormatSimulation& Format(AdFormat f) const;
};

/// The simulation settings: assets/sdk/simulation.json, overlaid by simulation.json in the data folder,
/// overlaid by the `--sdk-config` file. Safe from any thread.
class SdkSimulation {
public:
    static std::shared_ptr<const SdkSimulationSettings> Settings();
    /// `--sdk-config FILE`.
    static void SetConfigFile(const std::filesystem::path& path);
    /// The folder holding the sdk/ defaults (the game's assets folder).
    static void SetAssetsFolder(const std::filesystem::path& path);
    static std::filesystem::path AssetsFolder();
    /// Reads the files again on the next Settings().
    static void Reload();
    /// Tests: use these settings until the next Reload.
    static void Set(SdkSimulationSettings settings);
};

}  // namespace eng::sdk
