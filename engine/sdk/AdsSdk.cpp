/*
 * Simulates an ads SDK: initialisation and loads are scheduled on one worker with latencies from
 * SdkSimulation, and their callbacks run there. The State behind S() keeps the configuration,
 * consent, random generator and response counter under one mutex, while the app state is atomic. A
 * load draws a fill or a failure, and on a fill picks an adapter whose recorded consent decides
 * personalisation. Load and initialisation callbacks run after the mutex is released, so they may
 * take it again through AdsSdk. Shutdown stops the worker and resets the state.
 */
#include "engine/sdk/AdsSdk.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "engine/sdk/SdkSimulation.h"

namespace eng::sdk {

namespace {

struct State {
    std::mutex mutex;
    bool initialized = false;
    RequestConfiguration configuration;
    // Seeded per run so fills repeat; touched on the SDK thread only.
    std::mt19937 random{1};
    bool seeded = false;
    uint64_t responses = 0;
    std::map<std::string, bool> networkConsent;
    std::atomic<AppState> appState{AppState::Foreground};
};

State& S() {
    static State s;
    return s;
}

// Failure codes can come from the simulation settings, so a number outside AdErrorCode is possible
// and gives "Ad failed".
const char* ErrorMessage(int code) {
    switch (static_cast<AdErrorCode>(code)) {
        case AdErrorCode::InternalError:
            return "Internal error";
        case AdErrorCode::InvalidRequest:
            return "Invalid request";
        case AdErrorCode::NetworkError:
            return "Network error";
        case AdErrorCode::NoFill:
            return "No fill";
        case AdErrorCode::AlreadyShown:
            return "The ad has already been shown";
        case AdErrorCode::NotReady:
            return "The ad is not ready";
    }
    return "Ad failed";
}

}  // namespace

SdkWorker& AdsSdk::worker() {
    static SdkWorker w("ads");
    return w;
}

void AdsSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    auto sim = SdkSimulation::Settings();
    Log::Info("Ads: initialising {} adapters", sim->adapters.size());
    worker().Schedule(sim->initLatency, [sim, onComplete = std::move(onComplete)] {
        InitializationStatus status;
        // Statuses are keyed by class name, so a repeated name keeps its last entry.
        // Initialisation completes even when an adapter is not ready; the status map carries that.
        for (const auto& a : sim->adapters)
            status[a.className] = {a.ready ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady,
                                   a.ready ? "Ready" : "Adapter failed to initialise", a.latency};
        {
            // The lock covers only the flag: the mutex is not recursive, so a callback that asked
            // initialized() under it would deadlock.
            std::lock_guard lock(S().mutex);
            S().initialized = true;
        }
        if (onComplete) onComplete(status);
    });
}

bool AdsSdk::initialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

void AdsSdk::SetRequestConfiguration(RequestConfiguration configuration) {
    std::lock_guard lock(S().mutex);
    Log::Info("Ads: request configuration with {} test devices", configuration.testDeviceIds.size());
    S().configuration = std::move(configuration);
}

RequestConfiguration AdsSdk::requestConfiguration() {
    std::lock_guard lock(S().mutex);
    return S().configuration;
}

