/*
 * Drives the ad SDK through its simulation and checks which events come out, in what order and on
 * which thread. A test gets an ad through LoadOrFail, hooks a Recorder to the ad's events, acts
 * from the test thread and then waits for the SDK to go idle before it reads what was recorded,
 * since the handlers run elsewhere. Fill rates, adapters and rewards are set through Simulate
 * before the load that should see them. Full-screen ads share one AdOverlay, whose countdown moves
 * when the test steps time; banners and native overlays are checked through their own visibility
 * and the PlacedAd list.
 */
#include <mutex>
#include <set>
#include <thread>

#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/AdsSdk.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/PlacedAd.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Time.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace eng::test {
namespace {

using namespace eng::sdk;

/// What the SDK raised, in order, and on which threads.
struct Recorder {
    // Guards both containers below, because SDK callbacks write while the test thread reads. It is
    // mutable so that the const readers can lock it.
    mutable std::mutex mutex;
    std::vector<std::string> events;
    // A set, so a size of one proves that every recorded event came from the same thread. Tests
    // read it directly without the lock, so read it only when no more events are due.
    std::set<std::thread::id> threads;

    // Tests also call this from their own callbacks, which puts those entries in the same ordered
    // list as the ad's events.
    void Add(const std::string& e) {
        std::lock_guard lock(mutex);
        events.push_back(e);
        threads.insert(std::this_thread::get_id());
    }
    // Returns a copy, so the caller can walk the list while further events are still being added.
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex);
        return events;
    }
    // Searches the copy from Events(), which takes the lock itself; locking here as well would
    // deadlock, as std::mutex is not recursive. The whole text must match, including any code or
    // amount: "failedToShow" alone finds nothing.
    bool Has(const std::string& e) const {
        auto all = Events();
        return std::find(all.begin(), all.end(), e) != all.end();
    }

    // Turns each event into one line of text that tests compare exactly. The handlers capture
    // this, so the Recorder must stay alive and in place for as long as the ad can still raise
    // events.
    void Watch(AdEvents& ev) {
        ev.loaded.Add([this] { Add("loaded"); });
        ev.failedToLoad.Add([this](AdError e) { Add("failedToLoad " + std::to_string(e.code)); });
        ev.shown.Add([this] { Add("shown"); });
        ev.failedToShow.Add([this](AdError e) { Add("failedToShow " + std::to_string(e.code)); });
        ev.clicked.Add([this] { Add("clicked"); });
        ev.impression.Add([this] { Add("impression"); });
        ev.closed.Add([this] { Add("closed"); });
        // The amount is cut to a whole number, so a reward of 25 coins reads "earnedReward coins
        // 25".
        ev.earnedReward.Add(
            [this](Reward r) { Add("earnedReward " + r.type + " " + std::to_string(int(r.amount))); });
        // The value stays in micros, millionths of the currency unit: 1000 USD micros are 0.001
        // USD and are recorded as "paid 1000 USD Estimated" followed by the adapter's name.
        ev.paid.Add([this](AdValue v) {
            Add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + " " + ToString(v.precision) +
                " " + v.adapterName);
        });
    }
};

// Makes a callback-style Load synchronous and returns the ad, or null when the load failed. A null
// result does not fail the test here, so tests of failing loads can use it too; only a callback
// that never ran does. Callers that need an ad must check the pointer themselves.
template <class T>
std::shared_ptr<T> LoadOrFail(SdkTest& t,
                              void (*load)(const std::string&,
                                           std::function<void(std::shared_ptr<T>, std::optional<AdError>)>),
                              std::optional<AdError>* error = nullptr) {
    std::mutex m;
    std::shared_ptr<T> ad;
    std::optional<AdError> err;
    bool done = false;
    // Everything is captured by reference to this function's locals, which is only valid because
    // the function waits for the callback before it returns.
    load("unit-1", [&](std::shared_ptr<T> a, std::optional<AdError> e) {
        std::lock_guard lock(m);
        ad = std::move(a);
        err = e;
        done = true;
    });
    EXPECT_TRUE(AdsSdk::WaitIdle());
    // Taken only after the wait: the callback needs the same mutex to deliver its result.
    std::lock_guard lock(m);
    EXPECT_TRUE(done);
    // Written on success too, so a caller that reuses one variable over several loads never sees
    // the error of an earlier one.
    if (error) *error = err;
    (void)t;
    return ad;
}

