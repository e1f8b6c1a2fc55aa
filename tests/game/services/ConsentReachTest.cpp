#include "engine/sdk/AppAnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/ConsentSdk.h"
#include "engine/ui/Button.h"
#include "game/screens/StartupTypes.h"
#include "game/services/PluginsInitializer.h"
#include "game/services/PrivacyConsentManager.h"
#include "tests/game/services/AdmobMediationTestSupport.h"

namespace game::test {
namespace {

using eng::sdk::AdOverlay;
using eng::sdk::ConsentState;
using eng::sdk::ConsentType;

// The adapters of the shipped simulation, each with its consent row.
constexpr const char* kAppLovin = "sim.mediation.applovin.AppLovinAdapter";
constexpr const char* kIronSource = "sim.mediation.ironsource.IronSourceAdapter";

/// The kit's whole start-up, consent first, with attribution on, and what each outside service was told.
class ConsentReach : public MediationTest {
protected:
    ConsentReach() {
        Settings().useSolarEngine = true;
        Settings().solarAndroidKey = "test-app-key";
        AdOverlay::SetAutoClose(false);
        RegisterStartupTypes();
    }

    void SimulateConsent(const std::function<void(eng::sdk::SdkSimulationSettings&)>& change) {
        Simulate([&](auto& s) {
            s.adapters = {{kAppLovin, true, 0.f}, {kIronSource, true, 0.f}};
            change(s);
        });
    }
    /// The start-up as the bootstrap runs it, up to init-complete.
    bool StartKit() {
        PluginsInitializer::Instance().Initialize();
        return PumpUntil([] { return PluginsInitializer::canLoadNextScene; }, 20.0);
    }
    /// Every consent the app analytics service was given, as one answer per purpose.
    std::vector<std::string> AnalyticsConsentLines() const {
        std::vector<std::string> out;
        for (auto& j : JsonLines(eng::sdk::AppAnalyticsSdk::kEventsFile))
            if (j["type"] == "consent")
                for (auto& [purpose, state] : j["fields"].items())
                    out.push_back(purpose + ":" + state.get<std::string>());
        return out;
    }
    /// The next interstitial the game would see; whether the overlay marks it personalised.
    std::optional<bool> NextInterstitialPersonalised() {
        auto& manager = ZelkAdsManager::Instance();
        if (!PumpUntil([&] { return manager.IsInterstitalAdReady(); }, 10.0)) return std::nullopt;
        manager.ShowInterstitialAd([](bool) {}, "Test", {}, SupportedMediations::None);
        Frames(2);
        if (!AdOverlay::showing()) return std::nullopt;
        const bool personalised = AdOverlay::personalised();
        AdOverlay::Close();
        Frames(3);
        return personalised;
    }
    void ExpectEverythingTold(bool granted) {
        for (auto type : {ConsentType::AnalyticsStorage, ConsentType::AdStorage, ConsentType::AdUserData,
                          ConsentType::AdPersonalization})
            EXPECT_EQ(eng::sdk::AppAnalyticsSdk::consent(type),
                      granted ? ConsentState::Granted : ConsentState::Denied);
        EXPECT_EQ(eng::sdk::AttributionSdk::consent().adPersonalization, granted);
        EXPECT_EQ(eng::sdk::AttributionSdk::consent().gdprApplies, !granted);
        EXPECT_EQ(eng::sdk::AdsSdk::networkConsent(kAppLovin), granted);
        EXPECT_EQ(eng::sdk::AdsSdk::networkConsent(kIronSource), granted);
    }
};

struct ReachCase {
    const char* name;
    std::function<void(eng::sdk::SdkSimulationSettings&)> simulate;
    bool offline;
    bool inArea, consent;
};

class ConsentTable : public ConsentReach, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ConsentTable, EveryServiceHearsWhatThePlayerChose) {
    const auto& c = GetParam();
    SimulateConsent(c.simulate);
    if (c.offline) eng::Reachability::SetOverride(eng::NetworkReachability::NotReachable);
    ASSERT_TRUE(StartKit());

    EXPECT_EQ(ZelkCoreSDK::IsGDPRArea(), c.inArea);
    EXPECT_EQ(ZelkCoreSDK::HasObtainedConsentByUMP(), c.inArea && c.consent);
    EXPECT_EQ(ZelkCoreSDK::HasGDPRConsent(), c.consent);
    EXPECT_EQ(ZelkCoreSDK::IsTrackingAllowed(), c.consent);
    // No purpose is ever granted, not even for a moment, unless the player gave consent.
    for (const auto& line : AnalyticsConsentLines())
        EXPECT_NE(line.find(c.consent ? ":granted" : ":denied"), std::string::npos) << line;

