#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/EngineTypes.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Screen.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AppAnalyticsSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkSimulation.h"
#include "game/framework/FrameworkTypes.h"
#include "game/services/PluginsInitializer.h"
#include "game/services/PrivacyConsentManager.h"
#include "game/services/ServicesTypes.h"
#include "game/services/ZelkAdsManager.h"
#include "game/services/ZelkAnalyticsManager.h"
#include "game/services/ZelkCoreLog.h"
#include "game/services/ZelkCorePrefs.h"
#include "game/services/ZelkCoreSDK.h"
#include "game/services/ZelkCoreSettings.h"
#include "tests/engine/sdk/SdkTestSupport.h"
#include "tests/support/TestWorld.h"

namespace game::test {

/// The kit's process-wide state back at its start values.
inline void ResetKitStatics() {
    ZelkCoreSDK::ResetStatics();
    PluginsInitializer::ResetStatics();
    ZelkAdsManager::ResetStatics();
    ZelkAnalyticsManager::ResetStatics();
    ZelkCoreLog::ResetStatics();
    ZelkCorePrefs::ResetInstance();
    ZelkCoreSettings::SetCached(nullptr);
}

/// A fresh world and data folder with the real assets, the SDK stand-ins without latency, and the
/// kit's statics reset before and after.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        eng::RegisterEngineTypes();
        RegisterFrameworkTypes();
        RegisterServicesTypes();
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        eng::sdk::SdkSimulation::Set(eng::test::FastSimulation());
        eng::Reachability::SetOverride(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
        ResetKitStatics();
    }
    ~ServicesTest() override {
        eng::sdk::ShutdownSdks();
        eng::sdk::SdkSimulation::Reload();
        eng::Reachability::SetOverride(std::nullopt);
        eng::Assets::SetRoot(HOMEDAY_ASSETS_DIR);
        eng::Resources::Clear();
        eng::Screen::Reset();
        ResetKitStatics();
        eng::Preferences::Close();
    }

    /// Steps frames until `done`, for at most `seconds` of wall time (the SDK threads are real).
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
        return tw.StepUntil(done, seconds);
    }

    /// The analytics manager started as the start-up timeline starts it, with remote values delivered.
    bool StartAnalytics() {
        ZelkAnalyticsManager::Instance().Initialize();
        tw.StepSeconds(1.5f);
        return PumpUntil([] { return ZelkAnalyticsManager::Instance().IsRemoteConfigsReady(); });
    }

    /// The consent flow's answers as if a flow had just ended with them.
    static void SetConsent(bool inArea, bool consent, bool tracking) {
        auto& m = PrivacyConsentManager::Instance();
        m.IsGDPRArea = inArea;
        m.HasObtainedUserConsent = consent;
        m.IsTrackingAllowed = tracking;
    }

    /// The lines of one of the stand-ins' JSON-lines files in the data folder.
    std::vector<nlohmann::json> JsonLines(const std::string& file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tw.dataDir() / file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    /// The app analytics service's event lines, without its consent records.
    std::vector<nlohmann::json> AppAnalyticsEvents() const {
        std::vector<nlohmann::json> out;
        for (auto& j : JsonLines(eng::sdk::AppAnalyticsSdk::kEventsFile))
            if (j["type"] == "event") out.push_back(j);
        return out;
    }
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> out;
        for (auto& j : JsonLines(eng::sdk::GameAnalyticsSdk::kEventsFile))
            if (j["type"] == "design") out.push_back(j["fields"]["eventId"]);
        return out;
    }

    eng::test::TestWorld tw;
};

}  // namespace game::test
