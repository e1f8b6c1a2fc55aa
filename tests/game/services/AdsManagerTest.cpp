/*
 * Drives the ads manager against two fake providers, a primary and a backfill, and checks what
 * each show and load request leads to. The fixture registers a factory for each source, the
 * manager calls these when it starts, and the tests then set the fakes' loaded, refusing and open
 * state directly. Game time moves by stepping the test world, so waits, staggered starts and the
 * interstitial cap are passed by stepping far enough. Shows report into an answer recorder whose
 * callbacks point back at it. Settings have to be written before the manager starts, and the fakes
 * exist only once their factory has run.
 */
#include <thread>

#include "engine/time/Time.h"
#include "tests/game/services/FakeAdsProvider.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

/// Answers a show was given; every slot must end at exactly one.
struct Answers {
    // Lists rather than flags, so a callback that is answered twice shows up as two entries and
    // one that is never answered as none.
    std::vector<bool> closed;
    std::vector<bool> reward;
    ResponseCallback<bool> Closed() {
        // The callback keeps a pointer to this object, so the object must stay in place until the
        // show has answered.
        return [this](bool v) { closed.push_back(v); };
    }
    ResponseCallback<bool> Reward() {
        return [this](bool v) { reward.push_back(v); };
    }
};

// Supplies the two fakes and the start and play-through steps that the tests here share. A test
// picks the sources through the settings, or through the argument of Start.
class AdsManagerFixture : public ServicesTest {
protected:
    AdsManagerFixture() {
        // The factories capture the fixture and run when the manager asks for a provider, not
        // here. Until then both fake pointers are null.
        ZelkAdsManager::RegisterProvider(SupportedMediations::LevelPlay, [this] { return MakePrimary(); });
        ZelkAdsManager::RegisterProvider(SupportedMediations::GoogleMobileAds,
                                         [this] { return MakeBackfill(); });
    }
    ~AdsManagerFixture() override {
        // The registrations outlive a single test, and their lambdas point into this fixture, so
        // they have to go before it does.
        ZelkAdsManager::UnregisterProvider(SupportedMediations::LevelPlay);
        ZelkAdsManager::UnregisterProvider(SupportedMediations::GoogleMobileAds);
        // One test freezes time with a scale of 0; restoring 1 keeps that out of the next test.
        eng::Time::SetTimeScale(1.f);
    }
    FakeAdsProvider* MakePrimary() {
        // Created on the first call and reused afterwards, so a factory that is called again hands
        // out the same object. The test world holds the object and the fixture only points at it.
        if (!primary) primary = tw.world().CreateObject("Primary")->AddComponent<FakePrimary>();
        primary->mediation = SupportedMediations::LevelPlay;
        return primary;
    }
    FakeAdsProvider* MakeBackfill() {
        if (!backfill) backfill = tw.world().CreateObject("Backfill")->AddComponent<FakeBackfill>();
        return backfill;
    }
    ZelkCoreSettings& Settings() { return *ZelkCoreSDK::coreSettings(); }
    /// The manager started with a primary and (when asked) a backfill, both initialised.
    ZelkAdsManager& Start(bool withBackfill = true) {
        // Both sources are set before Initialize, so the manager starts with this pair.
        Settings().primaryAdSource = SupportedMediations::LevelPlay;
        Settings().backfillAdsSource =
            withBackfill ? SupportedMediations::GoogleMobileAds : SupportedMediations::None;
        auto& m = ZelkAdsManager::Instance();
        m.Initialize(true, true);
        // The backfill starts later than the primary. It is up after about 2 seconds, so 2.2
        // seconds covers both.
        tw.StepSeconds(2.2f);
        return m;
    }
    /// Closes whatever is open until nothing is, then lets pending waits run out.
    void PlayThrough() {
        // Four rounds of 2.5 seconds and the final half second make 10.5 seconds per call. Several
        // rounds are needed because closing one ad may lead to another being opened.
        for (int i = 0; i < 4; ++i) {
            tw.StepSeconds(2.5f);
            // Either fake may be null here, for example without a backfill or when the manager was
            // never started.
            for (auto* p : {primary, backfill})
                if (p && p->isAdOpen) p->Close();
        }
        tw.StepSeconds(0.5f);
    }

    // Null until the matching factory has run, so tests use these after the manager has started or
    // test them for null first.
    FakeAdsProvider* primary = nullptr;
    FakeAdsProvider* backfill = nullptr;
};

// Request protocol.

