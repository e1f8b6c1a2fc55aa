/*
 * Checks what reaches the attribution SDK's events file when the solar provider is started, fed
 * paid ad events, switched off or left without an app key. The fixture sets an app key before each
 * test body runs; a test then drives the provider and reads the file back through Lines, which
 * filters it by event type. Settings are shared through ZelkCoreSDK, so each test sets the ones it
 * depends on before the call that may start the service.
 */
#include "engine/sdk/AttributionSdk.h"
#include "game/services/SolarEngineProvider.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace game::test {
namespace {

class Attribution : public ServicesTest {
protected:
    Attribution() { ZelkCoreSDK::coreSettings()->solarAndroidKey = "test-app-key"; }
    // Keeps file order, so index 0 is the first matching event tracked, and hands back just the
    // "fields" object of each line.
    std::vector<nlohmann::json> Lines(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (auto& j : JsonLines(eng::sdk::AttributionSdk::kEventsFile))
            if (j["type"] == type) out.push_back(j["fields"]);
        return out;
    }
};

TEST_F(Attribution, PaidEventsBecomeImpressionsWithRevenuePerThousand) {
    auto& solar = SolarEngineProvider::Instance();
    CustomAdPaidEventArgs rewarded;
    rewarded.Revenue = 0.0125;
    rewarded.Mediation = SupportedMediations::GoogleMobileAds;
    rewarded.Adtype = ZelkAdType::RewardedVideo;
    rewarded.AdUnitId = "unit/r";
    rewarded.CurrencyCode = "USD";
    solar.TrackAdPaidEvent(rewarded);
    EXPECT_TRUE(solar.isInitialized()) << "a paid event starts the service first";

    // The copy keeps revenue, ad unit and currency, so different results can come only from the
    // three members changed below.
    CustomAdPaidEventArgs square = rewarded;
    square.Adtype = ZelkAdType::SquareBanner;
    square.NetworkName = "sim.NetworkB";
    square.Mediation = static_cast<SupportedMediations>(7);
    solar.TrackAdPaidEvent(square);

    const auto lines = Lines("ad_impression");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["network"], "admob");
    EXPECT_EQ(lines[0]["source"], "admob");
    EXPECT_EQ(lines[0]["format"], "1");
    // 0.0125 for one impression times 1000 gives 12.5.
    EXPECT_DOUBLE_EQ(lines[0]["revenue"].get<double>(), 12.5);
    EXPECT_EQ(lines[0]["adUnit"], "unit/r");
    EXPECT_EQ(lines[1]["format"], "0");
    // A network name that is set is reported as it stands; the first event set none and got its
    // mediation's name, "admob".
    EXPECT_EQ(lines[1]["network"], "sim.NetworkB");
    EXPECT_EQ(lines[1]["source"], "custom");
}

TEST_F(Attribution, StartsOnceWithConsentFlagsAndOnlyWhenEnabled) {
    struct Case {
        bool useSolar;
        bool inArea;
        bool consent;
        bool started;
        bool gdprApplies;
        bool personalised;
    };
    // Personalisation is expected outside the area or with consent. gdprApplies is expected only
    // in the area without consent, so the last row, in the area but consenting, reads false.
    const Case cases[] = {
        {false, false, false, false, false, false},
        {true, false, false, true, false, true},
        {true, true, false, true, true, false},
        {true, true, true, true, false, true},
    };
    for (const auto& c : cases) {
        // Lines left by an earlier pass would be counted in this one, so the SDK, its file and the
        // first-open key are cleared before each start.
        eng::sdk::AttributionSdk::Shutdown();
        std::filesystem::remove(tw.dataDir() / eng::sdk::AttributionSdk::kEventsFile);
        eng::Preferences::DeleteKey(eng::sdk::AttributionSdk::kFirstOpenKey);
        auto* solar = tw.world().CreateObject("Solar")->AddComponent<SolarEngineProvider>();
        auto settings = ZelkCoreSDK::coreSettings();
        settings->useSolarEngine = c.useSolar;
        solar->Initialize(settings, !c.inArea || c.consent, false, c.inArea);
        EXPECT_EQ(solar->isInitialized(), c.started);
        const auto firstOpen = Lines("first_open");
        ASSERT_EQ(firstOpen.size(), c.started ? 1u : 0u);
        if (c.started) {
            EXPECT_EQ(firstOpen[0]["consent"]["gdprApplies"], c.gdprApplies);
            EXPECT_EQ(firstOpen[0]["consent"]["adPersonalization"], c.personalised);
            solar->Initialize(settings, true, true, false);
            EXPECT_TRUE(tw.log().Saw("SolarEngine SDK is already initialized."));
        } else {
            EXPECT_TRUE(tw.log().Saw("useSolarEngine is false, unable to initialize"));
        }
        tw.world().DestroyImmediate(&solar->gameObject());
    }
}

TEST_F(Attribution, WithoutAnAppKeyItIsOffForTheRunAfterOneLine) {
    auto settings = ZelkCoreSDK::coreSettings();
    settings->useSolarEngine = true;
    settings->solarAndroidKey = "";
    auto& solar = SolarEngineProvider::Instance();
    solar.Initialize(settings, true, true, false);
    CustomAdPaidEventArgs paid;
    paid.Revenue = 0.01;
    paid.Adtype = ZelkAdType::Interstitial;
    // With the two Initialize calls these make five attempts to start, yet the message may appear
    // once.
    for (int i = 0; i < 3; ++i)
        solar.TrackAdPaidEvent(paid);
    solar.Initialize(settings, true, true, false);

    EXPECT_FALSE(solar.isInitialized());
    EXPECT_EQ(tw.log().Count("No SolarEngine app key"), 1);
    EXPECT_FALSE(tw.log().Saw("Starting init"));
    EXPECT_TRUE(JsonLines(eng::sdk::AttributionSdk::kEventsFile).empty());
    for (const auto& event : DesignEvents())
        EXPECT_EQ(event.find("SolarEngine"), std::string::npos) << event;
}

}  // namespace
}  // namespace game::test
