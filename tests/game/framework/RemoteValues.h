#pragma once

#include <chrono>
#include <string>
#include <thread>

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
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!eng::sdk::GameAnalyticsSdk::IsRemoteConfigsReady() && std::chrono::steady_clock::now() < end) {
        tw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return eng::sdk::GameAnalyticsSdk::IsRemoteConfigsReady();
}

}  // namespace game::test
