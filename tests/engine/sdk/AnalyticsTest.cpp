/*
 * Checks three analytics SDKs by calling them as game code would and then reading back the
 * JSON-lines files they leave in the data folder. Lines does the reading and tests the envelope
 * every record shares, so each test looks only at its own types and fields. Consent runs through
 * all of them: it decides whether an event is stored, and some records also carry the consent in
 * force when they were written. Remote config values arrive later, by way of the game thread, so
 * that test has to pump before it reads them.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/sdk/AppAnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace eng::test {
namespace {

using namespace eng::sdk;
using nlohmann::json;

/// Every line of a JSON-lines file in the data folder, parsed; a line that does not parse fails the test.
std::vector<json> Lines(const std::string& file) {
    std::vector<json> out;
    // A file that does not exist gives an empty list and no failure here, so callers assert the
    // number of lines before indexing into it.
    std::ifstream in(DataFolder::File(file));
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a bad line comes back as a discarded value. It fails the
        // checks below with its text shown and does not end the test by throwing.
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        EXPECT_TRUE(j.contains("type") && j.contains("timestamp") && j.contains("fields")) << line;
        out.push_back(j);
    }
    return out;
}

class AnalyticsTest : public SdkTest {};

TEST_F(AnalyticsTest, GameAnalytics_EveryEventKindIsOneJsonLine) {
    GameAnalyticsSdk::Initialize(true);
    GameAnalyticsSdk::AddDesignEvent("Gameplay:Day1:Task2:Start");
    GameAnalyticsSdk::AddDesignEvent("Gameplay:UI:PausePanel:Resume:Click", 2.5f);
    // The empty third level means "not given": the record must leave out progression03 altogether
    // and not store an empty string.
    GameAnalyticsSdk::AddProgressionEvent(ProgressionStatus::Complete, "Day1", "Task2", "", 40);
    GameAnalyticsSdk::AddResourceEvent(ResourceFlowType::Source, "Coin", 25.f, "Reward", "DailyReward");
    GameAnalyticsSdk::AddBusinessEvent("USD", 199, "Pack", "starter", "Shop");
    GameAnalyticsSdk::AddAdEvent(AdAction::Show, AdType::RewardedVideo, "sim", "Hint");
    // Holds the two characters most likely to break the format. An unescaped newline would split
    // the record in two, and the count of seven lines would no longer hold.
    GameAnalyticsSdk::AddErrorEvent(ErrorSeverity::Warning, "quote \" and\nnewline");

    auto lines = Lines(GameAnalyticsSdk::kEventsFile);
    ASSERT_EQ(lines.size(), 7u);
    std::vector<std::string> types;
    for (const auto& l : lines)
        types.push_back(l["type"]);
    EXPECT_EQ(types, (std::vector<std::string>{"design", "design", "progression", "resource", "business",
                                               "ad", "error"}));
    EXPECT_EQ(lines[0]["fields"]["eventId"], "Gameplay:Day1:Task2:Start");
    // An event logged without a value has no value key, which keeps it apart from one logged with
    // zero.
    EXPECT_FALSE(lines[0]["fields"].contains("value"));
    EXPECT_FLOAT_EQ(lines[1]["fields"]["value"].get<float>(), 2.5f);
    EXPECT_EQ(lines[2]["fields"]["progression02"], "Task2");
    EXPECT_FALSE(lines[2]["fields"].contains("progression03"));
    EXPECT_EQ(lines[2]["fields"]["score"], 40);
    EXPECT_EQ(lines[3]["fields"]["currency"], "Coin");
    EXPECT_EQ(lines[6]["fields"]["message"], "quote \" and\nnewline");
    EXPECT_TRUE(std::string(lines[0]["timestamp"]).ends_with("Z"));
}

// Two separate gates: a call before Initialize is dropped with a log message, and a call after
// initialising without consent is dropped too. The file must not even be created.
TEST_F(AnalyticsTest, GameAnalytics_RecordsNothingWithoutConsentOrBeforeInitialise) {
    GameAnalyticsSdk::AddDesignEvent("Early");
    EXPECT_TRUE(tw.log().Saw("before Initialize"));
    GameAnalyticsSdk::Initialize(false);
    GameAnalyticsSdk::AddDesignEvent("NoConsent");
    EXPECT_FALSE(Files::Exists(GameAnalyticsSdk::kEventsFile));
}

TEST_F(AnalyticsTest, GameAnalytics_RemoteValuesLayerDefaultsLocalFileAndOverrides) {
    SdkSimulation::SetAssetsFolder(FixturePath("sdk/assets"));
    // Pointing at the fixture folder also brings in that folder's simulation settings, so the fast
    // ones are put back afterwards.
    SdkSimulation::Set(FastSimulation());
    ASSERT_TRUE(
        Files::WriteAtomic(GameAnalyticsSdk::kRemoteConfigFile, R"({"fullBanner": "0", "local": "yes"})"));
    // Overrides are given as key=value text; one with nothing before the equals sign is refused.
    GameAnalyticsSdk::AddRemoteOverride("popupsInterval=45");
    EXPECT_FALSE(GameAnalyticsSdk::AddRemoteOverride("=novalue"));

    int updates = 0;
    std::thread::id raisedOn;
    GameAnalyticsSdk::onRemoteConfigsUpdated.Attach(&updates, [&] {
        ++updates;
        raisedOn = std::this_thread::get_id();
    });
    GameAnalyticsSdk::Initialize(true);
    EXPECT_FALSE(GameAnalyticsSdk::IsRemoteConfigsReady());
    // Until the values are ready the caller's default is returned, even for a key that already has
    // an override: 120 here, and 45 once the update has arrived.
    EXPECT_EQ(GameAnalyticsSdk::GetRemoteConfigsValueAsString("popupsInterval", "120"), "120");
    // The handler runs on this thread during the pumping, so the plain locals it changes need no
    // lock.
    ASSERT_TRUE(PumpUntil([&] { return updates == 1; }));

    EXPECT_EQ(raisedOn, std::this_thread::get_id());
    EXPECT_TRUE(GameAnalyticsSdk::IsRemoteConfigsReady());
    // Every lookup passes the same fallback, so only the key that no layer holds may return it.
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"popupsInterval", "45"},                         // the override beats both files
        {"fullBanner", "0"},                              // the data folder's file beats the defaults
        {"local", "yes"},         {"aggAdTimer", "180"},  // numbers in the file read as their text
        {"missing", "fallback"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameAnalyticsSdk::GetRemoteConfigsValueAsString(c.key, "fallback"), c.expected) << c.key;
}

TEST_F(AnalyticsTest, AppAnalytics_StoresEventsOnlyWhileAnalyticsStorageIsGranted) {
    AppAnalyticsSdk::Initialize();
    AppAnalyticsSdk::LogEvent("level_start", {{"level", 3LL}, {"ratio", 0.5}, {"name", std::string("Day1")}});
    // Names one consent type only; the others keep their state, so analytics storage is still
    // granted and "second" is stored.
    AppAnalyticsSdk::SetConsent({{ConsentType::AdPersonalization, ConsentState::Denied}});
    AppAnalyticsSdk::LogEvent("second");
    AppAnalyticsSdk::SetConsent({{ConsentType::AnalyticsStorage, ConsentState::Denied}});
    AppAnalyticsSdk::LogEvent("not stored");

    std::vector<json> lines, consents;
    // Splits the file into consent records and events while keeping the order within each, so the
    // indexes below follow the order of the calls.
    for (auto& line : Lines(AppAnalyticsSdk::kEventsFile))
        (line["type"] == "consent" ? consents : lines).push_back(line);
    // Each consent change is kept with the whole state it left.
    ASSERT_EQ(consents.size(), 2u);
    EXPECT_EQ(consents[0]["fields"]["adPersonalization"], "denied");
    EXPECT_EQ(consents[0]["fields"]["analyticsStorage"], "granted");
    // The change that turns storage off is itself still written; only the events after it are left
    // out.
    EXPECT_EQ(consents[1]["fields"]["analyticsStorage"], "denied");
    EXPECT_EQ(consents[1]["fields"]["adPersonalization"], "denied");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["fields"]["name"], "level_start");
    EXPECT_EQ(lines[0]["fields"]["parameters"], (json{{"level", 3}, {"ratio", 0.5}, {"name", "Day1"}}));
    // Each event carries the consent at the time it was logged, so the later denial shows on the
    // second event and does not alter the first.
    EXPECT_EQ(lines[0]["fields"]["consent"]["adPersonalization"], "granted");
    EXPECT_EQ(lines[1]["fields"]["consent"]["adPersonalization"], "denied");
    EXPECT_EQ(lines[1]["fields"]["consent"]["adStorage"], "granted");

    EXPECT_TRUE(AppAnalyticsSdk::crashReportingEnabled());
    AppAnalyticsSdk::SetCrashReportingEnabled(false);
    EXPECT_FALSE(AppAnalyticsSdk::crashReportingEnabled());
}

TEST_F(AnalyticsTest, Attribution_FirstOpenOncePerInstallAndImpressionsWithConsent) {
    const std::string appKey = "k3y-that-must-stay-private";
    // Only the third flag is false, and it must come out in the impression record as
    // adPersonalization false.
    AttributionConsent consent{true, true, false, true};
    // An empty key is refused, and this attempt must not leave a first_open behind: the file later
    // holds just two lines.
    EXPECT_FALSE(AttributionSdk::Initialize("", consent));
    ASSERT_TRUE(AttributionSdk::Initialize(appKey, consent));
    AttributionSdk::TrackAdImpression({"sim", "sim.AdapterA", "unit-1", "Hint", "rewarded", 0.015, "USD"});
    // Started again, as on the next launch.
    AttributionSdk::Shutdown();
    // Closing the store as well makes the second Initialize rely on what was saved, not on values
    // still in memory. Without a saved mark there would be a third line with another first_open.
    Preferences::Close();
    ASSERT_TRUE(AttributionSdk::Initialize(appKey, consent));

    auto lines = Lines(AttributionSdk::kEventsFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["type"], "first_open");
    EXPECT_EQ(lines[0]["fields"]["consent"]["gdprApplies"], true);
    EXPECT_EQ(lines[1]["type"], "ad_impression");
    EXPECT_EQ(lines[1]["fields"]["placement"], "Hint");
    EXPECT_DOUBLE_EQ(lines[1]["fields"]["revenue"].get<double>(), 0.015);
    EXPECT_EQ(lines[1]["fields"]["consent"]["adPersonalization"], false);
    // The key may appear neither in the events file nor, as checked next, in the log.
    EXPECT_EQ(Files::Read(AttributionSdk::kEventsFile)->find(appKey), std::string::npos);
    EXPECT_FALSE(tw.log().Saw(appKey));
}

}  // namespace
}  // namespace eng::test