bool AdsSdk::IsTestDevice() {
    auto id = SdkSimulation::Settings()->deviceId;
    std::lock_guard lock(S().mutex);
    const auto& ids = S().configuration.testDeviceIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AdsSdk::SetNetworkConsent(const std::string& adapterClassName, bool personalisedAds) {
    std::lock_guard lock(S().mutex);
    // Overwrites an earlier answer. A load looks consent up when it fills, so a change also
    // reaches loads scheduled but not yet run.
    S().networkConsent[adapterClassName] = personalisedAds;
    Log::Info("Ads: {} consent {}", adapterClassName, personalisedAds ? "granted" : "denied");
}

std::optional<bool> AdsSdk::networkConsent(const std::string& adapterClassName) {
    std::lock_guard lock(S().mutex);
    auto it = S().networkConsent.find(adapterClassName);
    // No entry means the network was never told, which callers can tell apart from a stored
    // denial.
    if (it == S().networkConsent.end()) return std::nullopt;
    return it->second;
}

void AdsSdk::Shutdown() {
    // The worker is stopped ahead of the reset, since a task running after it could set
    // initialized or seeded again.
    worker().Stop();
    std::lock_guard lock(S().mutex);
    S().initialized = false;
    S().configuration = {};
    // Makes the next load reseed the generator, so the sequence of draws starts over.
    S().seeded = false;
    S().responses = 0;
    S().networkConsent.clear();
    S().appState = AppState::Foreground;
    AppStateNotifier::appStateChanged.Clear();
}

bool AdsSdk::WaitIdle(float timeoutSeconds) {
    return worker().WaitIdle(timeoutSeconds);
}
bool AdsSdk::OnSdkThread() {
    return worker().OnWorkerThread();
}

void AdsSdk::SimulateLoad(AdFormat format, const std::string& adUnitId,
                          std::function<void(std::optional<AdError>, ResponseInfo)> done) {
    auto sim = SdkSimulation::Settings();
    // Test-device status is settled at the request, not when the load finishes.
    bool testAd = IsTestDevice();
    const AdFormatSimulation& f = sim->Format(format);
    worker().Schedule(f.loadLatency, [sim, format, adUnitId, testAd, done = std::move(done)] {
        const AdFormatSimulation& f = sim->Format(format);
        std::vector<const AdapterSimulation*> ready;
        for (const auto& a : sim->adapters)
            if (a.ready) ready.push_back(&a);
        ResponseInfo info;
        std::optional<AdError> error;
        {
            std::lock_guard lock(S().mutex);
            auto& rng = S().random;
            if (!S().seeded) {
                rng.seed(sim->seed);
                S().seeded = true;
            }
            info.responseId = "sim-" + std::to_string(++S().responses);
            info.testAd = testAd;
            // A fill needs a roll below fillRate: at 0.75 a roll of 0.74 fills and 0.75 fails, and
            // a rate of 0 never fills. The roll is drawn even when no adapter is ready.
            float roll = std::uniform_real_distribution<float>(0.f, 1.f)(rng);
            if (ready.empty() || roll >= f.fillRate) {
                // Without a ready adapter the code stays NoFill; after a failed roll one of the
                // format's failure codes, if it has some, is picked with equal chance.
                int code = static_cast<int>(AdErrorCode::NoFill);
                if (!ready.empty() && !f.failureCodes.empty())
                    code = f.failureCodes[std::uniform_int_distribution<size_t>(
                        0, f.failureCodes.size() - 1)(rng)];
                error = AdError{code, ErrorMessage(code)};
            } else {
                info.mediationAdapterClassName =
                    ready[std::uniform_int_distribution<size_t>(0, ready.size() - 1)(rng)]->className;
                // A network that was never told the user's consent may not personalise.
                auto consent = S().networkConsent.find(info.mediationAdapterClassName);
                info.personalised = consent != S().networkConsent.end() && consent->second;
            }
        }
        if (error)
            Log::Debug("Ads: {} load for {} failed: {}", ToString(format), adUnitId, ToString(*error));
        else
            // Info, so a run's log shows whether each fill could be personalised.
            Log::Info("Ads: {} loaded for {} from {} ({})", ToString(format), adUnitId,
                      info.mediationAdapterClassName,
                      info.personalised ? "personalised" : "non-personalised");
        // On failure info still carries the response id and the test flag, but no adapter name.
        done(error, info);
    });
}

AdValue AdsSdk::PaidValue(AdFormat format, const ResponseInfo& response) {
    const AdFormatSimulation& f = SdkSimulation::Settings()->Format(format);
    // Value, currency and precision come from the format's settings; the adapter and
    // personalisation come from the load that filled the ad.
    return {f.valueMicros, f.currency, f.precision, response.mediationAdapterClassName,
            response.personalised};
}

void AppStateNotifier::Notify(AppState state) {
    // The exchange stores the new state and returns the old one in a single step, so repeated
    // reports of the same state raise nothing.
    if (S().appState.exchange(state) == state) return;
    // Handlers get the state of this change; state() may already return a later one when the
    // worker raises it.
    AdsSdk::worker().Post([state] { appStateChanged.Raise(state); });
}

AppState AppStateNotifier::state() {
    return S().appState;
}

}  // namespace eng::sdk
