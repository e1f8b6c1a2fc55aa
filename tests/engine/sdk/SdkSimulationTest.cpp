/*
 * Checks how the simulation settings are put together from layers: the assets folder first, then
 * simulation.json in the data folder, then the file given through SetConfigFile. Each layer
 * changes only the fields it names, and a layer that is missing or cannot be read is logged and
 * passed over. Tests set up the files, make the simulation read them and inspect the merged
 * Settings.
 */
#include "engine/platform/Files.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace eng::test {
namespace {

using namespace eng::sdk;

class SdkSimulationTest : public SdkTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so that the fixture folder chosen next is not replaced by
        // it.
        SdkTest::SetUp();
        SdkSimulation::SetAssetsFolder(FixturePath("sdk/assets"));
    }
};

TEST_F(SdkSimulationTest, Simulation_DefaultsFromTheAssetsFolderWithPerFormatValues) {
    auto s = SdkSimulation::Settings();
    EXPECT_EQ(s->seed, 9u);
    ASSERT_EQ(s->adapters.size(), 1u);
    EXPECT_EQ(s->adapters[0].className, "fixture.Adapter");
    EXPECT_FLOAT_EQ(s->Format(AdFormat::Interstitial).fillRate, 0.5f);
    EXPECT_FLOAT_EQ(s->Format(AdFormat::Interstitial).adLength, 4.f);
    EXPECT_FLOAT_EQ(s->Format(AdFormat::Rewarded).adLength, 12.f);
    EXPECT_EQ(s->Format(AdFormat::Rewarded).rewardType, "gems");
    // The rewarded entry sets its own length and reward type but no fill rate, so it takes the
    // same 0.5 as the interstitial.
    EXPECT_FLOAT_EQ(s->Format(AdFormat::Rewarded).fillRate, 0.5f)
        << "unnamed fields come from the default entry";
    EXPECT_EQ(s->consent.formAnswer, "decline");
}

TEST_F(SdkSimulationTest, Simulation_DataFolderFileThenCommandLineFileOverride) {
    ASSERT_TRUE(Files::WriteAtomic("simulation.json", R"({"seed": 3, "consent": {"formAnswer": "none"}})"));
    // The file was written after set-up, so it has to be read in explicitly.
    SdkSimulation::Reload();
    EXPECT_EQ(SdkSimulation::Settings()->seed, 3u);
    EXPECT_EQ(SdkSimulation::Settings()->consent.formAnswer, "none");

    SdkSimulation::SetConfigFile(FixturePath("sdk/overlay_simulation.json"));
    auto s = SdkSimulation::Settings();
    // Still 3 from the data folder's file, since the later file does not name a seed, while the
    // form answer goes from "none" to "accept".
    EXPECT_EQ(s->seed, 3u);
    EXPECT_EQ(s->consent.formAnswer, "accept");
    EXPECT_FLOAT_EQ(s->Format(AdFormat::Rewarded).fillRate, 0.f);
    EXPECT_FLOAT_EQ(s->Format(AdFormat::Rewarded).adLength, 12.f)
        << "a patch keeps the fields it does not name";
    // A value of the wrong type is reported with its place and the default kept.
    EXPECT_TRUE(tw.log().Saw("consent.updateLatency"));
    EXPECT_FLOAT_EQ(s->consent.updateLatency, ConsentSimulation{}.updateLatency);
}

TEST_F(SdkSimulationTest, Simulation_BrokenOrMissingFilesAreReportedAndSkipped) {
    ASSERT_TRUE(Files::WriteAtomic("simulation.json", "{ not json"));
    SdkSimulation::SetConfigFile(tw.dataDir() / "no-such-file.json");
    auto s = SdkSimulation::Settings();
    // With both upper layers unusable, the fixture folder's seed remains.
    EXPECT_EQ(s->seed, 9u);
    EXPECT_TRUE(tw.log().Saw("is not a JSON object"));
    EXPECT_TRUE(tw.log().Saw("no-such-file.json not found"));
}

TEST_F(SdkSimulationTest, Simulation_ShippedDefaultsLoadCleanly) {
    // Switches from the fixtures to the real assets, so an error in the shipped settings fails
    // here.
    SdkSimulation::SetAssetsFolder(HOMEDAY_ASSETS_DIR);
    auto s = SdkSimulation::Settings();
    EXPECT_EQ(tw.log().ErrorCount(), 0);
    EXPECT_FALSE(s->adapters.empty());
    EXPECT_GT(s->Format(AdFormat::Rewarded).adLength, 0.f);
}

}  // namespace
}  // namespace eng::test