TEST_F(AdsManagerFixture, RequestProtocolDefersIgnoresOrSchedulesByState) {
    // The first fields are the state before the request; plan, delay (in seconds) and counterAfter
    // are what it has to lead to.
    struct Case {
        const char* name;
        ZelkAdType type;
        bool initialized;
        bool otherAdOpen;
        bool loaded;
        bool pending;
        bool firstCall;
        int counterBefore;
        AdsProvider::RequestPlan plan;
        float delay;
        int counterAfter;
    };
    using P = AdsProvider::RequestPlan;
    constexpr auto I = ZelkAdType::Interstitial;
    constexpr auto R = ZelkAdType::RewardedVideo;
    constexpr auto B = ZelkAdType::Banner;
    const Case cases[] = {
        {"not initialised", I, false, false, false, false, true, 0, P::Deferred, 10.f, 0},
        {"an ad is open", I, true, true, false, false, true, 0, P::Deferred, 10.f, 0},
        {"already loaded", I, true, false, true, false, true, 0, P::Ignored, 0.f, 0},
        {"load pending", I, true, false, false, true, false, 2, P::Ignored, 0.f, 2},
        {"first call", I, true, false, false, false, true, 0, P::Loading, 1.f, 1},
        {"first retry", I, true, false, false, false, false, 0, P::Loading, 3.f, 1},
        {"third retry", I, true, false, false, false, false, 2, P::Loading, 9.f, 3},
        {"rewarded not initialised", R, false, false, false, false, true, 0, P::Deferred, 10.f, 0},
        {"rewarded loaded, later call", R, true, false, true, false, false, 1, P::Ignored, 0.f, 1},
        // A banner's first call reloads even a shown banner; only later calls are tested.
        {"banner first call while loaded", B, true, false, true, false, true, 0, P::Loading, 1.f, 1},
        {"banner later call while pending", B, true, false, false, true, false, 1, P::Ignored, 0.f, 1},
    };
    // One started manager serves all rows. Each row overwrites the state it depends on, so nothing
    // carries over from the row before.
    Start();
    // Without this set-up a banner request is ignored whatever its state, and the banner rows
    // would not reach the rules they test.
    primary->bannerAdUtils = BannerAdUtils{320.f, ZelkAdPosition::BottomCenter, true};
    for (const auto& c : cases) {
        primary->isInitialized = c.initialized;
        // The open ad belongs to the other provider: an ad open anywhere defers the primary's
        // request.
        backfill->isAdOpen = c.otherAdOpen;
        primary->loaded = c.loaded ? std::set<ZelkAdType>{c.type} : std::set<ZelkAdType>{};
        // These references bind to the provider's own fields for the row's format, so the writes
        // below set its state and the checks afterwards read what Request left there.
        bool& pending = c.type == I   ? primary->isIAdRequested
                        : c.type == R ? primary->isRAdRequested
                                      : primary->isBannerAdRequested;
        int& counter = c.type == I   ? primary->interstitialAdRetryAttempts
                       : c.type == R ? primary->rewardedAdRetryAttempts
                                     : primary->bannerAdRetryAttempts;
        pending = c.pending;
        counter = c.counterBefore;
        // The first call waits 1 second. A retry waits three seconds per attempt counted so far,
        // this one included: a counter of 0 becomes 1 and gives 3 seconds, a counter of 2 becomes
        // 3 and gives 9.
        const auto d = primary->Request(c.type, c.firstCall);
        EXPECT_EQ(d.plan, c.plan) << c.name;
        EXPECT_FLOAT_EQ(d.delay, c.delay) << c.name;
        EXPECT_EQ(counter, c.counterAfter) << c.name;
        // Only a scheduled load raises the flag. A deferred request leaves it clear, as otherwise
        // the request would be ignored as pending when it comes back.
        EXPECT_EQ(pending, c.pending || c.plan == P::Loading) << c.name;
    }
}

TEST_F(AdsManagerFixture, RequestProtocolWithoutSetupIgnoresBannerAndNative) {
    Start();
    // Banner and native requests need their set-up data. With it gone even a first call is
    // dropped, and no pending flag is left behind to block a later request.
    primary->bannerAdUtils.reset();
    primary->nativeAdUtils.reset();
    for (auto type : {ZelkAdType::Banner, ZelkAdType::Native})
        EXPECT_EQ(primary->Request(type, true).plan, AdsProvider::RequestPlan::Ignored) << ToString(type);
    EXPECT_FALSE(primary->isBannerAdRequested);
    EXPECT_FALSE(primary->isNativeAdRequested);
}

