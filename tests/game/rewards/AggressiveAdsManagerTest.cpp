/*
 * Checks when the gate for aggressive ads opens, given remote values, the launch kind, the
 * onboarding state and ads already shown. Each case runs in a new world: remote values are
 * delivered first, then a gate is created and told to read them, then second ticks are raised by
 * hand and the gate is queried at chosen counts. No real time has to pass for the ticks. Much of
 * the state involved is static, so each case ends by putting it back.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/SdkSimulation.h"
#include "game/framework/EventManager.h"
#include "game/rewards/AggressiveAdsManager.h"
#include "game/services/ZelkCorePrefs.h"
#include "tests/support/TestWorld.h"

namespace game::test {
namespace {

/// Delivers every remote value at once; frames run until the stand-in's thread has them.
bool DeliverRemoteValues(eng::test::TestWorld& tw, const std::map<std::string, std::string>& values) {
    // With both latencies at zero the values arrive as soon as the fetch has run. The settings and
    // overrides are in place before Initialize, so the fetch it starts can already see them.
    eng::sdk::SdkSimulationSettings fast;
    fast.initLatency = 0.f;
    fast.remoteConfigFetchLatency = 0.f;
    eng::sdk::SdkSimulation::Set(fast);
    for (const auto& [key, value] : values)
        eng::sdk::GameAnalyticsSdk::SetRemoteOverride(key, value);
    eng::sdk::GameAnalyticsSdk::Initialize(true);
    return tw.StepUntil([] { return eng::sdk::GameAnalyticsSdk::IsRemoteConfigsReady(); });
}

// Without a usable spacing the gate needs 180 ticks, hence the pairs at 179 and 180. On a first
// launch FLaggAdTimer takes precedence over aggAdTimer: with 300 and 120 the gate is still closed
// at 120 and opens at 300. Spacings such as 12.5, abc and 0 are passed over in favour of the
// default.
TEST(AggressiveAdsManagerTest, Gate_OpensAfterTheRemoteSpacingOfCountedRealSeconds) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> remote;
        bool firstLaunch;
        std::optional<bool> onboarded;  // nullopt: no onboarding answers
        int adShownAtTick;              // -1: none
        std::vector<std::pair<int, bool>> readyAfterTicks;
    } cases[] = {
        {"switch absent", {}, false, true, -1, {{181, false}, {400, false}}},
        {"switch not 1", {{"canShwAgg", "2"}}, false, true, -1, {{181, false}}},
        {"switch on, defaults", {{"canShwAgg", "1"}}, false, true, -1, {{179, false}, {180, true}}},
        {"no onboarding in the scene counts as done",
         {{"canShwAgg", "1"}},
         false,
         std::nullopt,
         -1,
         {{180, true}}},
        {"onboarding unfinished counts nothing", {{"canShwAgg", "1"}}, false, false, -1, {{400, false}}},
        {"an ad at 170 s restarts the count",
         {{"canShwAgg", "1"}},
         false,
         true,
         170,
         {{180, false}, {349, false}, {350, true}}},
        {"first launch waits for its own spacing",
         {{"canShwAgg", "1"}, {"FLaggAdTimer", "300"}, {"aggAdTimer", "120"}},
         true,
         true,
         -1,
         {{120, false}, {299, false}, {300, true}}},
        {"first launch without its key takes the spacing",
         {{"canShwAgg", "1"}, {"aggAdTimer", "60"}},
         true,
         true,
         -1,
         {{59, false}, {60, true}}},
        {"later launches ignore the first-launch spacing",
         {{"canShwAgg", "1"}, {"FLaggAdTimer", "300"}, {"aggAdTimer", "120"}},
         false,
         true,
         -1,
         {{120, true}}},
        {"a spacing that is not whole is ignored",
         {{"canShwAgg", "1"}, {"aggAdTimer", "12.5"}, {"FLaggAdTimer", "abc"}},
         true,
         true,
         -1,
         {{179, false}, {180, true}}},
        {"a spacing under a second is ignored",
         {{"canShwAgg", "1"}, {"aggAdTimer", "0"}},
         false,
         true,
         -1,
         {{179, false}, {180, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TestWorld tw;
        // Only the case's own values: the shipped defaults would fill the keys a case leaves out.
        const auto shippedAssets = eng::sdk::SdkSimulation::AssetsFolder();
        eng::sdk::SdkSimulation::SetAssetsFolder(tw.dataDir());
        // The launch kind is set before the gate is created and reads its values, because it
        // decides which spacing applies.
        ZelkCorePrefs::Instance().isFirstLaunch = c.firstLaunch;
        if (c.onboarded)
            EventManager::TutorialOnboarding::IsTutorialCompleted.Attach(&tw, [&c] { return *c.onboarded; });
        ASSERT_TRUE(DeliverRemoteValues(tw, c.remote));
        auto* gate = tw.world().CreateObject("Gate")->AddComponent<AggressiveAdsManager>();
        // The values must have arrived by now, which is why delivery is asserted first.
        gate->GetRemoteConfigValue();
        // A missing answer is turned into true and so fails the check. The later query uses the
        // opposite of the expected value for the same reason, so a gate that does not answer
        // cannot pass.
        EXPECT_FALSE(AggressiveAdsManager::IsAggressiveAdReady.Raise().value_or(true)) << "at the start";
        // The count carries on from one checkpoint to the next, so the tick numbers in a case are
        // totals from the start and must be in rising order.
        int tick = 0;
        for (const auto& [until, ready] : c.readyAfterTicks) {
            for (; tick < until; ++tick) {
                // The ad comes before the tick with the same index. With 170, the gate has counted
                // 170 ticks when the count restarts, so it has 179 at tick 349 and reaches 180 at
                // tick 350.
                if (tick == c.adShownAtTick) EventManager::AdEvents::OnAdShown.Raise();
                EventManager::Timer::OnTickRealTime.Raise();
            }
            EXPECT_EQ(AggressiveAdsManager::IsAggressiveAdReady.Raise().value_or(!ready), ready)
                << "after " << until;
        }
        EventManager::TutorialOnboarding::IsTutorialCompleted.DetachOwner(&tw);
        // The gate is destroyed before the check below, which shows that its query handler goes
        // with it and cannot answer in the next case.
        tw.world().DestroyImmediate(&gate->gameObject());
        EXPECT_FALSE(AggressiveAdsManager::IsAggressiveAdReady.HasHandlers())
            << "a gone gate answers nothing";
        // The SDK is shut down so that the next case can initialise it again and fetch its own
        // values.
        eng::sdk::GameAnalyticsSdk::Shutdown();
        eng::sdk::SdkSimulation::SetAssetsFolder(shippedAssets);
        ZelkCorePrefs::ResetInstance();
    }
}

}  // namespace
}  // namespace game::test