    if (c.offline) {
        // Nothing starts that needs the network; attribution starts with nothing granted.
        EXPECT_FALSE(eng::sdk::AppAnalyticsSdk::initialized());
        EXPECT_FALSE(eng::sdk::AttributionSdk::consent().adPersonalization);
        EXPECT_EQ(eng::sdk::AdsSdk::networkConsent(kAppLovin), std::nullopt);
        return;
    }
    EXPECT_TRUE(eng::sdk::AppAnalyticsSdk::initialized());
    EXPECT_FALSE(AnalyticsConsentLines().empty());
    ExpectEverythingTold(c.consent);
    EXPECT_EQ(NextInterstitialPersonalised(), c.consent);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, ConsentTable,
    ::testing::Values(
        ReachCase{"accept", [](auto&) {}, false, true, true},
        ReachCase{"decline", [](auto& s) { s.consent.formAnswer = "decline"; }, false, true, false},
        ReachCase{"partial", [](auto& s) { s.consent.formAnswer = "partial"; }, false, true, false},
        ReachCase{"outside the area", [](auto& s) { s.consent.status = "not_required"; }, false, false, true},
        ReachCase{"error online", [](auto& s) { s.consent.updateFails = true; }, false, true, false},
        // The answer comes after the kit gave up waiting for it.
        ReachCase{"timeout", [](auto& s) { s.consent.updateLatency = 3.f; }, false, true, false},
        ReachCase{"offline", [](auto&) {}, true, true, false}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(ConsentReach, AFailedStatusRequestOffersTheFormAgainAtTheNextStart) {
    SimulateConsent([](auto& s) { s.consent.updateFails = true; });
    auto& consent = PrivacyConsentManager::Instance();
    bool answered = false;
    consent.GetConsent(false, [&](bool, bool) { answered = true; });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    EXPECT_FALSE(eng::sdk::ConsentFormOverlay::showing());

    // The next start, with the service reachable again.
    SimulateConsent([](auto& s) { s.consent.formAnswer = "none"; });
    consent.GetConsent(false, {});
    EXPECT_TRUE(PumpUntil([] { return eng::sdk::ConsentFormOverlay::showing(); }));
}

TEST_F(ConsentReach, TheSettingsPanelWithdrawsAndGrantsAgainAndEveryServiceHearsAtOnce) {
    SimulateConsent([](auto& s) { s.consent.formAnswer = "decline"; });
    ASSERT_TRUE(StartKit());
    ASSERT_FALSE(ZelkCoreSDK::HasGDPRConsent());
    // The facade's own init-complete handler; the bootstrap scene is not loaded here.
    ZelkCoreSDK::isInitialized = true;
    eng::SceneObject* panel = eng::Resources::Instantiate("UI_SettingsPanel");
    ASSERT_NE(panel, nullptr);
    tw.Step();
    eng::SceneObject* button = tw.Find("UI_SettingsPanel/Window/ConsentBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeSelf()) << "a player who declined can still reach the form";

    auto answerFormWith = [&](const char* answer) {
        // An interstitial loaded before the change, so the one after it is the first fill to hear it.
        ASSERT_TRUE(PumpUntil([] { return ZelkAdsManager::Instance().IsInterstitalAdReady(); }, 10.0));
        SimulateConsent([&](auto& s) { s.consent.privacyOptionsAnswer = answer; });
        button->GetComponent<eng::Button>()->Press();
        ASSERT_TRUE(PumpUntil([] { return eng::sdk::ConsentFormOverlay::showing(); }));
        ASSERT_TRUE(PumpUntil([] { return !eng::sdk::ConsentFormOverlay::showing(); }));
        // The ads manager tells the backfill 1.5 s after the primary; one is enough here.
        Seconds(0.5f);
    };

    answerFormWith("accept");
    EXPECT_TRUE(ZelkCoreSDK::HasGDPRConsent());
    ExpectEverythingTold(true);
    // The fill already loaded was asked for without consent; the one after it is personalised.
    EXPECT_EQ(NextInterstitialPersonalised(), false);
    EXPECT_EQ(NextInterstitialPersonalised(), true);

    answerFormWith("decline");
    EXPECT_FALSE(ZelkCoreSDK::HasGDPRConsent());
    ExpectEverythingTold(false);
    EXPECT_EQ(NextInterstitialPersonalised(), true);
    EXPECT_EQ(NextInterstitialPersonalised(), false);
}

}  // namespace
}  // namespace game::test
