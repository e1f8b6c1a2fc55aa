#pragma once

#include <string>

#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/SdkSimulation.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// Starts the analytics stand-in with one remote value. Its answers come from its own thread, so
/// frames run until they are in, within a bound; false when they never came.
inline bool DeliverRemoteValue(eng::test::TestWorld& tw, const std::string& key, const std::string& value) {
    eng::sdk::SdkSimulationSettings fast;
    fast.initLatency = 0.f;
    fast.remoteConfigFetchLatency = 0.f;
    eng::sdk::SdkSimulation::Set(fast);
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride(key, value);
    eng::sdk::GameAnalyticsSdk::Initialize(true);
    return tw.StepUntil([] { return eng::sdk::GameAnalyticsSdk::IsRemoteConfigsReady(); });
}

}  // namespace game::test