TEST_F(AdsManagerFixture, DeferredRequestComesBackAndLoadsOnceTheAdIsClosed) {
    Start();
    // Clears whatever start-up has already requested or loaded, so the open ad is the one thing
    // that can hold the request back.
    primary->isIAdRequested = false;
    primary->interstitialAdRetryAttempts = 0;
    primary->loaded.clear();
    backfill->isAdOpen = true;
    ASSERT_EQ(primary->Request(ZelkAdType::Interstitial, true).plan, AdsProvider::RequestPlan::Deferred);
    // The ad closes well before the 10 second deferral ends, so the returning request finds the
    // way free.
    backfill->isAdOpen = false;
    // Half a second past the deferral is less than the shortest load delay of 1 second, so the
    // request is back and counted but its load is still waiting, which the pending flag shows.
    tw.StepSeconds(10.5f);
    EXPECT_TRUE(primary->isIAdRequested);
    EXPECT_EQ(primary->interstitialAdRetryAttempts, 1);
}

TEST_F(AdsManagerFixture, RequestAdFollowsTheFormatSwitchesAndSkipsUnknownFormats) {
    Start();
    // The switch is turned off after start-up, so this shows that RequestAd reads the setting at
    // the time of the call.
    Settings().isBannerAdActive = false;
    for (auto type : {ZelkAdType::Banner, ZelkAdType::SquareBanner, ZelkAdType::RewardedInterstitial,
                      ZelkAdType::Immersive, ZelkAdType::Adapters, ZelkAdType::None})
        primary->RequestAd(type, true);
    EXPECT_FALSE(primary->isBannerAdRequested);
    primary->RequestAd(ZelkAdType::Interstitial, true);
    EXPECT_TRUE(primary->isIAdRequested);
}

// Start-up and remote switches.

TEST_F(AdsManagerFixture, ProvidersStartStaggeredAndConsentUpdatesReachTheBackfillLater) {
    // Start is not used here, since its 2.2 seconds would step past the stagger that this test
    // looks at.
    Settings().primaryAdSource = SupportedMediations::LevelPlay;
    Settings().backfillAdsSource = SupportedMediations::GoogleMobileAds;
    auto& m = ZelkAdsManager::Instance();
    m.Initialize(false, false);
    // Two frames are enough for the primary and far too few for the backfill.
    tw.Step(2);
    EXPECT_EQ(primary->initCalls, 1);
    EXPECT_EQ(backfill->initCalls, 0);
    tw.StepSeconds(2.f);
    EXPECT_EQ(backfill->initCalls, 1);
    EXPECT_TRUE(ZelkAdsManager::GoogleMobileAdsInitialized.status())
        << "the backfill is the GoogleMobileAds one";
    // Being initialised and starting ads are separate steps: the backfill has been initialised by
    // now, but its StartAds follows within the next 5.1 seconds.
    EXPECT_EQ(std::count(backfill->calls.begin(), backfill->calls.end(), "StartAds"), 0);
    tw.StepSeconds(5.1f);
    EXPECT_EQ(std::count(backfill->calls.begin(), backfill->calls.end(), "StartAds"), 1);

    // The second call changes both flags from false to true. The primary has the new consent after
    // two frames, the backfill only within the 1.6 seconds after them.
    m.Initialize(true, true);
    tw.Step(2);
    EXPECT_TRUE(primary->hasUserConsent);
    EXPECT_FALSE(backfill->hasUserConsent);
    tw.StepSeconds(1.6f);
    EXPECT_TRUE(backfill->hasUserConsent);
    EXPECT_EQ(primary->initCalls, 1) << "a consent change never initialises again";
}

TEST_F(AdsManagerFixture, ProviderReadyFromAnotherThreadIsHandledOnTheMainThread) {
    Settings().primaryAdSource = SupportedMediations::LevelPlay;
    Settings().backfillAdsSource = SupportedMediations::None;
    auto& m = ZelkAdsManager::Instance();
    m.Initialize(true, true);
    tw.Step();
    // Empties the record so that the comparison at the end sees nothing but what the ready report
    // causes.
    primary->calls.clear();
    std::thread sdk([&] { m.OnProviderInitialised(primary); });
    // After the join the report has returned completely, so an empty record proves that it was
    // queued and not handled on the calling thread. The next frame then handles it.
    sdk.join();
    EXPECT_TRUE(primary->calls.empty());
    tw.Step();
    EXPECT_EQ(primary->calls, std::vector<std::string>{"StartAds"});
}

