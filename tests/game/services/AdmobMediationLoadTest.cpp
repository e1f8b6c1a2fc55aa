/*
 * Drives ad loading on simulated time and checks when requests go out, when one is ignored and
 * what a failed, offline or empty one leaves behind. The fixture tests start the provider, arrange
 * the fill rate, network or settings, ask P() for an ad and step the clock with Seconds(). They
 * then read the provider's flags and counters, or the recorded steps through RequestTimes() and
 * Count(). A request waits before it goes out, so the clock must pass that wait before a load can
 * be checked.
 */
#include "engine/platform/Reachability.h"
#include "engine/render/Screen.h"
#include "tests/game/services/AdmobMediationTestSupport.h"

namespace game::test {
namespace {

using Loading = MediationTest;

void FillRate(eng::sdk::SdkSimulationSettings& s, eng::sdk::AdFormat format, float rate) {
    s.formats[format].fillRate = rate;
}

TEST_F(Loading, FailuresStretchTheRetryDelayAndASuccessResetsIt) {
    Simulate([](auto& s) { FillRate(s, eng::sdk::AdFormat::Interstitial, 0.f); });
    ASSERT_TRUE(Start());
    const float start = eng::Time::time();
    P().RequestAdInternal(ZelkAdType::Interstitial, true);
    // The waits add up to 28 s; the extra half second lets the fourth load fail but stays short of
    // the fifth, due at 43 s. After the first call a gap is 3 s times the attempt number: 2 * 3 =
    // 6, 3 * 3 = 9, 4 * 3 = 12.
    Seconds(1.f + 6.f + 9.f + 12.f + 0.5f);
    auto times = RequestTimes(ZelkAdType::Interstitial);
    ASSERT_EQ(times.size(), 4u);
    // With a retry delay of 3: 1 s for the first call, then 3 s more after each failure.
    const float gaps[] = {1.f, 6.f, 9.f, 12.f};
    float previous = start;
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - previous, gaps[i], 0.05f) << "load " << i;
        previous = times[i];
    }
    EXPECT_EQ(Count(ZelkAdType::Interstitial, ZelkAdAction::NoInventory), 4);

    // The pending fifth load (15 s) fills; the counter starts again from nothing.
    Simulate([](auto&) {});
    Seconds(15.5f);
    ASSERT_TRUE(P().IsAdLoaded(ZelkAdType::Interstitial, false));
    EXPECT_EQ(P().interstitialAdRetryAttempts, 0);
    P().interstitialAd.reset();
    Simulate([](auto& s) { FillRate(s, eng::sdk::AdFormat::Interstitial, 0.f); });
    // RequestTimes() reads the recorded steps, so the earlier requests have to go or they would be
    // counted with the new ones.
    steps.clear();
    const float later = eng::Time::time();
    // Not a first call, so the 1 s wait does not apply: attempt 1 waits 3 s and attempt 2 waits 6
    // s. A third would come at 18 s, well after the 9.5 s stepped here.
    P().RequestAdInternal(ZelkAdType::Interstitial, false);
    Seconds(3.f + 6.f + 0.5f);
    times = RequestTimes(ZelkAdType::Interstitial);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0] - later, 3.f, 0.05f);
    EXPECT_NEAR(times[1] - times[0], 6.f, 0.05f);
}

TEST_F(Loading, RepeatedRequestsAreIgnoredOrStartAnotherLoadByType) {
    struct Case {
        ZelkAdType type;
        bool firstCall;
        bool startsAnother;
        const char* line;
    };
    const Case cases[] = {
        {ZelkAdType::Interstitial, true, false,
         "RequestInterstitialAd , iAd already requested, ignoring call"},
        {ZelkAdType::RewardedVideo, true, false, "RequestRewardedAd , rAd already requested, ignoring call"},
        {ZelkAdType::AppOpen, true, false, "RequestAppOpenAd, already requested, returning now!"},
        {ZelkAdType::Banner, false, false, "RequestBannerAd, already requested, returning now!"},
        {ZelkAdType::Banner, true, true, nullptr},
    };
    ASSERT_TRUE(Start());
    P().bannerAdUtils = BannerAdUtils{};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // Returns references, so a write through slot() changes the provider's own flag and
        // counter.
        auto slot = [&]() -> std::pair<bool&, int&> {
            switch (c.type) {
                case ZelkAdType::Interstitial:
                    return {P().isIAdRequested, P().interstitialAdRetryAttempts};
                case ZelkAdType::RewardedVideo:
                    return {P().isRAdRequested, P().rewardedAdRetryAttempts};
                case ZelkAdType::AppOpen:
                    return {P().isAppOpenAdRequested, P().appOpenAdRetryAttempts};
                default:
                    return {P().isBannerAdRequested, P().bannerAdRetryAttempts};
            }
        };
        // Poses as a load already under way on its first attempt. An ignored call leaves the
        // counter at 1; a call that starts a load counts itself and makes it 2, as a banner's
        // first call does even with its flag set.
        slot().first = true;
        slot().second = 1;
        P().RequestAd(c.type, c.firstCall);
        EXPECT_EQ(slot().second, c.startsAnother ? 2 : 1);
        if (c.line) {
            EXPECT_TRUE(tw.log().Saw(c.line));
        }
    }
}

