/*
 * Follows a full-screen ad from the show call to the callbacks that answer it, and checks their
 * order, their number and the game's time scale on the way. A typical test loads its ads, shows
 * one, steps frames, closes the overlay by hand and compares the log that Answers keeps, where
 * "reward:1" is a paid reward and "reward:0" a refused one. A show that is refused or fails is
 * recorded in failovers together with its callbacks. The overlay and the time scale are shared by
 * the whole process, and a close takes effect over the next frames, so frames must be stepped
 * before the result is read.
 */
#include "engine/sdk/AttributionSdk.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIManager.h"
#include "game/screens/StartupTypes.h"
#include "tests/game/services/AdmobMediationTestSupport.h"

namespace game::test {
namespace {

using eng::sdk::AdOverlay;
using Strings = std::vector<std::string>;

class Showing : public MediationTest {
protected:
    // With auto-close off the overlay stays up until a test calls AdOverlay::Close(), which lets a
    // test choose between an early close and a full watch.
    Showing() { AdOverlay::SetAutoClose(false); }
    /// Started, with an interstitial and a rewarded ad loaded.
    void Ready() {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Load(ZelkAdType::Interstitial));
        ASSERT_TRUE(Load(ZelkAdType::RewardedVideo));
    }
    /// Frames until the overlay's countdown has run out (it pays a rewarded ad then).
    void WatchToTheEnd() {
        // The countdown keeps running while the ad holds the game's time scale at 0. The cap of
        // 600 frames ends the loop should the countdown ever stall.
        for (int i = 0; i < 600 && AdOverlay::secondsLeft() > 0.f; ++i)
            Frames();
    }
};

TEST_F(Showing, RewardedWatchedToTheEndPaysBeforeItClosesAndNothingFollows) {
    Ready();
    Answers a;
    P().ShowRewardedAd(a.Reward(), a.Closed(), "Hint");
    Frames();
    ASSERT_TRUE(AdOverlay::showing());
    EXPECT_TRUE(AdOverlay::rewarded());
    WatchToTheEnd();
    Frames(2);
    EXPECT_EQ(a.log, Strings{"reward:1"}) << "paid while the ad is still up";
    ASSERT_TRUE(AdOverlay::showing());
    AdOverlay::Close();
    Frames(2);
    EXPECT_EQ(a.log, (Strings{"reward:1", "closed:1"}));
    // An early close is answered with "reward:0" after about a second, so waiting 1.5 s shows that
    // a paid ad gets no such second answer.
    Seconds(1.5f);
    EXPECT_EQ(a.log, (Strings{"reward:1", "closed:1"}));
    EXPECT_EQ(Count(ZelkAdType::RewardedVideo, ZelkAdAction::UserRewarded), 1);
    EXPECT_EQ(steps.back().type, ZelkAdType::RewardedVideo);
}

TEST_F(Showing, RewardedClosedEarlyAnswersClosedThenNoRewardAfterASecond) {
    Ready();
    Answers a;
    P().ShowRewardedAd(a.Reward(), a.Closed(), "Hint");
    Frames(3);
    AdOverlay::Close();
    Frames(2);
    EXPECT_EQ(a.log, Strings{"closed:1"});
    // The no-reward answer is held back for a second because the reward may still arrive after the
    // close. These two waits bracket it: nothing yet after 1 s, answered by 1.2 s.
    Seconds(1.f);
    EXPECT_EQ(a.log, Strings{"closed:1"});
    Seconds(0.2f);
    EXPECT_EQ(a.log, (Strings{"closed:1", "reward:0"}));
}

TEST_F(Showing, AnInterstitialCarryingARewardCallbackPaysWhenItCloses) {
    Ready();
    Answers a;
    P().ShowInterstitialAd(a.Closed(), "RewardedFallback", a.Reward());
    Frames(3);
    EXPECT_TRUE(a.log.empty());
    // An interstitial has no reward of its own to earn, so the close itself is what pays, and the
    // reward callback still runs before the closed one.
    AdOverlay::Close();
    Frames(2);
    EXPECT_EQ(a.log, (Strings{"reward:1", "closed:1"}));
}

TEST_F(Showing, AnInterstitialThatFailsToShowIsAnsweredOnceByTheFailover) {
    Ready();
    // Another full-screen ad already covers the screen, so the SDK refuses this one.
    std::shared_ptr<eng::sdk::InterstitialAd> other;
    eng::sdk::InterstitialAd::Load("other", [&](auto ad, auto) { other = ad; });
    eng::sdk::AdsSdk::WaitIdle(2.f);
    ASSERT_TRUE(other);
    other->Show();

    Answers a;
    P().ShowInterstitialAd(a.Closed(), "TaskCompletion", a.Reward());
    Frames(2);
    ASSERT_EQ(failovers.size(), 1u);
    EXPECT_EQ(failovers[0].type, ZelkAdType::Interstitial);
    ASSERT_TRUE(failovers[0].closed && failovers[0].reward);
    // The test plays the failover's part and answers both callbacks. The 2 s that follow outlast
    // the provider's one-second reward wait, so a second answer from the provider itself would
    // show up in the log.
    failovers[0].reward(false);
    failovers[0].closed(false);
    Seconds(2.f);
    EXPECT_EQ(a.log, (Strings{"reward:0", "closed:0"}));
    EXPECT_FALSE(P().isAdOpen);
    EXPECT_EQ(Count(ZelkAdType::Interstitial, ZelkAdAction::FailedToOpen), 1);
}

TEST_F(Showing, ALaterShowNeverPaysAnEarlierRewardedRequest) {
    Ready();
    Answers rewarded;
    P().ShowRewardedAd(rewarded.Reward(), rewarded.Closed(), "Hint");
    Frames(3);
    AdOverlay::Close();
    Frames(2);
    // Within the second in which the rewarded ad may still be paid, an interstitial without reward shows.
    Answers interstitial;
    // No frame passes between this call and the next check: the show itself settles the pending
    // rewarded request with "reward:0" before it takes over. Otherwise the interstitial's close
    // could pay a reward that belongs to the earlier ad.
    P().ShowInterstitialAd(interstitial.Closed(), "TaskCompletion", {});
    EXPECT_EQ(rewarded.log, (Strings{"closed:1", "reward:0"})) << "the earlier request is settled first";
    Frames(3);
    AdOverlay::Close();
    // Runs past the moment when the first request's own no-reward answer was due; being settled
    // already, it must not answer twice.
    Seconds(2.f);
    EXPECT_EQ(rewarded.log, (Strings{"closed:1", "reward:0"}));
    EXPECT_EQ(interstitial.log, Strings{"closed:1"});
}

TEST_F(Showing, RefusedShowsGoToTheFailoverWithTheirOwnCallbacksAndAskForALoad) {
    ASSERT_TRUE(Start());
    Answers a;
    // No rewarded ad is loaded, so the show is refused within the call: the failover gets the
    // callbacks and a load is requested, all before a frame is stepped.
    P().ShowRewardedAd(a.Reward(), a.Closed(), "Hint");
    ASSERT_EQ(failovers.size(), 1u);
    EXPECT_EQ(failovers[0].type, ZelkAdType::RewardedVideo);
    EXPECT_TRUE(failovers[0].closed && failovers[0].reward);
    EXPECT_EQ(Count(ZelkAdType::RewardedVideo, ZelkAdAction::AwaitingLoad), 1);
    EXPECT_TRUE(P().isRAdRequested);
    EXPECT_FALSE(P().rewardCallback) << "a refused show stores nothing";

    ASSERT_TRUE(Load(ZelkAdType::Interstitial));
    // The interstitial is loaded this time, so the open-ad flag is the sole reason for the
    // refusal. The empty reward must reach the failover empty, not filled with the callback of the
    // refused rewarded show.
    P().isAdOpen = true;
    P().ShowInterstitialAd(a.Closed(), "Pause", {});
    ASSERT_EQ(failovers.size(), 2u);
    EXPECT_FALSE(failovers[1].reward);
    EXPECT_EQ(Count(ZelkAdType::Interstitial, ZelkAdAction::FailShowAdOpen), 1);
    P().isAdOpen = false;
}

TEST_F(Showing, ReadinessOfRewardedFallsBackToAnInterstitialOnlyWhenAsked) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Load(ZelkAdType::Interstitial));
    EXPECT_FALSE(P().IsAdLoaded(ZelkAdType::RewardedVideo, false));
    EXPECT_TRUE(P().IsAdLoaded(ZelkAdType::RewardedVideo, true));
    // The active switch outranks the fallback: the interstitial is still loaded, yet an inactive
    // rewarded type is not ready. The square banner shows that the fallback does not extend to
    // that type either.
    Settings().isRewardedAdActive = false;
    EXPECT_FALSE(P().IsAdLoaded(ZelkAdType::RewardedVideo, true));
    EXPECT_FALSE(P().IsAdLoaded(ZelkAdType::SquareBanner, true));
}