TEST_F(AdsManagerFixture, UnsupportedPrimaryWithASupportedBackfillRunsOnTheBackfill) {
    // No factory is registered for this source, so the primary pointer stays null and the
    // manager's list holds the backfill alone.
    Settings().primaryAdSource = SupportedMediations::ApplovinMax;
    Settings().backfillAdsSource = SupportedMediations::GoogleMobileAds;
    auto& m = ZelkAdsManager::Instance();
    m.Initialize(true, true);
    tw.StepSeconds(2.2f);
    EXPECT_TRUE(tw.log().Saw("AddPrimaryAdSource, no provider for ApplovinMax"));
    // These two are hard stops because the lines below use the backfill through its pointer.
    ASSERT_EQ(m.adProvidersList.size(), 1u);
    ASSERT_EQ(backfill->initCalls, 1);
    backfill->loaded = {ZelkAdType::Interstitial};
    Answers a;
    m.ShowInterstitialAd(a.Closed(), "Test", {}, SupportedMediations::None);
    PlayThrough();
    EXPECT_EQ(a.closed, std::vector<bool>{true});
}

TEST_F(AdsManagerFixture, RemoteSwitchesApplyInOrderAndLowMemoryStaysOff) {
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("iAdActive", "0");
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("aoAdActive", "1");
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("bAdActive", "1");
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("iAdShwDelay", "1.5");
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("zelkcSafeCalls", "0");
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("zelkcShwLowMem", "1");
    // Low memory is reported before the remote values arrive and before the manager starts, which
    // is the order under test: the remote values for banner and app-open ads say on, and both
    // still end up off.
    ZelkAdsManager::Instance().HandleLowMemoryForAds();
    // The overrides have to be in place before analytics starts, and the values have to be ready
    // before the manager starts and applies them.
    ASSERT_TRUE(StartAnalytics());
    auto& m = Start();
    EXPECT_FALSE(Settings().isInterstitialAdActive);
    EXPECT_FALSE(Settings().isBannerAdActive) << "low memory before start-up wins over the remote on";
    EXPECT_FALSE(Settings().isAppOpenAdActive);
    EXPECT_EQ(Settings().interstitialShowDelay, 1) << "text that is no whole number keeps the value";
    EXPECT_FALSE(primary->canInvokeCallbacksOnMainThread);
    EXPECT_TRUE(m.disableAdsOnLowMemory);
    EXPECT_TRUE(tw.log().Saw("RemoteConfigsValue: disableAdsOnLowMemory: True"));

    ZelkCoreLog::SetAnalyticsDebugging(true);
    Answers a;
    m.ShowInterstitialAd(a.Closed(), "Test", a.Reward(), SupportedMediations::None);
    // No frame is stepped after the show: a switched-off format answers both callbacks with false
    // inside the call itself.
    EXPECT_EQ(a.reward, std::vector<bool>{false});
    EXPECT_EQ(a.closed, std::vector<bool>{false});
    EXPECT_TRUE(tw.log().Saw("ShowInterstitialAd, isInterstitialAdActive=false, returning now"));
}

// Showing, pacing and failover.

TEST_F(AdsManagerFixture, InterstitialCapRunsInUnscaledTimeAfterAShownInterstitial) {
    Settings().interstitialShowDelay = 30;
    auto& m = Start();
    primary->loaded = {ZelkAdType::Interstitial};
    Answers first;
    m.ShowInterstitialAd(first.Closed(), "A", {}, SupportedMediations::None);
    PlayThrough();
    ASSERT_EQ(first.closed, std::vector<bool>{true}) << "the first interstitial is never capped";

    // Scaled time stands still from here on, so a cap that counted scaled time would never run
    // out.
    eng::Time::SetTimeScale(0.f);
    primary->loaded = {ZelkAdType::Interstitial};
    ASSERT_GT(m.interstitialShowDelay, 2.f);
    // The manager's field holds the seconds left. With 25 left, for example, this steps 24 and the
    // show is refused with 1 second to go; the 2 seconds further down end 1 second past the cap.
    tw.StepSeconds(m.interstitialShowDelay - 1.f);
    ZelkCoreLog::SetAnalyticsDebugging(true);
    Answers capped;
    m.ShowInterstitialAd(capped.Closed(), "B", {}, SupportedMediations::None);
    EXPECT_EQ(capped.closed, std::vector<bool>{false});
    EXPECT_TRUE(tw.log().Saw("ShowInterstitialAd, time cap, returning call"));
    tw.StepSeconds(2.f);
    Answers later;
    m.ShowInterstitialAd(later.Closed(), "C", {}, SupportedMediations::None);
    EXPECT_TRUE(primary->isAdOpen) << "paused time counts towards the cap";
}

