/*
 * Drives the start-up path: the consent flow, the plugin timeline that follows it, and a full
 * start from scene 0. Consent answers arrive through a callback that stamps them with game time,
 * and the tests compare those stamps or the number of answers. The SDK side can answer on real
 * threads while game time moves only when the world is stepped, so waits are either counted steps
 * or pumping until a condition holds. Much of the state is static, such as the kit flags, SDK
 * simulation and reachability, so tests that loop over cases reset it before each one.
 */
#include <chrono>
#include <thread>

#include "engine/scene/SceneManager.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/time/Time.h"
#include "game/services/PrivacyConsentManager.h"
#include "game/services/SolarEngineProvider.h"
#include "game/services/ZelkCrosspromotionsManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

// Holds the recorded answers in the fixture rather than in a test body, because a consent callback
// can run again on a retry long after the call that passed it has returned.
class Startup : public ServicesTest {
protected:
    struct Outcome {
        bool consent;
        bool tracking;
        // Game time rather than wall time, so that gaps between retries can be compared exactly.
        float at;
    };
    /// A consent flow with its callback answers, stamped with the game time they came at.
    PrivacyConsentManager& RunConsent() {
        auto& m = PrivacyConsentManager::Instance();
        m.GetConsent(false, [this](bool consent, bool tracking) {
            outcomes.push_back({consent, tracking, eng::Time::time()});
        });
        return m;
    }
    std::vector<Outcome> outcomes;
};

// Each case gets a fresh component and a reset SDK, so no consent carries over. The callback's two
// flags must match the fields on the component. Outside the area the consent flag is false while
// tracking is allowed, so the two must not be treated as one value.
TEST_F(Startup, ConsentStatusDecidesFlagsAnswersAndRetries) {
    struct Case {
        const char* name;
        std::function<void(eng::sdk::SdkSimulationSettings&)> simulate;
        bool inArea, consent, tracking;
        bool retries;
    };
    const Case cases[] = {
        {"not required", [](auto& s) { s.consent.status = "not_required"; }, false, false, true, false},
        {"form accepted", [](auto& s) { s.consent.status = "required"; }, true, true, true, false},
        {"form declined", [](auto& s) { s.consent.formAnswer = "decline"; }, true, false, false, false},
        {"form partly accepted", [](auto& s) { s.consent.formAnswer = "partial"; }, true, false, false,
         false},
        {"required, no form", [](auto& s) { s.consent.formAvailable = false; }, true, false, false, false},
        {"already obtained", [](auto& s) { s.consent.status = "obtained"; }, true, true, true, false},
        // Not known to be outside the area: nothing is granted.
        {"undetermined", [](auto& s) { s.consent.status = "unknown"; }, true, false, false, false},
        {"SDK error online", [](auto& s) { s.consent.updateFails = true; }, true, false, false, false},
        {"timeout", [](auto& s) { s.consent.updateLatency = 0.5f; }, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = eng::test::FastSimulation();
        c.simulate(sim);
        eng::sdk::SdkSimulation::Set(sim);
        // Forgets the status the previous case left behind; otherwise an obtained consent could
        // answer for the next case.
        eng::sdk::ConsentSdk::Reset();
        outcomes.clear();
        auto* host = tw.world().CreateObject("Consent")->AddComponent<PrivacyConsentManager>();
        host->GetConsent(false, [this](bool consent, bool tracking) {
            outcomes.push_back({consent, tracking, eng::Time::time()});
        });
        if (std::string(c.name) == "timeout") {
            // Game time outruns the slow answer; the timeout must win and the late answer change nothing.
            tw.StepSeconds(10.1f);
            ASSERT_TRUE(host->isConsentFlowCompleted());
            // Lets the slow answer finish on the SDK side first. The two frames after it give the
            // main thread a chance to take it, which is when a late answer could wrongly add a
            // second outcome.
            ASSERT_TRUE(eng::sdk::ConsentSdk::WaitIdle());
            tw.Step(2);
        } else {
            ASSERT_TRUE(PumpUntil([&] { return !outcomes.empty(); }));
        }
        // Five seconds is longer than the first offline retry delay of 4 s, so a retry started in
        // one of these cases would show up as a second outcome.
        tw.StepSeconds(5.f);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].consent, c.consent);
        EXPECT_EQ(outcomes[0].tracking, c.tracking);
        EXPECT_EQ(host->IsGDPRArea, c.inArea);
        EXPECT_EQ(host->HasObtainedUserConsent, c.consent);
        EXPECT_EQ(host->IsTrackingAllowed, c.tracking);
        // The handler is compared with the negated consent flag: it is dropped once consent is
        // given and stays set in every case that ends without it, including the one outside the
        // area.
        EXPECT_EQ(static_cast<bool>(host->OnConsentUpdated), !c.consent) << "kept only without consent";
        tw.world().DestroyImmediate(&host->gameObject());
    }
}

