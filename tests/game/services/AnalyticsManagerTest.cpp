/*
 * Checks how ad steps become event paths, how paid ads add up to threshold events, and how remote
 * values replace the thresholds in the settings. Path tests listen on the manager's own events,
 * while threshold tests start the app analytics service and read back the events it wrote. Revenue
 * and counts are carried from one paid ad to the next through the stored preferences, so the order
 * of the calls within a test matters. Remote values have to be set before analytics starts.
 */
#include "engine/sdk/AppAnalyticsSdk.h"
#include "game/services/FirebaseAnalyticsProvider.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

// Adds a started app analytics service and ways to build paid events and to read back what was
// sent.
class AnalyticsManager : public ServicesTest {
protected:
    /// The app analytics service started, so threshold events reach app_analytics.jsonl.
    ZelkAnalyticsManager& StartedWithAppAnalytics() {
        FirebaseAnalyticsProvider::Instance().Initialize({});
        return ZelkAnalyticsManager::Instance();
    }
    static CustomAdPaidEventArgs Paid(ZelkAdType type, double revenue) {
        CustomAdPaidEventArgs a;
        a.Revenue = revenue;
        a.CurrencyCode = "USD";
        // App analytics sends no impression event of its own for this mediation, so the threshold
        // events are the only ones the tests have to count.
        a.Mediation = SupportedMediations::GoogleMobileAds;
        a.Adtype = type;
        return a;
    }
    /// (name, value) of every app analytics event so far.
    std::vector<std::pair<std::string, double>> AppEvents() const {
        std::vector<std::pair<std::string, double>> out;
        for (auto& j : AppAnalyticsEvents()) {
            const auto& params = j["fields"]["parameters"];
            // An event without a value parameter is listed with 0 instead of failing the read.
            out.emplace_back(j["fields"]["name"],
                             params.contains("value") ? params["value"].get<double>() : 0.0);
        }
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& [event, value] : AppEvents())
            n += event == name;
        return n;
    }
};

TEST_F(AnalyticsManager, AdEventPaths) {
    struct Case {
        ZelkAdType type;
        ZelkAdAction action;
        const char* placement;
        const char* misc;
        const char* path;
    };
    // Segments are joined by colons, and empty or None parts are left out. For the MiscTag action
    // the tag stands in for the action name and comes before the placement: sim.AdapterA, then
    // Ready.
    const Case cases[] = {
        {ZelkAdType::None, ZelkAdAction::Initialize, "", "", "ZelkCore:GoogleMobileAds:Initialize"},
        {ZelkAdType::Interstitial, ZelkAdAction::Request, "", "",
         "ZelkCore:GoogleMobileAds:Interstitial:Request"},
        {ZelkAdType::Interstitial, ZelkAdAction::TimeCapped, "Hint", "",
         "ZelkCore:GoogleMobileAds:Interstitial:TimeCapped:Hint"},
        {ZelkAdType::Adapters, ZelkAdAction::MiscTag, "Ready", "sim.AdapterA",
         "ZelkCore:GoogleMobileAds:Adapters:sim.AdapterA:Ready"},
        {ZelkAdType::Banner, ZelkAdAction::None, "", "", "ZelkCore:GoogleMobileAds:Banner"},
    };
    std::vector<std::string> sent;
    std::vector<CustomAdActionEventArgs> steps;
    auto* owner = tw.world().CreateObject("Owner");
    ZelkAnalyticsManager::OnLogDesignEvent.Attach(owner, [&](std::string p) { sent.push_back(p); });
    ZelkAnalyticsManager::OnLogAdActionEvent.Attach(owner,
                                                    [&](CustomAdActionEventArgs a) { steps.push_back(a); });
    for (const auto& c : cases) {
        // Cleared per row so that a row must send exactly one path. The steps are not cleared and
        // so add up to one per row.
        sent.clear();
        ZelkAnalyticsManager::LogAdEvent(SupportedMediations::GoogleMobileAds, c.type, c.action, c.placement,
                                         c.misc);
        EXPECT_EQ(sent, std::vector<std::string>{c.path});
    }
    ASSERT_EQ(steps.size(), std::size(cases));
    EXPECT_EQ(steps[3].miscTag, "sim.AdapterA");

    sent.clear();
    // Without a mediation neither a path nor a step goes out, and an empty design event is dropped
    // as well.
    ZelkAnalyticsManager::LogAdEvent(SupportedMediations::None, ZelkAdType::Banner, ZelkAdAction::Show, "",
                                     "");
    ZelkAnalyticsManager::LogDesignEvent("");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(steps.size(), std::size(cases));
}

TEST_F(AnalyticsManager, RevenueThresholdsSendTheAccumulatedRevenueAndRestart) {
    auto& manager = StartedWithAppAnalytics();
    auto paid = Paid(ZelkAdType::Banner, 0.015);  // banners leave the first two counts alone
    manager.LogAdPaidEvent(&paid);                // 0.015
    EXPECT_EQ(Count("zelk_rev_thresholdT2"), 0);
    manager.LogAdPaidEvent(&paid);  // 0.03: past 0.02
    EXPECT_EQ(Count("zelk_rev_thresholdT2"), 1);
    EXPECT_EQ(Count("zelk_rev_threshold"), 0);
    manager.LogAdPaidEvent(&paid);  // 0.045
    EXPECT_EQ(Count("zelk_rev_threshold"), 0);
    manager.LogAdPaidEvent(&paid);  // 0.06: past 0.05, both threshold-1 events at once
    EXPECT_EQ(Count("zelk_rev_threshold"), 1);
    EXPECT_EQ(Count("zelk_rev_thresholdT1"), 1);
    for (auto& [name, value] : AppEvents())
        if (name == "zelk_rev_threshold") {
            // The event carries the whole sum of four times 0.015, not the revenue of the last ad.
            EXPECT_NEAR(value, 0.06, 1e-6);
        }
    // The stored sum is back at 0, so the next event needs a full threshold again.
    EXPECT_NEAR(ZelkCorePrefs::Instance().GetValue("zelk_rev_threshold", -1.f), 0.f, 1e-9);
    // This sum restarted after the second ad at 0.03. The third brings it to 0.015 and the fourth
    // to 0.03, past 0.02 for the second time.
    EXPECT_EQ(Count("zelk_rev_thresholdT2"), 2);

    manager.LogAdPaidEvent(nullptr);
    // Two T2 events, one T1 and one plain threshold event make four; the null event added none.
    EXPECT_EQ(AppEvents().size(), 4u);
}