TEST_F(Showing, AppOpenShowOfAnInactiveTypeSendsNothing) {
    ASSERT_TRUE(Start());
    Settings().isAppOpenAdActive = false;
    // Starting records steps of its own, which would hide whether the show added one.
    steps.clear();
    P().ShowAppOpenAd([](bool) {});
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(failovers.empty());
}

TEST_F(Showing, ABannerThatLoadsAfterItWasHiddenStaysHidden) {
    ASSERT_TRUE(Start());
    std::vector<bool> displayed;
    P().StartAds([&](bool v) { displayed.push_back(v); }, {});
    P().bannerAdUtils = BannerAdUtils{};
    // The hide comes before any view exists, so the provider has to remember it and apply it to
    // the view that loads later.
    P().HideBannerAd();
    P().RequestBannerAd(true);
    Seconds(1.2f);
    ASSERT_TRUE(P().bannerView && P().bannerView->loaded());
    EXPECT_FALSE(P().bannerView->visible());
    ASSERT_FALSE(displayed.empty());
    EXPECT_FALSE(displayed.back());

    P().ShowBannerAd();
    EXPECT_TRUE(P().bannerView->visible());
    EXPECT_TRUE(displayed.back());
}

// The game's time scale around a full-screen ad: held at 0 while it is up, then whatever the game's
// pause bookkeeping says (a panel open or not), wherever the pause began.
struct TimeScaleCase {
    const char* name;
    bool panelBefore;
    // What happens while the ad is up. RewardOpensPanel acts inside the reward callback;
    // SomeoneResumes sets the time scale to 1 directly, with no panel involved.
    enum class During { Nothing, RewardOpensPanel, PanelCloses, SomeoneResumes } during;
    float after;
    /// The panel open before the ad pauses the game; one that does not lets the game run.
    bool panelPauses = true;
};