class AdsSdkTest : public SdkTest {};

// Covers the status callback: it must run off the test thread and list every adapter, including
// one that cannot be used.
TEST_F(AdsSdkTest, Ads_InitialisationReportsEachAdapterOnTheSdkThread) {
    std::mutex m;
    InitializationStatus status;
    std::thread::id thread;
    AdsSdk::Initialize([&](const InitializationStatus& s) {
        std::lock_guard lock(m);
        // Copied out, because the status is inspected after the callback has returned.
        status = s;
        thread = std::this_thread::get_id();
    });
    ASSERT_TRUE(AdsSdk::WaitIdle());
    // Locking before WaitIdle would block the callback on this mutex, and the SDK could not become
    // idle.
    std::lock_guard lock(m);
    EXPECT_TRUE(AdsSdk::initialized());
    EXPECT_NE(thread, std::this_thread::get_id());
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status["sim.AdapterA"].state, AdapterStatus::State::Ready);
    EXPECT_EQ(status["sim.AdapterB"].state, AdapterStatus::State::Ready);
    // An adapter that is not ready stays in the report instead of being dropped, which is why
    // three entries are expected and not two.
    EXPECT_EQ(status["sim.AdapterBroken"].state, AdapterStatus::State::NotReady);
}

TEST_F(AdsSdkTest, Ads_EventsArriveOnTheSdkThreadAndGameHandlersRunOnTheGameThread) {
    auto ad = LoadOrFail<InterstitialAd>(*this, &InterstitialAd::Load);
    ASSERT_TRUE(ad);
    Recorder sdkSide;
    sdkSide.Watch(ad->events);
    // The game's handlers hop back through the main-thread queue, as game code must.
    std::vector<std::string> gameSide;
    // Needs no lock, nor does gameSide: both are touched only by closures that the test thread
    // runs while it pumps the queue.
    std::set<std::thread::id> gameThreads;
    // Builds a handler that only posts to the queue. The name is captured by value at both levels,
    // because hop's parameter is gone by the time the event fires, while the containers outlive
    // the pumping and are captured by reference.
    auto hop = [&](const char* name) {
        return [&, name] {
            MainThreadQueue::Post([&, name] {
                gameSide.push_back(name);
                gameThreads.insert(std::this_thread::get_id());
            });
        };
    };
    ad->events.shown.Add(hop("shown"));
    ad->events.closed.Add(hop("closed"));

    ad->Show();
    // The overlay is up as soon as Show returns, without any pumping, although the shown event
    // reaches its handlers on the SDK thread.
    EXPECT_TRUE(AdOverlay::showing());
    AdOverlay::Click();
    // The posted closures run only when this thread pumps the queue, so waiting for the SDK alone
    // would leave gameSide empty.
    ASSERT_TRUE(PumpUntil([&] { return gameSide.size() == 2; }));

    // Pins the full order of one show. The adapter name is taken from the ad's own response, since
    // either ready adapter may have filled it.
    EXPECT_EQ(sdkSide.Events(), (std::vector<std::string>{
                                    "shown", "impression",
                                    "paid 1000 USD Estimated " + ad->responseInfo().mediationAdapterClassName,
                                    "clicked", "closed"}));
    // Stops the test if nothing was recorded, as dereferencing begin() of an empty set is
    // undefined.
    ASSERT_EQ(sdkSide.threads.size(), 1u);
    EXPECT_NE(*sdkSide.threads.begin(), std::this_thread::get_id());
    EXPECT_EQ(gameSide, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(gameThreads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_FALSE(AdOverlay::showing());
}

TEST_F(AdsSdkTest, Ads_ResponseNamesAReadyMediationAdapterAndMarksTestDevices) {
    // With this id in the test device list, loads made here count as test ads; the second half
    // swaps in a different id and expects the flag to drop.
    AdsSdk::SetRequestConfiguration({{"local-device"}});
    // Repeated because the adapter may differ from load to load; the one that is not ready must
    // never be named in any of the ten.
    for (int i = 0; i < 10; ++i) {
        auto ad = LoadOrFail<RewardedAd>(*this, &RewardedAd::Load);
        ASSERT_TRUE(ad);
        auto info = ad->responseInfo();
        EXPECT_TRUE(info.mediationAdapterClassName == "sim.AdapterA" ||
                    info.mediationAdapterClassName == "sim.AdapterB")
            << info.mediationAdapterClassName;
        EXPECT_TRUE(info.testAd);
        EXPECT_FALSE(info.responseId.empty());
    }
    AdsSdk::SetRequestConfiguration({{"someone-else"}});
    EXPECT_FALSE(LoadOrFail<RewardedAd>(*this, &RewardedAd::Load)->responseInfo().testAd);
}

TEST_F(AdsSdkTest, Ads_FillRateZeroFailsEveryLoadWithAConfiguredCode) {
    Simulate([](SdkSimulationSettings& s) {
        // Covers every format in the settings, since the test goes on to load interstitial,
        // rewarded, app open, native overlay and banner ads.
        for (auto& [format, f] : s.formats) {
            f.fillRate = 0.f;
            // The reported code must be one of these two; which one may differ between loads, so
            // the check below accepts either.
            f.failureCodes = {2, 3};
        }
    });
    for (int i = 0; i < 5; ++i) {
        std::optional<AdError> error;
        EXPECT_FALSE(LoadOrFail<InterstitialAd>(*this, &InterstitialAd::Load, &error));
        // Guards the dereferences that follow: a failed load has to bring an error along with its
        // null ad.
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->code == 2 || error->code == 3) << error->code;
        EXPECT_FALSE(error->message.empty());
        EXPECT_FALSE(LoadOrFail<RewardedAd>(*this, &RewardedAd::Load, &error));
        EXPECT_FALSE(LoadOrFail<AppOpenAd>(*this, &AppOpenAd::Load, &error));
        EXPECT_FALSE(LoadOrFail<NativeOverlayAd>(*this, &NativeOverlayAd::Load, &error));
    }
    // A banner has no load callback and reports failure through its events. Exactly one entry is
    // expected, so a failed load must raise neither loaded nor impression.
    auto banner = BannerView::Create("banner-1", AdSize::Banner(), AdPosition::Bottom);
    Recorder r;
    r.Watch(banner->events);
    banner->LoadAd();
    ASSERT_TRUE(AdsSdk::WaitIdle());
    auto events = r.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].starts_with("failedToLoad")) << events[0];
    EXPECT_FALSE(banner->loaded());
}

