/*
 * Tests how the facade decides on the banner layout, when it hides and restores the banner, and
 * how it loads, shows and retries the fallback interstitial. Remote overrides are set first; the
 * order of starting analytics and creating the facade then decides whether a value arrives before
 * or after the facade reads it. Time is stepped to just before and just after each deadline, and
 * the checks rely on counts of design events, calls recorded by the kit, and log lines. Ad SDK
 * answers take effect only once the main thread steps, so the tests pump or step before checking
 * them.
 */
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkWorker.h"
#include "tests/game/services/ZelkCoreWrapperTestFixture.h"

namespace game::test {
namespace {

namespace sdk = eng::sdk;
// Prefix of the design events for this ad; the tests append a step name such as Request or
// NoInventory and count exact matches.
constexpr const char* kFallBack = "ZelkCore:GoogleMobileAds:FallBackInterstitial:";

struct LayoutCase {
    const char* name;
    // Chooses whether analytics starts before or after the facade is created, and so whether the
    // remote value is there in time for the banner set-up.
    bool remoteBeforeSetUp;
    const char* fullBanner;  // null: the key is missing
    bool adaptive;
};

class BannerLayout : public FacadeFixture, public ::testing::WithParamInterface<LayoutCase> {};

// The remote value counts only if it is there when the facade sets the banner up. A value that
// comes later changes neither the kit's banner settings nor the facade's own flag, which must
// agree with each other.
TEST_P(BannerLayout, FullBannerIsReadOnlyUntilTheBannerIsSetUp) {
    const LayoutCase& c = GetParam();
    if (c.fullBanner) sdk::GameAnalyticsSdk::SetRemoteOverride("fullBanner", c.fullBanner);
    StartKit();
    if (c.remoteBeforeSetUp) {
        ASSERT_TRUE(StartAnalytics());
    }
    MakeFacade();
    if (!c.remoteBeforeSetUp) {
        ASSERT_TRUE(StartAnalytics());
    }

    const auto& banner = ZelkAdsManager::Instance().bannerAdUtils;
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->IsAdaptive, c.adaptive);
    EXPECT_EQ(banner->BannerPosition, c.adaptive ? ZelkAdPosition::TopCenter : ZelkAdPosition::TopRight);
    EXPECT_FLOAT_EQ(banner->BannerWidth, 320.f);
    EXPECT_EQ(facade->isFullScreenBanner, c.adaptive) << "the HUD places its controls by it";
    EXPECT_TRUE(facade->isBannerInitDone);
}

// A missing key and the text yes both end as the fixed banner at the top right, and 1 gives the
// adaptive one at the top centre. In the last case 0 arrives after set-up, so the adaptive default
// stays in force.
INSTANTIATE_TEST_SUITE_P(Facade, BannerLayout,
                         ::testing::Values(LayoutCase{"MissingKeyGivesTheFixedBanner", true, nullptr, false},
                                           LayoutCase{"OneGivesTheAdaptiveBanner", true, "1", true},
                                           LayoutCase{"TextCountsAsZero", true, "yes", false},
                                           LayoutCase{"LateRemoteKeepsTheAdaptiveBanner", false, "0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

using FacadeBanner = FacadeFixture;

// Two things can hide the banner at once, an open ad and an open panel, and it may come back only
// when neither holds it. Both orders of ending are run: panel first, then ad first.
TEST_F(FacadeBanner, APanelOverAFullScreenAdKeepsTheBannerHidden) {
    StartKit();
    MakeFacade();

    // A panel that opens and closes while the ad is up: the ad's own restore brings the banner back.
    ZelkCoreSDK::coreSettings()->interstitialShowDelay = 0;
    // Marks the kit's ad as ready so that the facade uses the kit and not the fallback. The second
    // half has to do it again.
    kit->loaded.insert(ZelkAdType::Interstitial);
    facade->ShowInterstitial(nullptr, "Panel");
    ASSERT_TRUE(kit->isAdOpen);
    facade->HideBannerAd();
    facade->UnHideBannerAd();
    EXPECT_EQ(kit->Count("ShowBanner"), 0) << "hidden for the ad";
    kit->Close();
    tw.Step(2);
    // Passes the half-second delay between the end of an ad and the return of the banner.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(kit->Count("ShowBanner"), 1);

    // A panel still open when the ad ends keeps it hidden until the panel closes.
    kit->calls.clear();
    kit->loaded.insert(ZelkAdType::Interstitial);
    facade->ShowInterstitial(nullptr, "Panel");
    ASSERT_TRUE(kit->isAdOpen);
    facade->HideBannerAd();
    kit->Close();
    tw.Step(2);
    tw.StepSeconds(0.6f);
    EXPECT_EQ(kit->Count("ShowBanner"), 0);
    facade->UnHideBannerAd();
    // No frame is stepped in between: with the ad already over, closing the panel shows the banner
    // directly.
    EXPECT_EQ(kit->Count("ShowBanner"), 1);
}

// Overrides are set before analytics starts and the facade is made last, so the values are there
// when it reads them. The fullBanner key is left out, which is why its log line reads False.
TEST_F(FacadeBanner, RemoteSwitchesAreReadAndLogged) {
    sdk::GameAnalyticsSdk::SetRemoteOverride("squareBanner", "1");
    sdk::GameAnalyticsSdk::SetRemoteOverride("fallbackiAd", "1");
    sdk::GameAnalyticsSdk::SetRemoteOverride("zelkcShwLowMem", "1");
    StartKit();
    ASSERT_TRUE(StartAnalytics());
    MakeFacade();
    EXPECT_TRUE(ZelkCoreWrapper::canShowSquareBanner);
    EXPECT_TRUE(UserPrefs::canShowFallBackiAd);
    EXPECT_TRUE(facade->disableAdsOnLowMemory);
    for (const char* line : {"ZelkCore/RemoteConfigs: Update : IsFullScreenBanner : False",
                             "ZelkCore/RemoteConfigs: Update : enableSquareBanner : True",
                             "ZelkCore/RemoteConfigs: Update : FallbackInterstitial : True",
                             "ZelkCore/RemoteConfigs: RemoteConfigsValue: disableAdsOnLowMemory: True"})
        EXPECT_TRUE(tw.log().Saw(line)) << line;
}

TEST_F(FacadeBanner, RemoteTextThatIsNoWholeNumber) {
    // Lenient switches count it as 0; the fallback switch keeps the value in force.
    sdk::GameAnalyticsSdk::SetRemoteOverride("squareBanner", "often");
    sdk::GameAnalyticsSdk::SetRemoteOverride("fallbackiAd", "often");
    // Both switches start as true so the outcomes can be told apart: one falls to false because
    // text counts as 0, the other stays true because the text is ignored.
    ZelkCoreWrapper::canShowSquareBanner = true;
    UserPrefs::canShowFallBackiAd = true;
    StartKit();
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    tw.StepSeconds(5.f);
    EXPECT_TRUE(tw.log().Saw("CheckGARemoteConfigs : True")) << "a later update came too";
    EXPECT_FALSE(ZelkCoreWrapper::canShowSquareBanner);
    EXPECT_TRUE(UserPrefs::canShowFallBackiAd);
}

// Follows one fallback ad from request to reload. The first request goes out about 46 s after the
// ad SDK reports ready, and the next about 21 s after the ad was closed. Loaded and pending are
// separate flags: pending is already true while the delay runs and clears only when the main
// thread takes the answer.
TEST_F(FacadeBanner, FallBackLoadsOnTheMainThreadAndAgainTwentyOneSecondsAfterAClose) {
    sdk::GameAnalyticsSdk::SetRemoteOverride("fallbackiAd", "1");
    StartKit();
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    EXPECT_TRUE(tw.log().Saw("ZelkCore/ZelkCoreWrapper: FallbackInterstitial/isMediatorInitialized:False"))
        << "the first remote update comes before the ad SDK is ready";

    ZelkAdsManager::GoogleMobileAdsInitialized.Raise(true);
    EXPECT_TRUE(facade->isFallBackiAdRequestedPending());
    // Still over a second short of the first request, so nothing may have gone out yet.
    tw.StepSeconds(44.9f);
    EXPECT_FALSE(tw.log().Saw("FallbackInterstitial/Request"));
    // Frame by frame up to 1.2 s more, stopping as the load goes out: a later frame could take the
    // SDK thread's answer before the check below.
    for (int i = 0; i < 72 && Count(DesignEvents(), std::string(kFallBack) + "Request") == 0; ++i)
        tw.Step();
    EXPECT_TRUE(tw.log().Saw("ZelkCore/ZelkCoreWrapper: FallbackInterstitial/Request"));

    // The SDK thread has answered, but nothing changes until the main thread takes the answer.
    ASSERT_TRUE(sdk::AdsSdk::WaitIdle());
    EXPECT_FALSE(facade->isFallBackiAdLoaded());
    EXPECT_EQ(facade->fallBackiAd(), nullptr);
    // One frame is enough for the main thread to take the waiting answer, which sets the loaded
    // flag, clears pending and makes the ad available together.
    tw.Step();
    EXPECT_TRUE(facade->isFallBackiAdLoaded());
    EXPECT_FALSE(facade->isFallBackiAdRequestedPending());
    ASSERT_NE(facade->fallBackiAd(), nullptr);

    facade->ShowInterstitial(nullptr, "Close");
    ASSERT_TRUE(sdk::AdOverlay::showing());
    ASSERT_TRUE(PumpUntil([&] { return tw.log().Saw("LogPaidEvent, Interstitial"); }));
    EXPECT_TRUE(tw.log().Saw("ZelkCore/ZelkAnalyticsManager: LogAdPaidEvent : GoogleMobileAds"));
    sdk::AdOverlay::Close();
    // Pending turning true shows that the close reached the main thread and that the reload is
    // scheduled; the 21 s are measured from here.
    ASSERT_TRUE(PumpUntil([&] { return facade->isFallBackiAdRequestedPending(); }));
    EXPECT_TRUE(tw.log().Saw("FallbackInterstitial/ ClosedEvent"));

    tw.StepSeconds(20.9f);
    EXPECT_EQ(Count(DesignEvents(), std::string(kFallBack) + "Request"), 1);
    EXPECT_EQ(facade->fallBackiAd(), nullptr) << "the shown ad went at 20 s";
    // Brings the time since the close to 21.1 s: no second request at 20.9 s, one at 21.1 s.
    tw.StepSeconds(0.2f);
    EXPECT_EQ(Count(DesignEvents(), std::string(kFallBack) + "Request"), 2);
    ASSERT_TRUE(PumpUntil([&] { return facade->isFallBackiAdLoaded(); }));

    for (const char* step : {"Loaded", "WillShow:Close", "Displaying"})
        EXPECT_GE(Count(DesignEvents(), std::string(kFallBack) + step), 1) << step;

    // The memory manager frees it; the next show finds it unable to show and loads again.
    facade->DestroyFallBackInterstitialAd();
    // Freeing the ad leaves the loaded flag as it was, so the flag alone does not prove that an ad
    // can be shown. The next show attempt finds that out and schedules a new load.
    EXPECT_TRUE(facade->isFallBackiAdLoaded());
    facade->ShowInterstitial(nullptr, "AfterFree");
    EXPECT_FALSE(sdk::AdOverlay::showing());
    EXPECT_EQ(Count(DesignEvents(), std::string(kFallBack) + "AwaitingLoad:AfterFree"), 1);
    EXPECT_TRUE(facade->isFallBackiAdRequestedPending());
}

// While the fallback ad is up, time scale is forced to 0 in each frame, so other code that sets it
// to 1 is overruled one frame later. After the close it must return to 1.
TEST_F(FacadeBanner, TheFallBackInterstitialHoldsTheGameAndCountsAsAnOpenAd) {
    sdk::GameAnalyticsSdk::SetRemoteOverride("fallbackiAd", "1");
    StartKit();
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    LoadFallBack();
    // Keeps the ad up until the test closes it; the setting is shared, so it is turned back on
    // afterwards.
    sdk::AdOverlay::SetAutoClose(false);
    facade->ShowInterstitial(nullptr, "Close");
    ASSERT_TRUE(sdk::AdOverlay::showing());
    EXPECT_TRUE(ZelkCoreSDK::IsAnyAdOpen());
    tw.Step();
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    eng::Time::SetTimeScale(1.f);
    tw.Step();
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "held in every frame";

    sdk::AdOverlay::Close();
    sdk::AdOverlay::SetAutoClose(true);
    ASSERT_TRUE(PumpUntil([] { return !ZelkCoreSDK::IsAnyAdOpen(); }));
    tw.Step();
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

// Each case names one reason for refusal and the log line that reason must leave, so the two
// cannot be mixed up.
struct RefusedCase {
    const char* name;
    const char* fallbackiAd;
    int memoryMB;
    const char* line;
};

class FallBackRefused : public FacadeFixture, public ::testing::WithParamInterface<RefusedCase> {};

// Both refusals must leave no pending flag and no request event, even though the ad SDK has
// reported ready.
TEST_P(FallBackRefused, NoFallBackIsEverRequested) {
    const RefusedCase& c = GetParam();
    // Set before the kit and facade start, so they see this amount of memory from the beginning.
    eng::Device::SetSimulatedMemoryMB(c.memoryMB);
    sdk::GameAnalyticsSdk::SetRemoteOverride("fallbackiAd", c.fallbackiAd);
    StartKit();
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    ZelkAdsManager::GoogleMobileAdsInitialized.Raise(true);
    // Goes past the 46 s at which an allowed fallback would have made its first request.
    tw.StepSeconds(47.f);
    EXPECT_TRUE(tw.log().Saw(std::string("ZelkCore/ZelkCoreWrapper: ") + c.line));
    EXPECT_FALSE(facade->isFallBackiAdRequestedPending());
    EXPECT_EQ(Count(DesignEvents(), std::string(kFallBack) + "Request"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Facade, FallBackRefused,
    ::testing::Values(RefusedCase{"SwitchOff", "0", 4096, "FallbackInterstitial/cantShowFallBack"},
                      RefusedCase{"LowMemoryDevice", "1", 2048, "FallbackInterstitial/Low Memory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacadeBanner, AFailedFallBackLoadTriesAgainTwentySecondsLater) {
    // The retry is timed to a fraction of a second, so the SDK answers in game time, not on its thread.
    struct SteppedSdk {
        SteppedSdk() { sdk::SdkWorker::UseSteppedClock(true); }
        // Done in a destructor because a failed ASSERT leaves the test body early, and later tests
        // need the SDK back on its real thread.
        ~SteppedSdk() {
            sdk::ShutdownSdks();  // nothing scheduled on the stepped clock may reach a real thread
            sdk::SdkWorker::UseSteppedClock(false);
        }
    } stepped;
    auto sim = eng::test::FastSimulation();
    // A fill rate of 0 makes each interstitial load fail, which is reported as NoInventory.
    sim.formats[sdk::AdFormat::Interstitial].fillRate = 0.f;
    sdk::SdkSimulation::Set(sim);
    sdk::GameAnalyticsSdk::SetRemoteOverride("fallbackiAd", "1");
    StartKit();
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    ZelkAdsManager::GoogleMobileAdsInitialized.Raise(true);
    // Up to just before the first request (46 s), then frame by frame, so the failure is seen as it lands.
    tw.StepSeconds(45.5f);
    ASSERT_TRUE(PumpUntil([&] { return tw.log().Saw("FallbackInterstitial/ FailedToLoad"); }));
    EXPECT_EQ(Count(DesignEvents(), std::string(kFallBack) + "NoInventory"), 1);
    // The retry is already scheduled when the failure is logged, so pending is true again although
    // no request is in flight.
    EXPECT_TRUE(facade->isFallBackiAdRequestedPending());
    EXPECT_FALSE(facade->isFallBackiAdLoaded());
    // The second request must go out between 20.9 s and 21.2 s after the failure was seen.
    tw.StepSeconds(20.9f);
    EXPECT_EQ(Count(DesignEvents(), std::string(kFallBack) + "Request"), 1);
    tw.StepSeconds(0.3f);
    EXPECT_EQ(Count(DesignEvents(), std::string(kFallBack) + "Request"), 2);
}

}  // namespace
}  // namespace game::test