// Runs the flow twice on the same instance: first with a known status, then with a failing update.
// An earlier not_required still counts as outside the area with consent in force, while an earlier
// obtained falls back to inside the area without consent.
TEST_F(Startup, AFailedStatusRequestKeepsOnlyAnOutsideTheAreaAnswer) {
    for (const char* known : {"not_required", "obtained"}) {
        SCOPED_TRACE(known);
        eng::sdk::ConsentSdk::Reset();
        auto sim = eng::test::FastSimulation();
        sim.consent.status = known;
        eng::sdk::SdkSimulation::Set(sim);
        RunConsent();
        ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 1; }));
        sim.consent.updateFails = true;
        eng::sdk::SdkSimulation::Set(sim);
        RunConsent();
        // Waits for the second answer by count, since the first one is still in the list. The list
        // is emptied at the end of the loop so the counts 1 and 2 hold for the next status too.
        ASSERT_TRUE(PumpUntil([&] { return outcomes.size() == 2; }));
        const bool outside = std::string(known) == "not_required";
        EXPECT_EQ(ZelkCoreSDK::HasGDPRConsent(), outside);
        EXPECT_EQ(ZelkCoreSDK::IsGDPRArea(), !outside);
        outcomes.clear();
    }
}

// With no network each attempt answers at once without consent, and the wait before the next one
// grows by 4 s. The answers therefore fall at about 0, 4, 12 and 24 s after the first.
TEST_F(Startup, OfflineConsentRetriesAfterFourEightAndTwelveSeconds) {
    eng::Reachability::SetOverride(eng::NetworkReachability::NotReachable);
    RunConsent();
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() >= 4; }, 10.0));
    for (const auto& o : outcomes)
        EXPECT_FALSE(o.consent || o.tracking);
    const float expected[] = {4.f, 8.f, 12.f};
    // Compares neighbouring answers, not the distance from the start: outcome 1 minus outcome 0 is
    // 4 s, 2 minus 1 is 8 s, 3 minus 2 is 12 s.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(outcomes[i + 1].at - outcomes[i].at, expected[i], 0.1f) << i;

    // Back online, the next retry calls the same start-up callback with the real answer.
    eng::Reachability::SetOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(PumpUntil([&] { return outcomes.size() >= 5; }, 10.0));
    // The fifth answer need not be the one with consent, so this waits until the latest one has
    // it.
    ASSERT_TRUE(PumpUntil([&] { return outcomes.back().consent; }, 10.0));
}

// Samples the managers once per frame and records the first frame in which each has started. Times
// are relative to the call that starts the timeline, and 0.05 s of tolerance covers the frame
// grid.
TEST_F(Startup, TimelineStepsFallAtTheirTimesWithAndWithoutAttribution) {
    struct Case {
        bool useSolar;
        float ads, attribution, initComplete, crossPromotion;
    };
    // Attribution adds a step at 4.5 s and pushes what follows back by 1.5 s: init-complete from
    // 7.5 to 9 s and cross promotion from 9.5 to 11 s. Ads stay at 3 s. An attribution time of -1
    // means the provider must not appear at all.
    const Case cases[] = {{false, 3.f, -1.f, 7.5f, 9.5f}, {true, 3.f, 4.5f, 9.f, 11.f}};
    for (const auto& c : cases) {
        ResetKitStatics();
        ZelkCoreSDK::coreSettings()->useSolarEngine = c.useSolar;
        ZelkCoreSDK::coreSettings()->solarAndroidKey = "test-app-key";
        auto* host = tw.world().CreateObject("Init")->AddComponent<PluginsInitializer>();
        // Unlike the sampled times below, this is absolute game time, so t0 is subtracted in the
        // check.
        float initAt = -1.f;
        auto* probe = tw.world().CreateObject("Probe");
        PluginsInitializer::OnInitComplete.Attach(probe, [&] { initAt = eng::Time::time(); });
        const float t0 = eng::Time::time();
        host->InitializeThirdPartyPlugins(false);
        float adsAt = -1.f, solarAt = -1.f, cpAt = -1.f;
        // Runs past the latest expected step, 11 s, so a step that comes late is still recorded
        // and reported with its real time.
        while (eng::Time::time() - t0 < 12.f) {
            tw.Step();
            const float t = eng::Time::time() - t0;
            if (adsAt < 0 && ZelkAdsManager::TryInstance() && ZelkAdsManager::TryInstance()->isInitialized())
                adsAt = t;
            if (solarAt < 0 && SolarEngineProvider::TryInstance()) solarAt = t;
            // The first init call is what counts here; the manager merely existing is not enough.
            if (cpAt < 0 && ZelkCrosspromotionsManager::TryInstance() &&
                ZelkCrosspromotionsManager::TryInstance()->initCalls() > 0)
                cpAt = t;
        }
        EXPECT_NEAR(adsAt, c.ads, 0.05f) << c.useSolar;
        EXPECT_NEAR(solarAt, c.attribution, 0.05f) << c.useSolar;
        EXPECT_NEAR(initAt - t0, c.initComplete, 0.05f) << c.useSolar;
        EXPECT_NEAR(cpAt, c.crossPromotion, 0.05f) << c.useSolar;
        // A manager left over from this case would be seen in the first frame of the next one and
        // spoil its times.
        for (auto* o : tw.world().RootObjects())
            tw.world().DestroyImmediate(o);
    }
}