TEST_F(AdsSdkTest, Ads_NoReadyAdapterMeansNoFill) {
    // Replaces the whole adapter list with a single one that is not ready. The fill rates are left
    // alone, so the failure comes from having no adapter to ask.
    Simulate([](SdkSimulationSettings& s) { s.adapters = {{"sim.AdapterBroken", false, 0.f}}; });
    std::optional<AdError> error;
    EXPECT_FALSE(LoadOrFail<InterstitialAd>(*this, &InterstitialAd::Load, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, static_cast<int>(AdErrorCode::NoFill));
}

TEST_F(AdsSdkTest, Ads_RewardedOverlayCountsDownAndPaysItsRewardBeforeItCloses) {
    Simulate([](SdkSimulationSettings& s) {
        // Two seconds make the countdown easy to follow: one step of 1 s leaves about 1 s, and the
        // later step of 1.1 s runs past the end.
        s.formats[AdFormat::Rewarded].adLength = 2.f;
        s.formats[AdFormat::Rewarded].rewardType = "coins";
        s.formats[AdFormat::Rewarded].rewardAmount = 25;
    });
    auto ad = LoadOrFail<RewardedAd>(*this, &RewardedAd::Load);
    ASSERT_TRUE(ad);
    Recorder r;
    r.Watch(ad->events);
    // Samples rewardPaid at the moment the closed handler runs. Checking it after the fact could
    // not tell a reward paid before the close from one paid after it.
    ad->events.closed.Add(
        [&] { r.Add(AdOverlay::rewardPaid() ? "closed after the reward" : "closed, no reward"); });
    // Atomic because the reward callback can run on the SDK thread while the value is read on the
    // test thread.
    std::atomic<int> userReward{0};
    ad->Show([&](Reward reward) {
        userReward = static_cast<int>(reward.amount);
        r.Add("user reward");
    });

    ASSERT_TRUE(AdOverlay::showing());
    EXPECT_TRUE(AdOverlay::rewarded());
    EXPECT_FLOAT_EQ(AdOverlay::secondsLeft(), 2.f);
    tw.StepSeconds(1.f);
    EXPECT_TRUE(AdOverlay::showing());
    EXPECT_NEAR(AdOverlay::secondsLeft(), 1.f, 0.02f);
    EXPECT_FALSE(AdOverlay::rewardPaid());
    // Game time stopped does not stop the ad.
    Time::SetTimeScale(0.f);
    // Time scale is zero here, so the countdown has to use unscaled time. Together with the first
    // step, 2.1 s have passed for a 2 s ad.
    tw.StepSeconds(1.1f);
    Time::SetTimeScale(1.f);
    EXPECT_FALSE(AdOverlay::showing());
    EXPECT_TRUE(AdOverlay::rewardPaid());
    ASSERT_TRUE(AdsSdk::WaitIdle());

    auto events = r.Events();
    // Gives the position of an entry, or the list's size when it is absent. A missing "closed"
    // would therefore look later than everything and let the order checks pass, which is why its
    // presence is asserted first.
    auto at = [&](const std::string& e) {
        return std::find(events.begin(), events.end(), e) - events.begin();
    };
    ASSERT_TRUE(r.Has("earnedReward coins 25"));
    ASSERT_TRUE(r.Has("closed"));
    EXPECT_LT(at("earnedReward coins 25"), at("closed"));
    EXPECT_LT(at("user reward"), at("closed"));
    EXPECT_TRUE(r.Has("closed after the reward"));
    EXPECT_EQ(userReward, 25);
}

// The reward depends on reaching the end of the ad: closing half a second in still raises closed,
// but neither the user callback nor the paid flag may follow.
TEST_F(AdsSdkTest, Ads_RewardedClosedEarlyPaysNothing) {
    auto ad = LoadOrFail<RewardedAd>(*this, &RewardedAd::Load);
    ASSERT_TRUE(ad);
    Recorder r;
    r.Watch(ad->events);
    ad->Show([&](Reward) { r.Add("user reward"); });
    tw.StepSeconds(0.5f);
    AdOverlay::Close();
    // Time goes on after the close, to give a countdown that was still running the chance to pay a
    // late reward.
    tw.StepSeconds(1.f);
    ASSERT_TRUE(AdsSdk::WaitIdle());
    EXPECT_TRUE(r.Has("closed"));
    EXPECT_FALSE(r.Has("user reward"));
    EXPECT_FALSE(AdOverlay::rewardPaid());
}

// Separates two refusals with different codes: InternalError when another ad holds the overlay,
// which leaves the refused ad usable, and AlreadyShown when the ad itself has been used up.
TEST_F(AdsSdkTest, Ads_AShownAdCannotShowAgainNorOverAnother) {
    auto first = LoadOrFail<InterstitialAd>(*this, &InterstitialAd::Load);
    auto second = LoadOrFail<AppOpenAd>(*this, &AppOpenAd::Load);
    ASSERT_TRUE(first && second);
    Recorder r1, r2;
    r1.Watch(first->events);
    r2.Watch(second->events);
    first->Show();
    second->Show();
    // The refused ad must not take over the overlay, which still belongs to the first one.
    EXPECT_EQ(AdOverlay::format(), AdFormat::Interstitial);
    AdOverlay::Close();
    // The overlay is free again by now, so this refusal can only come from the ad having been
    // shown before.
    first->Show();
    ASSERT_TRUE(AdsSdk::WaitIdle());
    EXPECT_TRUE(r2.Has("failedToShow " + std::to_string(int(AdErrorCode::InternalError))));
    EXPECT_TRUE(second->CanShowAd()) << "a refused show leaves the ad usable";
    EXPECT_TRUE(r1.Has("failedToShow " + std::to_string(int(AdErrorCode::AlreadyShown))));
    EXPECT_FALSE(first->CanShowAd());
    EXPECT_FALSE(AdOverlay::showing());
}

TEST_F(AdsSdkTest, Ads_BannerSitsWhereAskedAndRecordsOneImpressionPerLoad) {
    // Height depends on width but not in proportion: 320 gives 50, 400 gives 60, and 728 and 1200
    // both give 90.
    struct SizeCase {
        int width;
        int height;
    } sizes[] = {{320, 50}, {400, 60}, {728, 90}, {1200, 90}};
    for (const auto& c : sizes) {
        AdSize s = AdSize::AnchoredAdaptive(c.width);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height) << c.width;
        EXPECT_TRUE(s.adaptive);
    }

    auto banner = BannerView::Create("banner-1", AdSize::AnchoredAdaptive(400), AdPosition::BottomLeft);
    EXPECT_EQ(banner->format(), AdFormat::Banner);
    EXPECT_EQ(banner->position(), AdPosition::BottomLeft);
    Recorder r;
    r.Watch(banner->events);
    banner->LoadAd();
    ASSERT_TRUE(AdsSdk::WaitIdle());
    EXPECT_TRUE(banner->loaded());
    EXPECT_TRUE(banner->visible());
    // Hiding and showing the same loaded ad must not count as another impression, so the count is
    // still 1 after this round trip.
    banner->Hide();
    EXPECT_FALSE(banner->visible());
    banner->Show();
    ASSERT_TRUE(AdsSdk::WaitIdle());
    auto events = r.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "impression"), 1);
    banner->LoadAd();
    ASSERT_TRUE(AdsSdk::WaitIdle());
    events = r.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "impression"), 2) << "a refresh is a new impression";
    banner->Destroy();
    EXPECT_FALSE(banner->visible());

    // The format follows from the size passed to Create: a medium rectangle is not reported as a
    // plain banner.
    EXPECT_EQ(BannerView::Create("mrec", AdSize::MediumRectangle(), AdPosition::Center)->format(),
              AdFormat::MediumRectangle);
}