/// Showing with the panel system, whose open panels decide whether the game runs.
class WithPanels : public Showing {
protected:
    WithPanels() {
        RegisterStartupTypes();
        tw.world().CreateObject("UI")->AddComponent<UIManager>();
    }
    // The count of open panels is static and outlives the UIManager, so a panel left open here
    // would count in the next test.
    ~WithPanels() override { UIManager::ResetOpenCount(); }
    /// A panel opens through the panel system and pauses the game, as the game's panels do.
    static void OpenPausingPanel() {
        // value_or(nullptr) folds two failures into one check: nobody answered the event, or the
        // answer was a null panel.
        ASSERT_NE(EventManager::UI::OpenPanel.Raise(UIPanels::UI_SettingsPanel, CanvasType::Overlay)
                      .value_or(nullptr),
                  nullptr);
        eng::Time::SetTimeScale(0.f);
    }
};

class TimeScale : public WithPanels, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScale, HeldAtZeroWhileOpenAndThenAsThePanelsSay) {
    using During = TimeScaleCase::During;
    const auto& c = GetParam();
    Ready();
    if (c.panelBefore) OpenPausingPanel();
    // Leaves the panel open but lets the game run, so an open panel by itself does not mean a
    // paused game.
    if (c.panelBefore && !c.panelPauses) eng::Time::SetTimeScale(1.f);
    auto reward = [&](bool earned) {
        if (earned && c.during == During::RewardOpensPanel) OpenPausingPanel();
    };
    P().ShowRewardedAd(
        reward, [](bool) {}, "Hint");
    Frames(2);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    if (c.during == During::PanelCloses) EventManager::UI::OnUIClose.Raise();
    if (c.during == During::SomeoneResumes) eng::Time::SetTimeScale(1.f);
    WatchToTheEnd();
    Frames(2);
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "held at 0 whatever happens while the ad is up";
    AdOverlay::Close();
    Frames(2);
    // Putting back the value from before the ad would not do. When the panel closes during the ad
    // that value was 0, yet the game must run at 1; when the reward opens a pause it was 1, yet
    // the game must stay at 0.
    EXPECT_EQ(eng::Time::timeScale(), c.after);
    EXPECT_FALSE(P().isTimeScaleChanged);
}

