/*
 * Brings the provider up under different adapter, network and consent conditions and checks what
 * is started, reported and retried. Simulate() and the settings are arranged before Start(), and
 * the clock is then stepped to either side of an expected moment to pin its time down. A failed or
 * offline start leaves the provider uninitialised until a later check succeeds, and StartAds()
 * does its work just on an initialised provider, where it sends the first loads out one after
 * another. Consent is passed to the ready adapters at the start and again on a change.
 */
#include <map>

#include "engine/platform/Reachability.h"
#include "tests/game/services/AdmobMediationTestSupport.h"

namespace game::test {
namespace {

using Startup = MediationTest;

TEST_F(Startup, OneReadyAdapterStartsTheSdkAndEveryAdapterIsReported) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(initCalls, 1);
    EXPECT_FALSE(P().isInitCallSent);
    EXPECT_EQ(eng::sdk::AdsSdk::requestConfiguration().testDeviceIds,
              AdmobMediationProvider::TestDeviceIds());
    ASSERT_EQ(AdmobMediationProvider::TestDeviceIds().size(), 4u);
    EXPECT_EQ(AdmobMediationProvider::TestDeviceIds()[0], "SIMULATOR");

    std::map<std::string, std::string> adapters;
    // Adapter steps reuse the general fields: miscTag carries the adapter's name and placement its
    // state. Comparing whole maps also catches an adapter that should not be there.
    for (const auto& s : steps)
        if (s.type == ZelkAdType::Adapters) adapters[s.miscTag] = s.placement;
    const std::map<std::string, std::string> expected = {
        {"sim.AdapterA", "Ready"}, {"sim.AdapterB", "Ready"}, {"sim.AdapterBroken", "NotReady"}};
    EXPECT_EQ(adapters, expected);
    EXPECT_EQ(Count(ZelkAdType::None, ZelkAdAction::Initialize), 1);
    EXPECT_EQ(Count(ZelkAdType::None, ZelkAdAction::Initialized), 1);
    EXPECT_TRUE(tw.log().Saw("Adapter: sim.AdapterBroken : Adapter failed to initialise not ready."));
}

TEST_F(Startup, NoReadyAdapterRetriesAfterAGrowingDelay) {
    Simulate([](auto& s) {
        for (auto& a : s.adapters)
            a.ready = false;
    });
    EXPECT_FALSE(Start());
    EXPECT_EQ(initCalls, 0);
    EXPECT_TRUE(tw.log().Saw("HandleInitCompleteAction failed, will retry in 0 seconds."));

    // The first check comes 5 s later and fails again; the next is 10 s after that.
    Seconds(4.9f);
    EXPECT_EQ(Count(ZelkAdType::None, ZelkAdAction::Initialize), 1);
    // Crosses the 5 s mark, where the second try fails. The third is then due at 15 s: the waits
    // below stop at 14.9 s, still not started, and at 15.2 s, started. Adapters that turn ready in
    // between are not noticed earlier.
    Seconds(0.2f);
    EXPECT_EQ(Count(ZelkAdType::None, ZelkAdAction::Initialize), 2);
    EXPECT_TRUE(tw.log().Saw("HandleInitCompleteAction failed, will retry in 10 seconds."));

    Simulate([](auto&) {});
    Seconds(9.8f);
    EXPECT_FALSE(P().isInitialized);
    Seconds(0.3f);
    EXPECT_TRUE(P().isInitialized);
    EXPECT_EQ(initCalls, 1);
}

TEST_F(Startup, OfflineStartWaitsForTheFirstCallWhichSchedulesOneCheck) {
    eng::Reachability::SetOverride(eng::NetworkReachability::NotReachable);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(tw.log().Saw("No Internet"));
    EXPECT_FALSE(P().isInitCallSent);
    Seconds(30.f);
    EXPECT_EQ(Count(ZelkAdType::None, ZelkAdAction::Initialize), 0) << "nothing is scheduled by itself";

    eng::Reachability::SetOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Five calls in a row count as one check, because a call made while a check is pending adds
    // none. The wait is 5 s times the count, so this first check falls at 5 s.
    for (int i = 0; i < 5; ++i)
        P().RequestInterstitialAd(true);
    EXPECT_EQ(P().LoadCall_InitCallsCount, 1);
    Seconds(4.9f);
    EXPECT_FALSE(P().isInitialized);
    Seconds(0.2f);
    EXPECT_TRUE(P().isInitialized);

    // After the start the checks keep counting with use; each only clears its flag.
    P().RequestInterstitialAd(true);
    // The count is now 2, so this check is due after 2 * 5 = 10 s; the waits below stop at 9.9 s
    // and 10.1 s, on either side of it.
    EXPECT_EQ(P().LoadCall_InitCallsCount, 2);
    EXPECT_TRUE(P().IsInvoking(&AdmobMediationProvider::CheckInit));
    Seconds(9.9f);
    EXPECT_TRUE(P().checkInitRoutineRunningFlag);
    Seconds(0.2f);
    EXPECT_FALSE(P().checkInitRoutineRunningFlag);
}

TEST(MediationConsent, TheFirstNetworkWhoseKeyTheAdapterNameHoldsIsTold) {
    struct Case {
        const char* adapter;
        bool consent;
        bool tracking;
        const char* network;  // null: no network is told
        std::vector<std::pair<std::string, std::string>> values;
    };
    // A network can have more than one key, as the first two rows show for Pangle. Order decides
    // when a name holds several: "x.liftoff.inmobi.Adapter" holds the keys of both LiftOff and
    // InMobi and goes to LiftOff. Value formats differ by network, "False" for one field and "0"
    // for another, and a do-not-sell field is the opposite of consent: consent false gives
    // IronSource do_not_sell "True".
    const Case cases[] = {
        {"com.pangle.PangleAdapter",
         true,
         true,
         "Pangle",
         {{"gdprConsent", "True"}, {"personalizedAdsConsent", "True"}}},
        {"com.bytedance.Adapter",
         false,
         true,
         "Pangle",
         {{"gdprConsent", "False"}, {"personalizedAdsConsent", "False"}}},
        {"net.vidnet.Adapter", true, false, "VidNet", {{"gdpr.consent", "True"}}},
        {"x.applovin.Adapter", true, true, "AppLovin", {{"hasUserConsent", "True"}, {"doNotSell", "False"}}},
        {"x.ironsource.Adapter", true, true, "IronSource", {{"consent", "True"}, {"do_not_sell", "False"}}},
        {"x.ironsource.Adapter", false, true, "IronSource", {{"consent", "False"}, {"do_not_sell", "True"}}},
        {"x.mbridge.Adapter",
         true,
         false,
         "Mintegral",
         {{"consentStatus", "True"}, {"doNotTrackStatus", "True"}}},
        {"x.liftoff.inmobi.Adapter",
         true,
         true,
         "LiftOff",
         {{"gdprStatus", "True"}, {"gdprMessageVersion", "3.1.0"}, {"ccpaStatus", "True"}}},
        {"x.inmobi.Adapter", false, true, "InMobi", {{"gdpr_consent_available", "False"}, {"gdpr", "0"}}},
        {"x.fyber.Adapter", true, true, "DTExchange", {{"gdprConsent", "True"}}},
        {"x.AppLovin.Adapter", true, true, nullptr, {}},  // keys are case-sensitive
        {"sim.AdapterA", true, true, nullptr, {}},
    };
    for (const auto& c : cases) {
        auto told = NetworkConsentFor(c.adapter, c.consent, c.tracking);
        // A name without a known key gives an empty result, which must not be dereferenced, so the
        // case ends here.
        if (!c.network) {
            EXPECT_FALSE(told) << c.adapter;
            continue;
        }
        ASSERT_TRUE(told) << c.adapter;
        EXPECT_EQ(told->network, c.network) << c.adapter;
        // The values are compared as an ordered list, so their order counts as well as their
        // content.
        EXPECT_EQ(told->values, c.values) << c.adapter;
    }
}

TEST_F(Startup, ConsentReachesReadyNetworksAtStartAndAgainAtOnceWhenItChanges) {
    Simulate([](auto& s) {
        s.adapters = {{"x.applovin.Adapter", true, 0.f}, {"x.inmobi.Adapter", false, 0.f}};
    });
    SetConsent(true, true, true);
    ASSERT_TRUE(Start());
    ASSERT_EQ(P().adapterConsent.size(), 1u) << "an adapter that is not ready is not told";
    const auto& applovin = P().adapterConsent.at("x.applovin.Adapter");
    EXPECT_EQ(applovin.values[0].second, "True");
    EXPECT_TRUE(tw.log().Saw("Applovin consent is send"));

    // Called after the start and checked without stepping a frame, so the stored values must
    // change within the call. The adapter that was not ready still has no entry.
    P().UpdateConsentAfterInitialize(false, false);
    EXPECT_EQ(P().adapterConsent.at("x.applovin.Adapter").values,
              (std::vector<std::pair<std::string, std::string>>{{"hasUserConsent", "False"},
                                                                {"doNotSell", "True"}}));
    EXPECT_FALSE(P().hasUserConsent);
    EXPECT_TRUE(tw.log().Saw("UpdateConsentAfterInitialize, will retry in "));
    EXPECT_EQ(initCalls, 1) << "a consent change never starts the SDK again";
}

// Times of the first request of each type after StartAds, with the types that are active.
struct FirstLoadsCase {
    const char* name;
    bool interstitialActive;
    // Seconds from StartAds() to each type's first request. A type left out of the list must not
    // be requested at all, since the sizes are compared too.
    std::vector<std::pair<ZelkAdType, float>> expected;
};

class FirstLoads : public MediationTest, public ::testing::WithParamInterface<FirstLoadsCase> {};

TEST_P(FirstLoads, GoOutStaggeredSkippingInactiveTypesWithTheirWaits) {
    const auto& c = GetParam();
    // Native ads have a general switch and one for the store, and both are set here.
    Settings().isNativeAdActive = true;
    Settings().admobSettings.googlePlayStore.isNativeAdActive = true;
    Settings().isInterstitialAdActive = c.interstitialActive;
    ASSERT_TRUE(Start());
    P().bannerAdUtils = BannerAdUtils{};
    P().nativeAdUtils = NativeAdUtils{};
    P().StartAds({}, {});
    const float start = eng::Time::time();

    // Pointers to the provider's own flags, so the loop below sees them change from frame to
    // frame.
    const std::pair<ZelkAdType, bool*> flags[] = {{ZelkAdType::RewardedVideo, &P().isRAdRequested},
                                                  {ZelkAdType::Interstitial, &P().isIAdRequested},
                                                  {ZelkAdType::Banner, &P().isBannerAdRequested},
                                                  {ZelkAdType::AppOpen, &P().isAppOpenAdRequested},
                                                  {ZelkAdType::Native, &P().isNativeAdRequested}};
    std::map<ZelkAdType, float> firstRequested;
    // Twelve seconds at 60 frames a second, enough for the last expected request at 10.5 s. The
    // flags are read before each step, and the tolerance of 1/30 s allows for two frames.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        // A flag can drop and rise again when a load is repeated, so the first time seen is kept
        // and later ones are ignored.
        for (const auto& [type, flag] : flags)
            if (*flag && !firstRequested.count(type)) firstRequested[type] = eng::Time::time() - start;
        Frames();
    }
    ASSERT_EQ(firstRequested.size(), c.expected.size()) << c.name;
    for (const auto& [type, at] : c.expected)
        EXPECT_NEAR(firstRequested[type], at, 1.f / 30.f) << c.name << " " << ToString(type);
}

