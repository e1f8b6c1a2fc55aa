/*
 * Tests the facade's two full-screen flows, interstitial and rewarded, from the caller's side.
 * Each table row sets up which ad is available and then checks what the caller sees: callbacks run
 * the right number of times, the spinner and toast, the hub event and the banner's return. The kit
 * is a test double that records calls and lets a test close its ad, while the fallback ad goes
 * through the simulated SDK overlay. The last tests cover the facade as a single object and two
 * overlapping interstitial requests.
 */
#include "tests/game/services/ZelkCoreWrapperTestFixture.h"

namespace game::test {
namespace {

constexpr const char* kFallBack = "ZelkCore:GoogleMobileAds:FallBackInterstitial:";

struct InterstitialCase {
    const char* name;
    bool kitLoaded;
    bool fallbackSwitch;
    bool fallbackLoaded;
    // A kit interstitial closed 2 s of game time before the request, with the kit's own cap at 30 s.
    bool kitShownJustBefore;
    // True only when the callback runs inside the call itself; in the other cases it runs after an
    // ad closes or a little later.
    bool runsAtOnce;
    int hubRaises;
    bool bannerHidden;
    // Step expected after the fallback prefix exactly once; an empty string skips that check.
    const char* designEvent;
};

class InterstitialFlows : public FacadeFixture, public ::testing::WithParamInterface<InterstitialCase> {};

// Whatever becomes of the request, the caller's callback must run exactly once, since the game
// waits on it. The banner is asked to show again about half a second later, even in the cases that
// did not hide it.
TEST_P(InterstitialFlows, OnAdShownRunsExactlyOnceAndTheBannerComesBackHalfASecondLater) {
    const InterstitialCase& c = GetParam();
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("fallbackiAd", c.fallbackSwitch ? "1" : "0");
    ASSERT_TRUE(StartAnalytics());
    StartKit();
    MakeFacade();
    if (c.fallbackLoaded) {
        LoadFallBack();
    }
    if (c.kitShownJustBefore) {
        ZelkCoreSDK::coreSettings()->interstitialShowDelay = 30;
        kit->loaded.insert(ZelkAdType::Interstitial);
        facade->ShowInterstitial(nullptr, "Before");
        tw.Step();
        kit->Close();
        tw.Step(2);
        // Leaves 2 s of the 30 s cap used, so the next request is refused for time. It also lets
        // the banner's return from this earlier ad pass before the calls are cleared.
        tw.StepSeconds(2.f);
    }
    if (c.kitLoaded) kit->loaded.insert(ZelkAdType::Interstitial);
    kit->calls.clear();
    // The earlier ad may have raised the hub event already, so only the difference is checked
    // later.
    const int hubBefore = probe->adShown;

    int runs = 0;
    facade->ShowInterstitial([&] { ++runs; }, "Test");
    // Read before anything is closed, which separates a callback run inside the call from one that
    // waits.
    EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0);
    EXPECT_EQ(kit->Count("HideBanner") > 0, c.bannerHidden);
    if (kit->isAdOpen) {
        EXPECT_TRUE(SpinnerShown()) << "the spinner stays while the kit's ad is up";
        kit->Close();
    }
    if (eng::sdk::AdOverlay::showing()) {
        EXPECT_EQ(eng::sdk::AdOverlay::adUnitId(), ZelkCoreWrapper::FallBackAdUnitId);
        eng::sdk::AdOverlay::Close();
    }
    ASSERT_TRUE(PumpUntil([&] { return runs > 0; }));
    EXPECT_FALSE(SpinnerShown());

    EXPECT_EQ(kit->Count("ShowBanner"), 0);
    // Measured from the callback: no banner at 0.45 s, at least one show by 0.55 s.
    tw.StepSeconds(0.45f);
    EXPECT_EQ(kit->Count("ShowBanner"), 0) << "not before half a second";
    tw.StepSeconds(0.1f);
    EXPECT_GE(kit->Count("ShowBanner"), 1);

