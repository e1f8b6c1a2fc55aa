/*
 * Checks what the two analytics providers pass on to their services, by reading back the event
 * lines and the consent state the services hold. Game analytics is fed through the analytics
 * manager and covers ad, progression and resource events as well as the remote value check. App
 * analytics is called directly and covers consent, starting without a network and ad impressions.
 * The services keep their state outside the provider objects, so tests shut them down or count
 * existing lines where earlier steps would show.
 */
#include "engine/sdk/AppAnalyticsSdk.h"
#include "game/services/FirebaseAnalyticsProvider.h"
#include "game/services/GameAnalyticsProvider.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

namespace sdk = eng::sdk;
using AnalyticsProviders = ServicesTest;

TEST_F(AnalyticsProviders, OnlyTheAdStepsTheServiceKnowsBecomeAdEvents) {
    ASSERT_TRUE(StartAnalytics());
    struct Case {
        ZelkAdType type;
        ZelkAdAction action;
        const char* placement;
        int gaAction;  // 0: no ad event
        int gaType;
        // An empty placement is sent as "default". Rows without an ad event leave this unused.
        const char* sentPlacement;
    };
    const Case cases[] = {
        {ZelkAdType::RewardedVideo, ZelkAdAction::Request, "Hint", 5, 2, "Hint"},
        {ZelkAdType::RewardedVideo, ZelkAdAction::Loaded, "", 6, 2, "default"},
        {ZelkAdType::RewardedVideo, ZelkAdAction::WillShow, "Hint", 2, 2, "Hint"},
        {ZelkAdType::RewardedVideo, ZelkAdAction::UserRewarded, "Hint", 4, 2, "Hint"},
        {ZelkAdType::RewardedVideo, ZelkAdAction::Closed, "Hint", 0, 0, ""},
        {ZelkAdType::RewardedVideo, ZelkAdAction::Displaying, "Hint", 0, 0, ""},
        {ZelkAdType::Interstitial, ZelkAdAction::Request, "", 5, 4, "default"},
        {ZelkAdType::AppOpen, ZelkAdAction::Loaded, "", 6, 7, "default"},
        {ZelkAdType::Banner, ZelkAdAction::Request, "", 0, 0, ""},
        {ZelkAdType::Native, ZelkAdAction::Loaded, "", 0, 0, ""},
        {ZelkAdType::Adapters, ZelkAdAction::MiscTag, "Ready", 0, 0, ""},
    };
    for (const auto& c : cases) {
        // The events file keeps growing over the rows, so each row looks only at the lines after
        // this mark.
        auto before = JsonLines(sdk::GameAnalyticsSdk::kEventsFile).size();
        ZelkAnalyticsManager::LogAdEvent(SupportedMediations::GoogleMobileAds, c.type, c.action, c.placement,
                                         "x");
        auto lines = JsonLines(sdk::GameAnalyticsSdk::kEventsFile);
        std::vector<nlohmann::json> ads;
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i]["type"] == "ad") ads.push_back(lines[i]["fields"]);
        const std::string what = ToString(c.type) + " " + ToString(c.action);
        // A step the service knows writes two lines, the design event and the ad event; any other
        // step writes the design event alone.
        EXPECT_EQ(lines.size() - before, c.gaAction ? 2u : 1u)
            << what << ": the design event always goes out";
        if (!c.gaAction) {
            EXPECT_TRUE(ads.empty()) << what;
            // There is no ad event to look into, and reading the first entry below would go out of
            // bounds.
            continue;
        }
        ASSERT_EQ(ads.size(), 1u) << what;
        EXPECT_EQ(ads[0]["action"], c.gaAction) << what;
        EXPECT_EQ(ads[0]["adType"], c.gaType) << what;
        EXPECT_EQ(ads[0]["adSdkName"], "GoogleMobileAds") << what;
        EXPECT_EQ(ads[0]["placement"], c.sentPlacement) << what;
    }
}

TEST_F(AnalyticsProviders, ProgressionAndResourceEventsReachTheService) {
    ASSERT_TRUE(StartAnalytics());
    ZelkAnalyticsManager::LogProgressionEvent({ZelkProgressionStatus::Complete, "Day1", "Task2", "", 40});
    ZelkAnalyticsManager::LogResourceEvent({true, "Coin", 10, "Gameplay", "TaskReward"});
    ZelkAnalyticsManager::LogResourceEvent({false, "Coin", 5, "Customization", "Hat"});
    // Both kinds land in the same file as the other events, so they are sorted by type, keeping
    // the order in which they were sent.
    std::vector<nlohmann::json> progression, resource;
    for (auto& j : JsonLines(sdk::GameAnalyticsSdk::kEventsFile)) {
        if (j["type"] == "progression") progression.push_back(j["fields"]);
        if (j["type"] == "resource") resource.push_back(j["fields"]);
    }
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["status"], 2);
    EXPECT_EQ(progression[0]["progression02"], "Task2");
    EXPECT_FALSE(progression[0].contains("score")) << "the score is carried, never sent";
    ASSERT_EQ(resource.size(), 2u);
    // The flag that opens the resource event decides the flow: true is sent as 1, false as 2.
    EXPECT_EQ(resource[0]["flowType"], 1);
    EXPECT_EQ(resource[1]["flowType"], 2);
    EXPECT_EQ(resource[1]["itemId"], "Hat");
}