TEST_F(AdsSdkTest, Ads_ShowingListsOnlyLoadedVisibleLiveBanners) {
    // Compares by address and keeps the returned list only for the length of the call, so the
    // check itself does not hold a banner alive for the release test at the end.
    auto contains = [](const std::shared_ptr<BannerView>& b) {
        auto showing = PlacedAd::Showing();
        return std::any_of(showing.begin(), showing.end(), [&](const auto& s) { return s.get() == b.get(); });
    };
    auto banner = BannerView::Create("banner-1", AdSize::Banner(), AdPosition::Top);
    EXPECT_FALSE(contains(banner)) << "nothing to draw before the load fills";
    banner->LoadAd();
    ASSERT_TRUE(AdsSdk::WaitIdle());
    EXPECT_TRUE(contains(banner));
    banner->LoadAd();  // a refresh must not list it twice
    ASSERT_TRUE(AdsSdk::WaitIdle());
    EXPECT_EQ(PlacedAd::Showing().size(), 1u);
    banner->Hide();
    EXPECT_FALSE(contains(banner));
    // Made visible again first; otherwise the earlier Hide would explain why the banner is missing
    // from the list after Destroy.
    banner->Show();
    banner->Destroy();
    EXPECT_FALSE(contains(banner));
    // Drops the test's own reference. There is no banner left to search for, so the whole list has
    // to be empty.
    banner.reset();
    EXPECT_TRUE(PlacedAd::Showing().empty()) << "a released banner must not be kept alive";
}