    // Extra time to catch a callback that would run a second time, for example from both the close
    // and a timer.
    tw.StepSeconds(2.f);
    Settle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(probe->adShown - hubBefore, c.hubRaises);
    if (*c.designEvent) {
        EXPECT_EQ(Count(DesignEvents(), std::string(kFallBack) + c.designEvent), 1);
    }
}

// Only the cases in which an ad really appears raise the hub event and hide the banner. With the
// fallback switched off and no kit ad, the callback runs inside the call; a capped or unloaded
// fallback ends it later.
INSTANTIATE_TEST_SUITE_P(
    Facade, InterstitialFlows,
    ::testing::Values(
        InterstitialCase{"KitShows", true, false, false, false, false, 1, true, ""},
        InterstitialCase{"KitNoneFallbackOff", false, false, false, false, true, 0, false, ""},
        InterstitialCase{"FallbackLoaded", false, true, true, false, false, 1, true, "WillShow:Test"},
        InterstitialCase{"FallbackTimeCapped", false, true, false, true, false, 0, false, "TimeCapped:Test"},
        InterstitialCase{"FallbackNotLoaded", false, true, false, false, false, 0, false,
                         "AwaitingLoad:Test"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RewardedCase {
    const char* name;
    bool kitStarted;
    // The kit's answers in order: 'R' reward true, 'r' reward false, 'S' shown true.
    const char* answers;
    int rewards;
    int hubRaises;
    const char* toast;
};

class RewardedFlows : public FacadeFixture, public ::testing::WithParamInterface<RewardedCase> {};

// The shown callback runs once in each case, even when no ad could appear, while the reward
// callback runs only for an earned reward. A toast appears only when something failed.
TEST_P(RewardedFlows, RewardOnlyWhenEarnedShownOnceAndAToastForWhatFailed) {
    const RewardedCase& c = GetParam();
    StartKit();
    MakeFacade();
    kit->scripted = true;
    kit->loaded.insert(ZelkAdType::RewardedVideo);
    // Set after the regular start, so the not-started case differs in this flag alone.
    ZelkCoreSDK::isInitialized = c.kitStarted;
    kit->calls.clear();

    int rewards = 0, shown = 0;
    facade->ShowRewardedVideo([&] { ++rewards; }, [&] { ++shown; }, "Powerup_Test");
    if (c.kitStarted) {
        EXPECT_TRUE(SpinnerShown());
        EXPECT_EQ(kit->Count("HideBanner"), 1) << "a ready rewarded ad hides the banner";
        // Takes each stored callback out of the kit before calling it, so one answer is delivered
        // once and the slot is empty while the callback runs.
        for (const char* a = c.answers; *a; ++a) {
            if (*a == 'S')
                std::exchange(kit->shown, {})(true);
            else
                std::exchange(kit->reward, {})(*a == 'R');
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(probe->adShown, c.hubRaises);
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_FALSE(SpinnerShown());

    tw.StepSeconds(0.45f);
    EXPECT_EQ(kit->Count("ShowBanner"), 0);
    tw.StepSeconds(0.1f);
    EXPECT_EQ(kit->Count("ShowBanner"), c.kitStarted ? 1 : 0)
        << "the kit ignores banner shows before it starts";
    // Brings the total to 2.15 s after the result, past the 1.5 s for which a toast stays up.
    tw.StepSeconds(1.6f);
    EXPECT_EQ(ToastText(), "") << "toasts hide after 1.5 s";
}

// In the second row the ad closes first and the refused reward follows: the hub hears of the ad,
// but the player gets the toast instead of a reward. With the kit not started neither happens.
INSTANTIATE_TEST_SUITE_P(
    Facade, RewardedFlows,
    ::testing::Values(RewardedCase{"RewardThenClose", true, "RS", 1, 1, ""},
                      RewardedCase{"ClosedWithoutReward", true, "Sr", 0, 1, "Reward Not Available"},
                      RewardedCase{"KitNotStarted", false, "", 0, 0, "Ad Not Available"}),
    [](const auto& info) { return std::string(info.param.name); });

using ZelkCoreWrapperObject = FacadeFixture;

// A second facade must give way to the first and not replace it. While the facade lives, menu
// interstitials go through it; when it is destroyed it must take its hook out again, or the menu
// would call into a dead object.
TEST_F(ZelkCoreWrapperObject, OneFacadeLivesAndTakesOverTheMenusInterstitialsWhileItDoes) {
    StartKit();
    MakeFacade();
    EXPECT_EQ(ZelkCoreWrapper::Instance(), facade);
    eng::Resources::Instantiate("Services/ZelkCoreWrapper");
    tw.Step(2);
    EXPECT_EQ(tw.world().FindObjectsOfType<ZelkCoreWrapper>().size(), 1u);
    EXPECT_EQ(ZelkCoreWrapper::Instance(), facade);

    int runs = 0;
    MenuAds::ShowInterstitial([&] { ++runs; }, "Menu");
    // No ad is loaded, so the callback runs inside the call, although the kit was asked first.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(kit->Count("I:Menu"), 1);
    EXPECT_TRUE(facade->IsInvoking(&ZelkCoreWrapper::ShowBannerAd)) << "the facade handled it";

    tw.world().Destroy(&facade->gameObject());
    // The object is gone only after this frame, so the checks come after it.
    tw.Step();
    EXPECT_EQ(ZelkCoreWrapper::Instance(), nullptr);
    EXPECT_FALSE(static_cast<bool>(MenuAds::showInterstitial));
}

// The second request cannot show anything while the first ad is up, so it ends within one frame
// with its own callback. It must not take over or set off the callback that belongs to the open
// ad.
TEST_F(ZelkCoreWrapperObject, ASecondInterstitialDuringAFallbackAdLeavesTheFirstCallerItsOwnEnd) {
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("fallbackiAd", "1");
    ASSERT_TRUE(StartAnalytics());
    StartKit();
    MakeFacade();
    LoadFallBack();

    int first = 0, second = 0;
    facade->ShowInterstitial([&] { ++first; }, "First");
    ASSERT_TRUE(eng::sdk::AdOverlay::showing());
    facade->ShowInterstitial([&] { ++second; }, "Second");
    tw.Step();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0) << "its ad is still up";

    eng::sdk::AdOverlay::Close();
    ASSERT_TRUE(PumpUntil([&] { return first > 0; }));
    // Time for a stray repeat of either callback to show before both counts are checked again.
    tw.StepSeconds(1.f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace game::test