TEST_F(AnalyticsProviders, GameAnalyticsStartsOnceWithOneCallback) {
    auto& provider = GameAnalyticsProvider::Instance();
    int reports = 0;
    provider.Initialize([&](IAnalyticsProvider&) { ++reports; });
    // Adds 100 so that a second callback, if it were ever taken on, could not be mistaken for the
    // first one reporting twice.
    provider.Initialize([&](IAnalyticsProvider&) { reports += 100; });
    ASSERT_TRUE(PumpUntil([] { return sdk::GameAnalyticsSdk::IsRemoteConfigsReady(); }));
    tw.Step();
    EXPECT_EQ(reports, 1);
    // With the values ready, a check by hand reports once more through the first callback, which
    // makes 2.
    provider.CheckGARemoteConfigs();
    EXPECT_EQ(reports, 2);
}

TEST_F(AnalyticsProviders, RemoteConfigCheckRetriesOnlyWhileTheNetworkIsUp) {
    auto& provider = GameAnalyticsProvider::Instance();  // the service has no values yet
    provider.CheckGARemoteConfigs();
    EXPECT_TRUE(provider.IsInvoking(&GameAnalyticsProvider::CheckGARemoteConfigs));
    // Drops the retry scheduled by the first check; otherwise the second check would find it still
    // pending even with no network.
    provider.CancelInvoke();
    eng::Reachability::SetOverride(eng::NetworkReachability::NotReachable);
    provider.CheckGARemoteConfigs();
    EXPECT_FALSE(provider.IsInvoking(&GameAnalyticsProvider::CheckGARemoteConfigs));
}

TEST_F(AnalyticsProviders, AppAnalyticsConsentFollowsTheUserAndItsLaterChanges) {
    struct Case {
        bool inArea;
        bool consent;
        sdk::ConsentState expected;
    };
    // Outside the consent area everything is granted even though the user gave no consent; inside
    // it the user's answer decides.
    const Case cases[] = {
        {false, false, sdk::ConsentState::Granted},
        {true, false, sdk::ConsentState::Denied},
        {true, true, sdk::ConsentState::Granted},
    };
    for (const auto& c : cases) {
        // The consent state belongs to the service and not to the provider, so it is cleared
        // before each row, and each row gets a new provider.
        sdk::AppAnalyticsSdk::Shutdown();
        auto* o = tw.world().CreateObject("Provider");
        auto* provider = o->AddComponent<FirebaseAnalyticsProvider>();
        // Consent has to be known before the provider starts, because starting is what hands it to
        // the service.
        SetConsent(c.inArea, c.consent, false);
        provider->Initialize({});
        ASSERT_TRUE(provider->isInitialized());
        for (auto purpose : {sdk::ConsentType::AnalyticsStorage, sdk::ConsentType::AdStorage,
                             sdk::ConsentType::AdUserData, sdk::ConsentType::AdPersonalization})
            EXPECT_EQ(sdk::AppAnalyticsSdk::consent(purpose), c.expected) << c.inArea << c.consent;
        tw.world().DestroyImmediate(o);
    }

    // Withdrawing consent after start-up reaches the service at once, not at the next start.
    sdk::AppAnalyticsSdk::Shutdown();
    SetConsent(true, true, true);
    auto& provider = FirebaseAnalyticsProvider::Instance();
    provider.Initialize({});
    ASSERT_EQ(sdk::AppAnalyticsSdk::consent(sdk::ConsentType::AdStorage), sdk::ConsentState::Granted);
    SetConsent(true, false, false);
    // The provider learns of the change through this event. The checks follow without a frame in
    // between, so the update happens during the call.
    PluginsInitializer::OnConsentChanged.Raise();
    EXPECT_EQ(sdk::AppAnalyticsSdk::consent(sdk::ConsentType::AnalyticsStorage), sdk::ConsentState::Denied);
    EXPECT_EQ(sdk::AppAnalyticsSdk::consent(sdk::ConsentType::AdPersonalization), sdk::ConsentState::Denied);
}

TEST_F(AnalyticsProviders, AppAnalyticsStaysOffWhenStartedWithoutNetwork) {
    eng::Reachability::SetOverride(eng::NetworkReachability::NotReachable);
    auto& provider = FirebaseAnalyticsProvider::Instance();
    provider.Initialize({});
    EXPECT_FALSE(provider.isInitialized());
    // The network returning does not start the provider by itself: the event sent afterwards is
    // dropped, not kept for later.
    eng::Reachability::SetOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    provider.LogFirebaseTROASEvent("zelk_rev_threshold", 1.0);
    EXPECT_TRUE(AppAnalyticsEvents().empty());
}

TEST_F(AnalyticsProviders, AdImpressionsGoOutForOtherMediationsOnly) {
    auto& provider = FirebaseAnalyticsProvider::Instance();
    provider.Initialize({});
    CustomAdPaidEventArgs paid;
    paid.Revenue = 0.004;
    paid.CurrencyCode = "USD";
    paid.Precision = "Estimated";
    paid.AdUnitId = "unit";
    paid.NetworkName = "sim.AdapterA";
    paid.Adtype = ZelkAdType::Interstitial;
    paid.Mediation = SupportedMediations::GoogleMobileAds;
    provider.LogFirebaseAdPaidEvent(paid);
    EXPECT_TRUE(AppAnalyticsEvents().empty());
    // Nothing but the mediation changes between the two calls, so it alone decides whether an
    // impression is sent.
    paid.Mediation = SupportedMediations::ApplovinMax;
    provider.LogFirebaseAdPaidEvent(paid);
    auto lines = AppAnalyticsEvents();
    // Exactly one line also shows that the first event was not held back and sent together with
    // the second.
    ASSERT_EQ(lines.size(), 1u);
    const auto& f = lines[0]["fields"];
    EXPECT_EQ(f["name"], "ad_impression");
    EXPECT_EQ(f["parameters"]["ad_format"], "Interstitial");
    EXPECT_EQ(f["parameters"]["ad_source"], "sim.AdapterA");
    EXPECT_DOUBLE_EQ(f["parameters"]["value"].get<double>(), 0.004);
}

}  // namespace
}  // namespace game::test
