#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkSimulation.h"
#include "engine/sdk/SdkWorker.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

/// Simulation settings with no latency, full fill and two ready adapters and one broken one.
inline sdk::SdkSimulationSettings FastSimulation() {
    sdk::SdkSimulationSettings s;
    s.initLatency = 0.f;
    s.adapters = {
        {"sim.AdapterA", true, 0.1f}, {"sim.AdapterB", true, 0.2f}, {"sim.AdapterBroken", false, 0.f}};
    for (int i = 0; i <= static_cast<int>(sdk::AdFormat::MediumRectangle); ++i) {
        sdk::AdFormatSimulation f;
        f.loadLatency = 0.f;
        f.adLength = 1.f;
        s.formats[static_cast<sdk::AdFormat>(i)] = f;
    }
    s.consent.updateLatency = 0.f;
    s.consent.formLoadLatency = 0.f;
    s.consent.formAnswerDelay = 0.5f;
    s.remoteConfigFetchLatency = 0.f;
    return s;
}

/// Every SDK worker on the stepped clock while it lives, back on threads after.
class SteppedClockGuard {
public:
    SteppedClockGuard() { sdk::SdkWorker::UseSteppedClock(true); }
    ~SteppedClockGuard() { sdk::SdkWorker::UseSteppedClock(false); }
    SteppedClockGuard(const SteppedClockGuard&) = delete;
    SteppedClockGuard& operator=(const SteppedClockGuard&) = delete;
};

/// A fresh world and data folder (TestWorld points the platform at it), the SDKs stopped afterwards.
class SdkTest : public ::testing::Test {
protected:
    void SetUp() override { sdk::SdkSimulation::Set(FastSimulation()); }
    void TearDown() override {
        sdk::ShutdownSdks();
        sdk::SdkSimulation::SetConfigFile({});
        sdk::SdkSimulation::SetAssetsFolder(HOMEDAY_ASSETS_DIR);
        Reachability::SetOverride(std::nullopt);
        Preferences::Close();
    }
    void Simulate(const std::function<void(sdk::SdkSimulationSettings&)>& change) {
        auto s = FastSimulation();
        change(s);
        sdk::SdkSimulation::Set(s);
    }
    /// Steps frames until `done`, for at most `seconds` of wall time (the SDK threads are real).
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
        return tw.StepUntil(done, seconds);
    }

    TestWorld tw;
};

}  // namespace eng::test
