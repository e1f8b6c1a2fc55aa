#pragma once

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/time/Time.h"
#include "game/services/AdmobMediationProvider.h"
#include "game/services/AdmobMediationProviderTypes.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {

/// A table row's name as a test name.
inline std::string CaseName(std::string name) {
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

/// One ad event the provider sent, with the game time it was sent at.
struct AdStep {
    ZelkAdType type;
    ZelkAdAction action;
    std::string placement;
    std::string miscTag;
    float time;
};

/// A show the provider handed to the failover.
struct Failover {
    ZelkAdType type;
    ResponseCallback<bool> closed;
    ResponseCallback<bool> reward;
};

/// Every answer a show's callbacks were given, in order ("reward:1", "closed:0").
struct Answers {
    std::vector<std::string> log;
    ResponseCallback<bool> Closed() {
        return [this](bool v) { log.push_back(std::string("closed:") + (v ? "1" : "0")); };
    }
    ResponseCallback<bool> Reward() {
        return [this](bool v) { log.push_back(std::string("reward:") + (v ? "1" : "0")); };
    }
};

/// The provider on the SDK stand-in without latency. Frames wait for the SDK thread after each step,
/// so whatever it answers is queued for the next frame and runs are repeatable.
class MediationTest : public ServicesTest {
protected:
    MediationTest() {
        RegisterAdmobMediationProvider();
        ZelkCoreLog::SetAnalyticsDebugging(true);
        ZelkAnalyticsManager::OnLogAdActionEvent.Attach(this, [this](CustomAdActionEventArgs a) {
            steps.push_back({a.adType, a.adAction, a.placement, a.miscTag, eng::Time::time()});
        });
    }
    ~MediationTest() override {
        eng::sdk::AdOverlay::SetAutoClose(true);
        eng::sdk::AdOverlay::Reset();
        eng::Time::SetTimeScale(1.f);
        ZelkAdsManager::UnregisterProvider(SupportedMediations::GoogleMobileAds);
    }

    ZelkCoreSettings& Settings() { return *ZelkCoreSDK::coreSettings(); }
    AdmobMediationProvider& P() { return AdmobMediationProvider::Instance(); }
    void Simulate(const std::function<void(eng::sdk::SdkSimulationSettings&)>& change) {
        auto s = eng::test::FastSimulation();
        change(s);
        eng::sdk::SdkSimulation::Set(s);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tw.Step();
            eng::sdk::AdsSdk::WaitIdle(2.f);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.f))); }

    /// The provider started with recording callbacks; true once the SDK reported a ready adapter.
    bool Start() {
        P().Initialize(
            true, true, [this](AdsProvider*) { ++initCalls; },
            [this](ZelkAdType t, AdsProvider*, ResponseCallback<bool> closed, ResponseCallback<bool> reward) {
                failovers.push_back({t, std::move(closed), std::move(reward)});
            });
        Frames(2);
        return P().isInitialized;
    }
    /// One first-call load of the type, waited out.
    bool Load(ZelkAdType type) {
        P().RequestAdInternal(type, true);
        Seconds(1.1f);
        return P().IsAdLoaded(type, false);
    }
    int Count(ZelkAdType type, ZelkAdAction action) const {
        int n = 0;
        for (const auto& s : steps)
            n += s.type == type && s.action == action;
        return n;
    }
    /// Game times of the load routines of the type that sent their request.
    std::vector<float> RequestTimes(ZelkAdType type) const {
        std::vector<float> out;
        for (const auto& s : steps)
            if (s.type == type && s.action == ZelkAdAction::Request) out.push_back(s.time);
        return out;
    }

    std::vector<AdStep> steps;
    std::vector<Failover> failovers;
    int initCalls = 0;
};

}  // namespace game::test