TEST_F(AnalyticsManager, CountThresholdsCountFullScreenAdsInAllThreeAndBannersOnlyInTheThird) {
    auto& manager = StartedWithAppAnalytics();
    auto settings = ZelkCoreSDK::coreSettings();
    // Revenue targets far above the amounts used here keep those events out of the way.
    settings->default_ads_revenue_threshold1 = settings->default_ads_revenue_threshold2 = 1000.f;
    settings->default_ads_count_threshold1 = 1;
    settings->default_ads_count_threshold2 = 2;
    settings->default_ads_count_threshold3 = 3;
    auto inter = Paid(ZelkAdType::Interstitial, 0.25);
    // Native ads count like banners here: they add to the third count only.
    auto banner = Paid(ZelkAdType::Native, 0.5);
    manager.LogAdPaidEvent(&banner);
    // The default of -1 coming back means the first counter was never written, which is stricter
    // than finding it at 0.
    EXPECT_EQ(ZelkCorePrefs::Instance().GetValue("zelk_count_threshold1_cnt", -1), -1);
    EXPECT_EQ(ZelkCorePrefs::Instance().GetValue("zelk_count_threshold3_cnt", -1), 1);
    manager.LogAdPaidEvent(&inter);
    manager.LogAdPaidEvent(&inter);
    EXPECT_EQ(Count("zelk_count_threshold1"), 2) << "a target of 1 sends every counted ad";
    EXPECT_EQ(Count("zelk_count_threshold2"), 1);
    EXPECT_EQ(Count("zelk_count_threshold3"), 1);
    for (auto& [name, value] : AppEvents()) {
        if (name == "zelk_count_threshold1") {
            EXPECT_NEAR(value, 0.25, 1e-6);
        }
        if (name == "zelk_count_threshold2") {
            // Two interstitials at 0.25 each.
            EXPECT_NEAR(value, 0.5, 1e-6);
        }
        if (name == "zelk_count_threshold3") {
            // The third count also took in the native ad: 0.5 + 0.25 + 0.25.
            EXPECT_NEAR(value, 1.0, 1e-6);
        }
    }
    // A target of 0 turns the threshold off, so one more interstitial leaves the number of events
    // at 2.
    settings->default_ads_count_threshold1 = 0;
    manager.LogAdPaidEvent(&inter);
    EXPECT_EQ(Count("zelk_count_threshold1"), 2);
}

TEST_F(AnalyticsManager, RemoteThresholdsReplaceTheSettingsAndKeepTheValueInUseWhenUnparsable) {
    struct Case {
        const char* key;
        const char* remote;  // null: absent
        float expected;
    };
    const Case cases[] = {
        {"troasThreshold", "10", 10.f},      // present
        {"troasThreshold2", nullptr, 2.f},   // absent
        {"taiCountThrshld1", "many", 10.f},  // unparsable: the value in use stays
        {"taiCountThrshld2", "2.5", 5.f},    // not a whole number
        {"taiCountThrshld3", " 30 ", 30.f},  // after an unparsable key, still read
    };
    // A row without a remote value sets no override, so its key is really absent and not merely
    // empty.
    for (const auto& c : cases)
        if (c.remote) eng::sdk::GameAnalyticsSdk::SetRemoteOverride(c.key, c.remote);
    ASSERT_TRUE(StartAnalytics());
    auto s = ZelkCoreSDK::coreSettings();
    // Listed in the order of the rows above, because the loop below pairs the two by index.
    const float inUse[] = {s->default_ads_revenue_threshold1, s->default_ads_revenue_threshold2,
                           static_cast<float>(s->default_ads_count_threshold1),
                           static_cast<float>(s->default_ads_count_threshold2),
                           static_cast<float>(s->default_ads_count_threshold3)};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(inUse[i], cases[i].expected) << cases[i].key;
    EXPECT_TRUE(tw.log().Saw("RemoteConfigsValue: default_ads_revenue_threshold1: 10"));
    // The value in use is logged even when the remote text could not be read.
    EXPECT_TRUE(tw.log().Saw("RemoteConfigsValue: default_ads_count_threshold1: 10"));
    EXPECT_TRUE(tw.log().Saw("RemoteConfigsValue: taiCountThrshld1 is not a number: \"many\""));
    EXPECT_EQ(ZelkCoreSDK::GetRemoteConfigsValueAsString("missingKey", "fallback"), "fallback");
}

TEST_F(AnalyticsManager, RemoteReadsAnswerTheDefaultBeforeAnySourceReported) {
    // The override exists, but analytics has not been started, so the caller's default is returned
    // instead of the override.
    eng::sdk::GameAnalyticsSdk::SetRemoteOverride("troasThreshold", "10");
    EXPECT_EQ(ZelkCoreSDK::GetRemoteConfigsValueAsString("troasThreshold", "5"), "5");
    EXPECT_FALSE(ZelkAnalyticsManager::Instance().IsRemoteConfigsReady());
}

}  // namespace
}  // namespace game::test