TEST_F(AdsManagerFixture, RewardedWithoutRewardedAdsFallsBackToAnInterstitialThatPays) {
    auto& m = Start();
    primary->loaded = {ZelkAdType::Interstitial};
    Answers a;
    // The rewarded call takes the reward callback first and the closed callback second, while the
    // interstitial call starts with closed. Both have the same type, so swapping them would
    // compile.
    m.ShowRewardedAd(a.Reward(), a.Closed(), "Hint", SupportedMediations::None);
    PlayThrough();
    EXPECT_EQ(a.reward, std::vector<bool>{true});
    EXPECT_EQ(a.closed, std::vector<bool>{true});
    // The placement recorded by the fake proves that the reward came from the fallback
    // interstitial and not from a rewarded ad.
    EXPECT_NE(std::find(primary->calls.begin(), primary->calls.end(), "I:RewardedFallback"),
              primary->calls.end());

    // While the cap runs the stand-in interstitial is refused, and the reward is not paid.
    m.interstitialShowDelay = 30.f;
    primary->loaded = {ZelkAdType::Interstitial};
    Answers capped;
    m.ShowRewardedAd(capped.Reward(), capped.Closed(), "Hint", SupportedMediations::None);
    PlayThrough();
    EXPECT_EQ(capped.reward, std::vector<bool>{false});
    EXPECT_EQ(capped.closed, std::vector<bool>{false});
}

TEST_F(AdsManagerFixture, OneProviderAsPrimaryAndBackfillKeepsTheBackfillFailover) {
    // Both sources name the same provider object.
    ZelkAdsManager::RegisterProvider(SupportedMediations::LevelPlay, [this] { return MakeBackfill(); });
    auto& m = Start();
    // The manager keeps one entry per source, even though both entries are the same object.
    ASSERT_EQ(m.adProvidersList.size(), 2u);
    tw.StepSeconds(2.f);
    Answers i, r;
    m.ShowInterstitialAd(i.Closed(), "A", {}, SupportedMediations::None);
    m.ShowRewardedAd(r.Reward(), r.Closed(), "B", SupportedMediations::None);
    PlayThrough();
    EXPECT_EQ(i.closed, std::vector<bool>{false}) << "the house ad shows nothing yet";
    EXPECT_EQ(r.reward, std::vector<bool>{false});
    EXPECT_EQ(r.closed, std::vector<bool>{false});
    // With nothing loaded, the rewarded show must not have tried the fallback interstitial on this
    // provider.
    EXPECT_EQ(std::find(backfill->calls.begin(), backfill->calls.end(), "I:RewardedFallback"),
              backfill->calls.end());
}

TEST_F(AdsManagerFixture, AppOpenOnReturnIsSkippedOnceAndNeverOverAnOpenAd) {
    Settings().isAppOpenAdActive = true;
    auto& m = Start(false);
    primary->loaded = {ZelkAdType::AppOpen, ZelkAdType::Interstitial};
    m.SkipAppOpenAdForOneTime();
    // Leaves and re-enters the app, then gives the app-open show a moment to come up.
    auto bounce = [&] {
        m.OnAppStateChanged(eng::sdk::AppState::Background);
        m.OnAppStateChanged(eng::sdk::AppState::Foreground);
        tw.StepSeconds(0.2f);
    };
    bounce();
    EXPECT_FALSE(primary->isAdOpen);
    // The first return used the skip up, so the second one is free to show the ad.
    EXPECT_FALSE(ZelkAdsManager::skipAppOpenForOnce);
    bounce();
    EXPECT_TRUE(primary->isAdOpen);
    PlayThrough();

    Answers a;
    // This interstitial is deliberately left open, as no play-through follows.
    m.ShowInterstitialAd(a.Closed(), "A", {}, SupportedMediations::None);
    m.SkipAppOpenAdForOneTime();
    // Loaded again so that the open interstitial is what holds the app-open ad back, not a missing
    // ad.
    primary->loaded.insert(ZelkAdType::AppOpen);
    bounce();
    EXPECT_TRUE(ZelkAdsManager::skipAppOpenForOnce) << "an open ad blocks the show before the skip is used";
    // The one recorded app-open show is that of the second return.
    EXPECT_EQ(std::count(primary->calls.begin(), primary->calls.end(), "AO"), 1);
}

