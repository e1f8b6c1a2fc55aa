/*
 * Tests the square banner, which other code reaches through hub events and not through the facade
 * itself. The facade requests a view after a delay, keeps it hidden until a show event arrives,
 * and drops it on a failed load, on low memory or on request. Raising the loaded query returns the
 * facade's answer, or an empty optional when nobody answers. The remote switch and the ad SDK's
 * ready signal must both be in place before anything is requested.
 */
#include "engine/sdk/PlacedAd.h"
#include "tests/game/services/ZelkCoreWrapperTestFixture.h"

namespace game::test {
namespace {

namespace sdk = eng::sdk;
using Hub = EventManager::AdEvents;
constexpr const char* kNative = "ZelkCore:GoogleMobileAds:Native:";

class SquareBanner : public FacadeFixture {
protected:
    int NativeEvents(const std::string& step) const { return Count(DesignEvents(), kNative + step); }
    bool Logged(const std::string& message) { return tw.log().Saw("ZelkCore/ZelkCoreWrapper: " + message); }
};

// Takes one view through request, load, show, tap, hide and removal. The low-memory switch is on
// from the start but blocks nothing until the device actually reports low memory, which is why the
// first request still goes out.
TEST_F(SquareBanner, LifeCycleThroughTheHubUpToLowMemory) {
    sdk::GameAnalyticsSdk::SetRemoteOverride("squareBanner", "1");
    sdk::GameAnalyticsSdk::SetRemoteOverride("zelkcShwLowMem", "1");
    StartKit();
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    EXPECT_TRUE(Logged("InitSquareBannerAd"));
    EXPECT_TRUE(Logged("RequestSquareBannerAd/isMediatorInitialized:False")) << "the ad SDK is not ready yet";
    EXPECT_EQ(Hub::IsSquareBannerLoaded.Raise(), std::optional<bool>(false));

    // Requested 35 s after the ad SDK reports ready, then kept hidden until a show.
    ZelkAdsManager::GoogleMobileAdsInitialized.Raise(true);
    // The request falls between 34.9 s and 35.1 s after the ready signal; until then there is no
    // view.
    tw.StepSeconds(34.9f);
    EXPECT_EQ(facade->squareBannerView(), nullptr);
    tw.StepSeconds(0.2f);
    auto view = facade->squareBannerView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), sdk::AdSize::MediumRectangle());
    EXPECT_EQ(Hub::IsSquareBannerLoaded.Raise(), std::optional<bool>(true))
        << "a view counts from its request";
    // Loading finishes separately from the request, so the hub already answers true above while
    // this is still pending.
    ASSERT_TRUE(PumpUntil([&] { return !facade->isSquareBannerAdRequestPending(); }));
    EXPECT_TRUE(view->loaded());
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(NativeEvents("Request"), 1);
    EXPECT_EQ(NativeEvents("Loaded"), 1);

    Hub::ShowSquareBanner.Raise(BannerPosition::BottomLeft);
    // The hub event acts at once, without a frame in between, and its position is translated into
    // the SDK's own type.
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->position(), sdk::AdPosition::BottomLeft);
    EXPECT_EQ(NativeEvents("WillShow"), 1);
    ASSERT_TRUE(PumpUntil([&] { return tw.log().Saw("LogPaidEvent, Native"); }));

    // A tap makes the next return to the foreground skip its app-open ad.
    view->Click();
    ASSERT_TRUE(PumpUntil([&] { return Logged("OnSquareBannerAdOpening"); }));
    EXPECT_TRUE(ZelkAdsManager::Instance().skipAppOpenOnce());

    Hub::HideSquareBanner.Raise();
    EXPECT_FALSE(view->visible());

    eng::Device::RaiseLowMemory();
    // Removal comes about 1 s after the warning: the view still counts at 0.9 s and is gone at 1.1
    // s.
    tw.StepSeconds(0.9f);
    EXPECT_EQ(Hub::IsSquareBannerLoaded.Raise(), std::optional<bool>(true));
    tw.StepSeconds(0.2f);
    EXPECT_EQ(Hub::IsSquareBannerLoaded.Raise(), std::optional<bool>(false));
    EXPECT_TRUE(view->destroyed());

    // A show without a view normally asks for a new load. Here that load is refused because memory
    // has run low, so the request count stays at 1 even 30 s later.
    Hub::ShowSquareBanner.Raise(BannerPosition::Bottom);
    EXPECT_EQ(NativeEvents("AwaitingLoad"), 1);
    EXPECT_TRUE(Logged("RequestSquareBannerAd/NotAllowed_Low Mem"));
    tw.StepSeconds(30.f);
    EXPECT_EQ(facade->squareBannerView(), nullptr);
    EXPECT_EQ(NativeEvents("Request"), 1);
}