// The gaps before the types are 2, 3, 3 and 2 s after the rewarded ad's 0.5 s. Without
// interstitials their 2 s wait goes too: the banner moves from 5.5 s to 3.5 s and the types behind
// it move up by the same 2 s.
INSTANTIATE_TEST_SUITE_P(Mediation, FirstLoads,
                         ::testing::Values(FirstLoadsCase{"all types",
                                                          true,
                                                          {{ZelkAdType::RewardedVideo, 0.5f},
                                                           {ZelkAdType::Interstitial, 2.5f},
                                                           {ZelkAdType::Banner, 5.5f},
                                                           {ZelkAdType::AppOpen, 8.5f},
                                                           {ZelkAdType::Native, 10.5f}}},
                                           FirstLoadsCase{"no interstitials",
                                                          false,
                                                          {{ZelkAdType::RewardedVideo, 0.5f},
                                                           {ZelkAdType::Banner, 3.5f},
                                                           {ZelkAdType::AppOpen, 6.5f},
                                                           {ZelkAdType::Native, 8.5f}}}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(Startup, StartAdsBeforeTheStartOnlyWarns) {
    eng::Reachability::SetOverride(eng::NetworkReachability::NotReachable);
    Start();
    P().StartAds({}, {});
    // Outlasts the whole staggered schedule, so a load that was merely delayed would have shown by
    // now.
    Seconds(12.f);
    EXPECT_TRUE(tw.log().Saw("AdProvider not initialized yet..."));
    EXPECT_FALSE(P().isRAdRequested);
    EXPECT_FALSE(P().isIAdRequested);
}

TEST_F(Startup, RegistrationMakesTheProviderTheManagersGoogleMobileAdsSource) {
    RegisterAdmobMediationProvider();
    Settings().primaryAdSource = SupportedMediations::GoogleMobileAds;
    Settings().backfillAdsSource = SupportedMediations::None;
    auto& manager = ZelkAdsManager::Instance();
    manager.Initialize(true, true);
    Frames(3);
    ASSERT_EQ(manager.primaryAdsProvider.Get(), &P());
    EXPECT_TRUE(P().isInitialized);
    EXPECT_TRUE(ZelkAdsManager::GoogleMobileAdsInitialized.status());
    // The fixture's provider already exists when it is registered, so the manager has to adopt
    // that one; a second instance would split the flags and callbacks between two objects.
    EXPECT_EQ(tw.world().FindObjectsOfType<AdmobMediationProvider>().size(), 1u);
}

}  // namespace
}  // namespace game::test