/// One row of the answered-exactly-once table.
struct ShowCase {
    // The defaults describe a started manager with both formats on and nothing loaded, so a row
    // names only what differs. Rows use designated initialisers, which must follow the order of
    // these fields.
    const char* name;
    bool interstitialOn = true;
    bool rewardedOn = true;
    std::set<ZelkAdType> primaryLoaded = {};
    std::set<ZelkAdType> backfillLoaded = {};
    bool primaryRefuses = false;
    bool backfillRefuses = false;
    bool capRunning = false;
    bool withBackfill = true;
    // When false the manager is never started, no factory runs, and both fakes are null.
    bool initialise = true;
};

class AnsweredOnce : public AdsManagerFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AnsweredOnce, EveryCallbackOfEveryShowIsAnsweredExactlyOnce) {
    const ShowCase& c = GetParam();
    // Written before the start, while the loaded and refusing states below have to wait until the
    // fakes exist.
    Settings().isInterstitialAdActive = c.interstitialOn;
    Settings().isRewardedAdActive = c.rewardedOn;
    ZelkAdsManager* m = &ZelkAdsManager::Instance();
    if (c.initialise) m = &Start(c.withBackfill);
    if (primary) {
        primary->loaded = c.primaryLoaded;
        primary->refuse = c.primaryRefuses;
    }
    if (backfill) {
        backfill->loaded = c.backfillLoaded;
        backfill->refuse = c.backfillRefuses;
    }
    // Each play-through takes 10.5 seconds, so the third show comes after 21 seconds with 9 still
    // left. The cap therefore covers all three shows.
    if (c.capRunning) m->interstitialShowDelay = 30.f;

    // Three kinds of show: an interstitial with no reward callback, an interstitial that also
    // answers a reward, and a rewarded ad.
    Answers interstitial, standIn, rewarded;
    m->ShowInterstitialAd(interstitial.Closed(), "I", {}, SupportedMediations::None);
    PlayThrough();
    m->ShowInterstitialAd(standIn.Closed(), "S", standIn.Reward(), SupportedMediations::None);
    PlayThrough();
    m->ShowRewardedAd(rewarded.Reward(), rewarded.Closed(), "R", SupportedMediations::None);
    PlayThrough();
    EXPECT_EQ(interstitial.closed.size(), 1u);
    EXPECT_TRUE(interstitial.reward.empty());
    for (const Answers* a : {&standIn, &rewarded}) {
        EXPECT_EQ(a->closed.size(), 1u);
        ASSERT_EQ(a->reward.size(), 1u);
        // A reward is never paid for an ad that was not shown.
        if (!a->closed.front()) {
            // Checked in this direction only: an ad that was shown may answer the reward either
            // way.
            EXPECT_FALSE(a->reward.front());
        }
    }
}

using T = ZelkAdType;
// The last argument turns each row's name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, AnsweredOnce,
    ::testing::Values(ShowCase{.name = "NotInitialised", .initialise = false},
                      ShowCase{.name = "FormatsOff", .interstitialOn = false, .rewardedOn = false},
                      ShowCase{.name = "NothingLoaded"},
                      ShowCase{.name = "NoBackfillNothingLoaded", .withBackfill = false},
                      ShowCase{.name = "PrimaryLoaded", .primaryLoaded = {T::Interstitial, T::RewardedVideo}},
                      ShowCase{.name = "PrimaryRefuses",
                               .primaryLoaded = {T::Interstitial, T::RewardedVideo},
                               .primaryRefuses = true},
                      ShowCase{.name = "BackfillLoaded",
                               .backfillLoaded = {T::Interstitial, T::RewardedVideo}},
                      ShowCase{.name = "BothRefuse",
                               .backfillLoaded = {T::Interstitial, T::RewardedVideo},
                               .primaryRefuses = true,
                               .backfillRefuses = true},
                      ShowCase{.name = "OnlyInterstitials",
                               .primaryLoaded = {T::Interstitial},
                               .backfillLoaded = {T::Interstitial}},
                      ShowCase{.name = "CapRunning", .primaryLoaded = {T::Interstitial}, .capRunning = true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