TEST_F(AdsSdkTest, Ads_NativeOverlayShowsWhereItsTemplateIsRendered) {
    auto ad = LoadOrFail<NativeOverlayAd>(*this, &NativeOverlayAd::Load);
    ASSERT_TRUE(ad);
    Recorder r;
    r.Watch(ad->events);
    EXPECT_FALSE(ad->visible());
    // A loaded native ad stays invisible until a template is rendered; this call sets its position
    // and makes it visible at once, while the impression arrives through the SDK.
    ad->RenderTemplate(AdPosition::Top);
    EXPECT_TRUE(ad->visible());
    EXPECT_EQ(ad->position(), AdPosition::Top);
    ASSERT_TRUE(AdsSdk::WaitIdle());
    EXPECT_TRUE(r.Has("impression"));
}

TEST_F(AdsSdkTest, Ads_AppStateNotifierReportsChangesOnly) {
    Recorder r;
    AppStateNotifier::appStateChanged.Add(
        [&](AppState s) { r.Add(s == AppState::Background ? "background" : "foreground"); });
    // Foreground is already the starting state, so this raises nothing. With the repeated
    // Background also ignored, four calls give two events.
    AppStateNotifier::Notify(AppState::Foreground);
    AppStateNotifier::Notify(AppState::Background);
    AppStateNotifier::Notify(AppState::Background);
    AppStateNotifier::Notify(AppState::Foreground);
    ASSERT_TRUE(AdsSdk::WaitIdle());
    EXPECT_EQ(r.Events(), (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(r.threads.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace eng::test