// Without the remote switch no request goes out, even after the 35 s delay has passed. The hub
// still answers false, which differs from the empty answer once the facade is inactive.
TEST_F(SquareBanner, SwitchOffNeverRequestsOneAndTheHubHearsFalse) {
    StartKit();
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    ZelkAdsManager::GoogleMobileAdsInitialized.Raise(true);
    tw.StepSeconds(40.f);
    EXPECT_EQ(facade->squareBannerView(), nullptr);
    EXPECT_EQ(Hub::IsSquareBannerLoaded.Raise(), std::optional<bool>(false));
    Hub::ShowSquareBanner.Raise(BannerPosition::Bottom);
    EXPECT_TRUE(Logged("RequestSquareBannerAd/NotAllowed"));
    EXPECT_EQ(NativeEvents("Request"), 0);

    // An inactive facade answers nothing, so callers skip the square banner.
    facade->gameObject().SetActive(false);
    EXPECT_EQ(Hub::IsSquareBannerLoaded.Raise(), std::nullopt);
}

// A failed load must remove the view as well, because the hub reports a view as loaded from the
// moment it is requested.
TEST_F(SquareBanner, AFailedLoadDropsTheViewAndTriesAgainTwentyFiveSecondsLater) {
    auto sim = eng::test::FastSimulation();
    sim.formats[sdk::AdFormat::MediumRectangle].fillRate = 0.f;
    sdk::SdkSimulation::Set(sim);
    sdk::GameAnalyticsSdk::SetRemoteOverride("squareBanner", "1");
    StartKit();
    // Raised before the facade exists, so the ad SDK is ready from the facade's point of view at
    // once. The first request then falls within 25.1 s instead of waiting the 35 s that follow a
    // later ready signal.
    ZelkAdsManager::GoogleMobileAdsInitialized.Raise(true);
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    tw.StepSeconds(25.1f);
    ASSERT_TRUE(PumpUntil([&] { return NativeEvents("NoInventory") == 1; }));
    EXPECT_EQ(facade->squareBannerView(), nullptr);
    EXPECT_EQ(Hub::IsSquareBannerLoaded.Raise(), std::optional<bool>(false));
    // The retry falls between 24.8 s and 25.1 s after the failure.
    tw.StepSeconds(24.8f);
    EXPECT_EQ(NativeEvents("Request"), 1);
    tw.StepSeconds(0.3f);
    EXPECT_EQ(NativeEvents("Request"), 2);
}

TEST_F(SquareBanner, DestroyedWhileItLoadsItCanBeRequestedAgain) {
    auto sim = eng::test::FastSimulation();
    // Long enough that the answer cannot arrive before the view is destroyed.
    sim.formats[sdk::AdFormat::MediumRectangle].loadLatency = 30.f;
    sdk::SdkSimulation::Set(sim);
    sdk::GameAnalyticsSdk::SetRemoteOverride("squareBanner", "1");
    StartKit();
    MakeFacade();
    ASSERT_TRUE(StartAnalytics());
    ZelkAdsManager::GoogleMobileAdsInitialized.Raise(true);
    tw.StepSeconds(35.1f);
    ASSERT_NE(facade->squareBannerView(), nullptr);
    ASSERT_TRUE(facade->isSquareBannerAdRequestPending()) << "the load is still in flight";

    facade->DestroySquareBanner();
    // Pending has to clear together with the view; the immediate load below then produces the
    // second request within two frames.
    EXPECT_FALSE(facade->isSquareBannerAdRequestPending());
    facade->LoadSquareBannerAd(0.f);
    tw.Step(2);
    EXPECT_EQ(NativeEvents("Request"), 2);
    EXPECT_NE(facade->squareBannerView(), nullptr);
}

}  // namespace
}  // namespace game::test
