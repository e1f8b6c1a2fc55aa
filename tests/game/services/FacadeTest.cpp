/*
 * Exercises the static entry points of the kit through its start-up. Loading scene 0 starts the
 * facade, the plugin initializer appears after a short delay, and the tests raise init-complete by
 * hand to open the gate. Before that event the gated calls answer false or are dropped; after it
 * they pass through, and the bootstrap moves on to scene 1. The event subscriptions are tested
 * separately: a new subscriber hears the known state at once, and subscribing twice does not
 * double later calls.
 */
#include "engine/scene/SceneManager.h"
#include "game/services/AdmobMediationProviderTypes.h"
#include "game/services/ZelkCLowMemoryHandler.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

/// Counts the calls a kit subscription makes.
class Listener : public eng::Behaviour {
public:
    int updates = 0;
    std::vector<bool> statuses;
    void OnRemoteConfigs() { ++updates; }
    void OnStatus(bool s) { statuses.push_back(s); }
};

class Facade : public ServicesTest {
protected:
    /// The bootstrap scene up to the point where the kit waits for init-complete.
    void StartBootstrap() {
        ASSERT_TRUE(tw.LoadScene(0));
        // Longer than the 0.75 s start delay. A failing ASSERT in this helper ends the helper, not
        // the test that called it.
        tw.StepSeconds(1.f);
        ASSERT_NE(PluginsInitializer::TryInstance(), nullptr);
        ASSERT_TRUE(PluginsInitializer::TryInstance()->initializeCalled());
    }
    Listener& MakeListener() { return *tw.world().CreateObject("Listener")->AddComponent<Listener>(); }
};

TEST_F(Facade, StartsTheKitThreeQuartersOfASecondAfterItsFirstFrame) {
    ASSERT_TRUE(tw.LoadScene(0));
    tw.Step();
    EXPECT_TRUE(tw.log().Saw("ZelkCore/ZelkCoreSDK: Starting ZelkCore sdk version : 0.7.0"));
    EXPECT_EQ(ZelkCoreLog::logLevel(), ZelkCoreLogLevel::DEBUG);
    // 0.6 s after the first frame is too early and 0.8 s is late enough, which brackets the 0.75 s
    // delay.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(PluginsInitializer::TryInstance(), nullptr);
    tw.StepSeconds(0.2f);
    ASSERT_NE(PluginsInitializer::TryInstance(), nullptr);
    EXPECT_TRUE(PluginsInitializer::TryInstance()->initializeCalled());
    ASSERT_NE(ZelkCLowMemoryHandler::TryInstance(), nullptr);
    EXPECT_TRUE(ZelkCLowMemoryHandler::TryInstance()->initialized());
    // Starting the plugins is not the end of start-up; this flag waits for init-complete.
    EXPECT_FALSE(ZelkCoreSDK::isInitialized);
}

TEST_F(Facade, MissingSettingsIsFatalAndTheKitNeverStarts) {
    eng::Assets::SetRoot(eng::test::FixturePath("game/services/assets"));
    // Drops what is already loaded, so that the settings are looked up under the new root and not
    // found in the cache.
    eng::Resources::Clear();
    tw.world().CreateObject("ZelkCoreSDK")->AddComponent<ZelkCoreSDK>();
    tw.StepSeconds(2.f);
    EXPECT_TRUE(tw.log().Saw("Can't find ZelkCoreSettings file."));
    EXPECT_FALSE(tw.log().Saw("Starting ZelkCore sdk version"));
    EXPECT_EQ(PluginsInitializer::TryInstance(), nullptr);
    // Raising the event by hand must not open the gate when the settings were missing.
    PluginsInitializer::RaiseInitComplete();
    EXPECT_FALSE(ZelkCoreSDK::isInitialized);
}