TEST_F(Loading, ASecondFirstCallBannerLoadReplacesTheFirstView) {
    ASSERT_TRUE(Start());
    P().bannerAdUtils = BannerAdUtils{};
    P().RequestBannerAd(true);
    Seconds(1.f);
    // Keeps a handle on the first view, so it can still be compared and asked about its
    // destruction once the provider holds the second.
    auto first = P().bannerView;
    ASSERT_TRUE(first);
    P().RequestBannerAd(true);
    Seconds(1.1f);
    ASSERT_TRUE(P().bannerView);
    EXPECT_NE(P().bannerView, first);
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(Count(ZelkAdType::Banner, ZelkAdAction::Request), 2);
}

TEST_F(Loading, RequestsOfAnInactiveTypeDoNothingButTheInterstitialStillChecksTheStart) {
    ASSERT_TRUE(Start());
    Settings().isInterstitialAdActive = false;
    Settings().isRewardedAdActive = false;
    // The interstitial raises this count before it looks at its active switch, while the rewarded
    // request turns back earlier and leaves it alone.
    const int checks = P().LoadCall_InitCallsCount;
    P().RequestRewardedAd(true);
    EXPECT_EQ(P().LoadCall_InitCallsCount, checks);
    P().RequestInterstitialAd(true);
    EXPECT_EQ(P().LoadCall_InitCallsCount, checks + 1);
    EXPECT_FALSE(P().isIAdRequested);
    EXPECT_FALSE(P().isRAdRequested);
}

TEST_F(Loading, NothingStartsWhileTheGameIsPaused) {
    ASSERT_TRUE(Start());
    eng::Time::SetTimeScale(0.f);
    P().RequestAdInternal(ZelkAdType::RewardedVideo, true);
    // The wait before a load runs on scaled time: 5 s of frames at scale 0 use up none of the 1 s
    // first-call wait.
    Seconds(5.f);
    EXPECT_TRUE(RequestTimes(ZelkAdType::RewardedVideo).empty());
    eng::Time::SetTimeScale(1.f);
    Seconds(1.1f);
    EXPECT_EQ(RequestTimes(ZelkAdType::RewardedVideo).size(), 1u);
}

TEST_F(Loading, OfflineRequestsComeBackEveryTenSecondsAndLoadOnceTheNetworkIsBack) {
    ASSERT_TRUE(Start());
    eng::Reachability::SetOverride(eng::NetworkReachability::NotReachable);
    const float start = eng::Time::time();
    P().RequestAdInternal(ZelkAdType::RewardedVideo, true);
    Seconds(15.f);
    EXPECT_FALSE(P().isRAdRequested);
    EXPECT_EQ(P().rewardedAdRetryAttempts, 0) << "offline waits count no attempt";
    eng::Reachability::SetOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Ends at 21.5 s. Offline requests come back at 10 s and 20 s, so the network's return at 15 s
    // goes unnoticed until 20 s. The first-call wait of 1 s then puts the load at 21 s; a wait of
    // 3 s would miss this window.
    Seconds(6.5f);
    const auto times = RequestTimes(ZelkAdType::RewardedVideo);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0] - start, 21.f, 0.05f) << "the retry at 20 s is still a first call";
}

TEST_F(Loading, AnEmptyAdUnitIsSkippedWithOneLineInsteadOfRetried) {
    Settings().admobSettings.enableTestAds = false;
    Settings().admobSettings.googlePlayStore.rewardedAdId = "";
    ASSERT_TRUE(Start());
    P().RequestAdInternal(ZelkAdType::RewardedVideo, true);
    // Long enough for several retries, so a single log line shows that none was scheduled.
    Seconds(60.f);
    EXPECT_EQ(
        tw.log().Count("Ad placement ID is null or empty for store : GooglePlayStore, adType: RewardedVideo"),
        1);
    EXPECT_FALSE(P().isRAdRequested);
    EXPECT_FALSE(P().rewardedAd);
    EXPECT_TRUE(RequestTimes(ZelkAdType::RewardedVideo).empty());
}

TEST_F(Loading, BannerTakesItsSizeAndPlaceFromTheSetUp) {
    ASSERT_TRUE(Start());
    // The width 320.7 is cut to 320, not rounded to 321. With the last field true, as in the
    // second set-up, the safe area's width replaces the given one.
    P().bannerAdUtils = BannerAdUtils{320.7f, ZelkAdPosition::TopRight, false};
    P().RequestBannerAd(true);
    Seconds(1.1f);
    ASSERT_TRUE(P().bannerView);
    EXPECT_EQ(P().bannerView->size().width, 320);
    EXPECT_EQ(P().bannerView->position(), eng::sdk::AdPosition::TopRight);

    P().bannerAdUtils = BannerAdUtils{320.f, ZelkAdPosition::TopCenter, true};
    P().RequestBannerAd(true);
    Seconds(1.1f);
    EXPECT_EQ(P().bannerView->size().width, static_cast<int>(eng::Screen::safeArea().width));
    EXPECT_EQ(P().bannerView->position(), eng::sdk::AdPosition::Top);
}

TEST(MediationPositions, KitPositionsMapToTheSdksAndUnknownOnesSitAtTheBottom) {
    using P = eng::sdk::AdPosition;
    // 42 is no listed kit position and stands for values without a mapping of their own; it ends
    // at Bottom, as 0 does.
    const std::pair<int, P> cases[] = {{0, P::Bottom},  {1, P::BottomLeft}, {2, P::BottomRight}, {3, P::Top},
                                       {4, P::TopLeft}, {5, P::TopRight},   {42, P::Bottom}};
    for (const auto& [kit, sdk] : cases)
        EXPECT_EQ(ToSdkAdPosition(static_cast<ZelkAdPosition>(kit)), sdk) << kit;
}

}  // namespace
}  // namespace game::test