// Of the four calls, both without consent start a run and the first with consent starts a third.
// The second with consent is refused and logged, which gives 3 runs.
TEST_F(Startup, RunsWithoutConsentRepeatButConsentStartsOnlyOneMore) {
    ZelkCoreSDK::Instance().AllowDebugging(true);
    auto& init = PluginsInitializer::Instance();
    init.InitializeThirdPartyPlugins(false);
    init.InitializeThirdPartyPlugins(false);
    init.InitializeThirdPartyPlugins(true);
    init.InitializeThirdPartyPlugins(true);
    EXPECT_EQ(init.timelineRuns(), 3);
    EXPECT_TRUE(tw.log().Saw("pluginsInitFlag is true, ignoring..."));

    int calls = 0;
    auto* probe = tw.world().CreateObject("Probe");
    PluginsInitializer::OnInitComplete.Attach(probe, [&] { ++calls; });
    // Long enough for the slower timeline, whose init-complete falls at 9 s, so each of the three
    // runs has had time to reach it.
    tw.StepSeconds(12.f);
    EXPECT_EQ(calls, 1) << "init-complete once, however many runs reach it";

    // Stands for an object created after start-up has finished. Its handler must run inside the
    // subscribe call, with no frame in between.
    struct Late : eng::Behaviour {
        int heard = 0;
        void OnInit() { ++heard; }
    };
    auto* late = tw.world().CreateObject("Late")->AddComponent<Late>();
    PluginsInitializer::SubscribeOnInitFinishedEvent(late, &Late::OnInit);
    EXPECT_EQ(late->heard, 1) << "a late subscriber is called at once";
    EXPECT_EQ(calls, 1) << "earlier handlers are not called again";
}

TEST_F(Startup, UpdateConsentOutsideTheAreaAnswersAtOnceWithoutAForm) {
    SetConsent(false, false, true);
    bool called = false;
    PluginsInitializer::Instance().UpdateConsent([&] { called = true; });
    // Checked before any frame is stepped: the answer has to come inside the call itself.
    EXPECT_TRUE(called);
    tw.Step(3);
    EXPECT_FALSE(eng::sdk::ConsentFormOverlay::showing());
}

// Starts from scene 0 in its own world, once with a network and once without. Both must load scene
// 1 exactly once and finish initialization; only the online start may open the consent form, and
// only once.
TEST_F(Startup, FreshStartShowsTheFormAndLoadsTheSplashOnceOnlineAndOffline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        eng::test::TestWorld world;
        eng::sdk::ShutdownSdks();
        // Clears the kit flags left by the fixture and by the previous pass, so that isInitialized
        // at the end proves this start and not an earlier one.
        ResetKitStatics();
        eng::Reachability::SetOverride(online ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : eng::NetworkReachability::NotReachable);
        std::vector<int> loaded;
        int formsOpened = 0;
        auto* probe = world.world().CreateObject("Probe");
        // Scene 1 replaces scene 0 during the test. The probe owns the handlers below and has to
        // outlive that change to go on counting.
        world.world().DontDestroyOnLoad(probe);
        eng::SceneManager::sceneLoaded.Attach(probe,
                                              [&](int index, std::string) { loaded.push_back(index); });
        eng::sdk::ConsentFormOverlay::onOpened.Attach(probe, [&] { ++formsOpened; });
        ASSERT_TRUE(world.LoadScene(0));
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ends after 40 s of game time, or after 10 s of real time if the world runs slowly, so it
        // cannot hang.
        while (eng::Time::time() < 40.f && std::chrono::steady_clock::now() < end) {
            world.Step();
            // A short real pause per frame gives the SDK threads time to answer; without it game
            // time would race far ahead of them.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), 1), 1);
        EXPECT_EQ(formsOpened, online ? 1 : 0);
        EXPECT_TRUE(ZelkCoreSDK::isInitialized);
        // The handlers capture this pass's local counters by reference, so they are removed before
        // those go out of scope.
        eng::sdk::ConsentFormOverlay::onOpened.DetachOwner(probe);
        eng::SceneManager::sceneLoaded.DetachOwner(probe);
    }
}

}  // namespace
}  // namespace game::test