INSTANTIATE_TEST_SUITE_P(
    Mediation, TimeScale,
    ::testing::Values(
        TimeScaleCase{"running", false, TimeScaleCase::During::Nothing, 1.f},
        TimeScaleCase{"resumed by someone during the ad", false, TimeScaleCase::During::SomeoneResumes, 1.f},
        TimeScaleCase{"paused by a panel before", true, TimeScaleCase::During::Nothing, 0.f},
        TimeScaleCase{"panel closed during the ad", true, TimeScaleCase::During::PanelCloses, 1.f},
        TimeScaleCase{"pause opened by the reward", false, TimeScaleCase::During::RewardOpensPanel, 0.f},
        TimeScaleCase{"a panel that lets the game run, open before", true, TimeScaleCase::During::Nothing,
                      1.f, false},
        TimeScaleCase{"a running panel, and a pause opened by the reward", true,
                      TimeScaleCase::During::RewardOpensPanel, 0.f, false}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(WithPanels, ARewardedRequestFromAPausedGameStillHearsNoRewardAfterTheClose) {
    Ready();
    OpenPausingPanel();
    Answers a;
    P().ShowRewardedAd(a.Reward(), a.Closed(), "Hint");
    Frames(3);
    AdOverlay::Close();
    // The game stays paused after the close, so the one-second reward wait has to run on unscaled
    // time; on scaled time it would never end and the caller would never hear "reward:0".
    Seconds(1.3f);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_EQ(a.log, (Strings{"closed:1", "reward:0"}));
}

// Paid events, in both threading modes.
class PaidEvents : public Showing, public ::testing::WithParamInterface<bool> {};

TEST_P(PaidEvents, ReachAnalyticsWithTheRevenueInCurrencyUnits) {
    const bool onMainThread = GetParam();
    Simulate([](auto& s) { s.formats[eng::sdk::AdFormat::Interstitial].valueMicros = 1234567; });
    Settings().solarAndroidKey = "test-app-key";
    ASSERT_TRUE(Start());
    // Picks which of the two paid-event handlers runs; the log line checked below names it, while
    // the impression must come out the same either way.
    P().canInvokeCallbacksOnMainThread = onMainThread;
    ASSERT_TRUE(Load(ZelkAdType::Interstitial));
    P().ShowInterstitialAd({}, "Test", {});
    Frames(3);
    EXPECT_TRUE(tw.log().Saw(onMainThread ? "InterstitialAd_OnPaidEventThreadSafe"
                                          : "InterstitialAd_OnPaidEventThreadUnsafe"));
    std::vector<nlohmann::json> impressions;
    // The events file holds one JSON object a line and may carry other event types, so just the
    // impressions are kept.
    for (auto& j : JsonLines(eng::sdk::AttributionSdk::kEventsFile))
        if (j["type"] == "ad_impression") impressions.push_back(j["fields"]);
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_NEAR(impressions[0]["revenue"].get<double>(), 1234.567, 1e-3);
    EXPECT_EQ(impressions[0]["adUnit"], "test/android/interstitial");
    const std::string network = impressions[0]["network"];
    // rfind with position 0 can match at the very start alone, which makes this a prefix test; the
    // adapter that filled the ad is left open.
    EXPECT_EQ(network.rfind("sim.Adapter", 0), 0u) << network;
}

INSTANTIATE_TEST_SUITE_P(Mediation, PaidEvents, ::testing::Bool());

TEST_F(MediationTest, InPlayARewardedVideoShowsItsOverlayPaysAndHoldsTheGameStill) {
    // The shipped simulation and settings, through the ads manager as the game asks for it.
    eng::sdk::SdkSimulation::Reload();
    auto& manager = ZelkAdsManager::Instance();
    manager.Initialize(true, true);
    ASSERT_TRUE(PumpUntil([&] { return manager.IsRewardedAdReady(); }, 30.0));

    Answers a;
    float lowestTimeScale = 1.f;
    // Latched in the loop because the overlay is gone by the time both answers are in. No test
    // code closes it here: this fixture leaves auto-close alone.
    bool overlaySeen = false;
    manager.ShowRewardedAd(a.Reward(), a.Closed(), "Hint", SupportedMediations::None);
    ASSERT_TRUE(PumpUntil(
        [&] {
            overlaySeen = overlaySeen || eng::sdk::AdOverlay::showing();
            if (eng::sdk::AdOverlay::showing())
                lowestTimeScale = std::min(lowestTimeScale, eng::Time::timeScale());
            return a.log.size() == 2;
        },
        30.0));
    EXPECT_TRUE(overlaySeen);
    EXPECT_EQ(lowestTimeScale, 0.f);
    EXPECT_EQ(a.log, (Strings{"reward:1", "closed:1"}));
    // The closed answer can arrive before the time scale is given back, so two more steps are
    // taken first.
    tw.Step(2);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace game::test