TEST_F(Facade, GatedCallsAnswerFalseOrDoNothingBeforeInitComplete) {
    // Outside the consent area, so no form and no earlier consent.
    auto sim = eng::test::FastSimulation();
    sim.consent.status = "not_required";
    // The simulation and the provider are in place before the bootstrap, so the kit starts with
    // them.
    eng::sdk::SdkSimulation::Set(sim);
    RegisterAdmobMediationProvider();
    // The destructor also runs when an ASSERT leaves the test early, so the provider does not stay
    // registered for later tests.
    struct Unregister {
        ~Unregister() { ZelkAdsManager::UnregisterProvider(SupportedMediations::GoogleMobileAds); }
    } unregister;
    StartBootstrap();
    ASSERT_TRUE(StartAnalytics());
    // With ads loaded, so only the gate can make the answers false.
    auto& ads = ZelkAdsManager::Instance();
    // The second condition ends the wait as soon as init-complete arrives, because with the gate
    // open the checks below would show nothing.
    ASSERT_TRUE(PumpUntil(
        [&] { return (ads.IsInterstitalAdReady() && ads.IsRewardedAdReady()) || ZelkCoreSDK::isInitialized; },
        10.0));
    ASSERT_FALSE(ZelkCoreSDK::isInitialized) << "the ads loaded too late for this check";

    std::vector<std::string> calls;
    ZelkCoreSDK::ShowInterstitialAd([&](bool shown) { calls.push_back(shown ? "i:true" : "i:false"); },
                                    "Test");
    ZelkCoreSDK::ShowRewardedAd([&](bool r) { calls.push_back(r ? "r:true" : "r:false"); },
                                [&](bool shown) { calls.push_back(shown ? "d:true" : "d:false"); }, "Test");
    // A refused rewarded ad still answers both of its callbacks, the reward one first.
    EXPECT_EQ(calls, (std::vector<std::string>{"i:false", "r:false", "d:false"}));
    EXPECT_FALSE(ZelkCoreSDK::IsInterstitalAdReady());
    EXPECT_FALSE(ZelkCoreSDK::IsRewardedAdReady());
    bool consentCallback = false;
    ZelkCoreSDK::UpdateGDPRConsent([&] { consentCallback = true; });
    EXPECT_FALSE(consentCallback);
    // Dropped, not queued: its count is still 0 after init-complete, while the late event is
    // logged once.
    ZelkCoreSDK::LogDesignEvent("Gameplay:Early");

    // Never held back.
    ZelkCoreSDK::HideBannerAd();
    ZelkCoreSDK::HideNativeAd();
    ZelkCoreSDK::SkipAppOpenAdForOneTime();
    EXPECT_TRUE(ZelkAdsManager::Instance().skipAppOpenOnce());
    EXPECT_TRUE(ZelkCoreSDK::HasGDPRConsent());
    EXPECT_FALSE(ZelkCoreSDK::IsGDPRArea());
    // The default passed is "9", so "3" shows that the configured value is already readable before
    // init-complete.
    EXPECT_EQ(ZelkCoreSDK::GetRemoteConfigsValueAsString("rAdFillTimer", "9"), "3");

    PluginsInitializer::RaiseInitComplete();
    EXPECT_TRUE(ZelkCoreSDK::isInitialized);
    ZelkCoreSDK::LogDesignEvent("Gameplay:Late");
    // The callback now runs even though the update itself is turned down with a log line.
    ZelkCoreSDK::UpdateGDPRConsent([&] { consentCallback = true; });
    EXPECT_TRUE(consentCallback);
    EXPECT_TRUE(tw.log().Saw("Do not call UpdateConsent if consent is not obtained earlier."));

    const auto events = DesignEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Gameplay:Late"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Gameplay:Early"), 0);
}

TEST_F(Facade, BootstrapLoadsSceneOneOnceAfterInitComplete) {
    std::vector<int> loaded;
    auto* probe = tw.world().CreateObject("Probe");
    // The probe has to survive the scene change, or its handler would be gone before scene 1
    // reports.
    tw.world().DontDestroyOnLoad(probe);
    eng::SceneManager::sceneLoaded.Attach(probe, [&](int index, std::string) { loaded.push_back(index); });
    StartBootstrap();
    // Forgets the load of scene 0. The 5 s that follow show that scene 1 waits for the event and
    // not for a timer.
    loaded.clear();
    tw.StepSeconds(5.f);
    EXPECT_TRUE(loaded.empty());

    PluginsInitializer::RaiseInitComplete();
    // Raised a second time on purpose: scene 1 must still load once.
    PluginsInitializer::RaiseInitComplete();
    tw.StepSeconds(1.f);
    EXPECT_EQ(loaded, std::vector<int>{1});
    EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(ZelkCoreSDK::TryInstance(), nullptr) << "the facade outlives the bootstrap scene";
    EXPECT_TRUE(ZelkCoreSDK::isInitialized);
}

TEST_F(Facade, RemoteConfigSubscribersHearEveryUpdateOnce) {
    Listener& early = MakeListener();
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(&early, &Listener::OnRemoteConfigs);
    // Repeats the same subscription. No values have arrived yet, so neither call brings an
    // immediate callback.
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(&early, &Listener::OnRemoteConfigs);
    EXPECT_EQ(early.updates, 0);
    ASSERT_TRUE(StartAnalytics());
    const int afterFirst = early.updates;
    // Start-up may report more than once, so the later checks count from this number.
    EXPECT_GE(afterFirst, 1);

    Listener& late = MakeListener();
    ZelkCoreSDK::SubscribeRemoteConfigsUpdatedEvent(&late, &Listener::OnRemoteConfigs);
    EXPECT_EQ(late.updates, 1) << "called at once when values are there";

    ZelkAnalyticsManager::Instance().RefreshRemoteConfigs();
    // One more and not two, although this listener subscribed twice.
    EXPECT_EQ(early.updates, afterFirst + 1);
    EXPECT_EQ(late.updates, 2);

    ZelkCoreSDK::UnSubscribeRemoteConfigsUpdatedEvent(&late, &Listener::OnRemoteConfigs);
    ZelkAnalyticsManager::Instance().RefreshRemoteConfigs();
    EXPECT_EQ(late.updates, 2);
}

TEST_F(Facade, AdStateSubscribersHearTheLastStatusAtOnce) {
    Listener& l = MakeListener();
    ZelkCoreSDK::SubscribeBannerDisplayingEvent(&l, &Listener::OnStatus);
    ZelkAdsManager::BannerDisplaying.Raise(true);
    ZelkCoreSDK::SubscribeBannerDisplayingEvent(&l, &Listener::OnStatus);
    ZelkAdsManager::BannerDisplaying.Raise(false);
    // In order: false on subscribing, the raised true, true again on the repeated subscription,
    // then a single false. If the repeat had added a second handler, the list would end in two.
    EXPECT_EQ(l.statuses, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace game::test
